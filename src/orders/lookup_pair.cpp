#include "orders/lookup_pair.h"

#include <QStringListModel>

#include "common/window_parts.h"

LookupPair::LookupPair(QWidget* parent, const QString& comboName, const QString& boxName,
                       QRect combo, QRect boxPlace)
    : QObject(parent),
      // Leaving the hidden edit area is no choice.
      list(parts::picker(parent, comboName, combo, parts::ChoiceEnds::ListPickOnlyCompleted)),
      box(new QLineEdit(parent)) {
    // A plain list of texts: a hundred thousand job numbers are handed over whole, not added
    // item by item, and the same list again costs nothing.
    list->setModel(codes_ = new QStringListModel(list));
    box->setObjectName(boxName);
    box->setGeometry(boxPlace);
    box->raise();
    parts::listUnder(box, list);
    connect(list, &QComboBox::activated, this, [this] {
        box->setText(list->currentText());
        typing_ = false;
        Q_EMIT picked();
    });
    // The list's text never names another item than the box: both are read (the save, the
    // printed page), so a typed code is taken up as a choice would be.
    connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
        list->setEditText(text);
        typing_ = true;
    });
    connect(box, &QLineEdit::editingFinished, this, &LookupPair::takeUpTyped);
}

void LookupPair::takeUpTyped() {
    if (!typing_) return;
    typing_ = false;
    Q_EMIT typed();
}

void LookupPair::setListText(const QString& text) {
    typing_ = false;
    list->setEditText(text);
}

// Each change of the list's entries or its text is a screen reader's event: the same rows and
// text again make none.
void LookupPair::refill(const QStringList& codes) {
    const QString text = listText();
    if (codes != codes_->stringList()) codes_->setStringList(codes);
    if (list->currentIndex() != -1) list->setCurrentIndex(-1);
    if (listText() != text) list->setEditText(text);
}

void LookupPair::setLocked(bool locked) {
    box->setReadOnly(locked);
    list->setEnabled(!locked);
}
