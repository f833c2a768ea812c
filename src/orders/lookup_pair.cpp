#include "orders/lookup_pair.h"

#include <QStringListModel>

LookupPair::LookupPair(QWidget* parent, const QString& comboName, const QString& boxName,
                       QRect combo, QRect boxPlace)
    : QWidget(parent), list(new QComboBox(this)), box(new QLineEdit(this)) {
    const QRect area = combo.united(boxPlace);
    setGeometry(area);
    list->setObjectName(comboName);
    // A plain list of texts: a hundred thousand job numbers are handed over whole, not added
    // item by item, and the same list again costs nothing.
    list->setModel(codes_ = new QStringListModel(list));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Leaving the hidden edit area is no choice.
    QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
    list->setGeometry(combo.translated(-area.topLeft()));
    box->setObjectName(boxName);
    box->setGeometry(boxPlace.translated(-area.topLeft()));
    box->raise();
    connect(list, &QComboBox::activated, this, [this] {
        box->setText(list->currentText());
        Q_EMIT picked();
    });
}

void LookupPair::setListText(const QString& text) {
    list->setEditText(text);
}

void LookupPair::refill(const QStringList& codes) {
    const QString text = listText();
    if (codes != codes_->stringList()) codes_->setStringList(codes);
    list->setCurrentIndex(-1);
    list->setEditText(text);
}

void LookupPair::clearList() {
    codes_->setStringList({});
    list->setEditText(QString());
}

void LookupPair::setLocked(bool locked) {
    box->setReadOnly(locked);
    list->setEnabled(!locked);
}
