#pragma once
// What windows show, read back as text for comparisons, and text typed into them.

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QStringList>

#include "common/message_box.h"

inline QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

inline QStringList listed(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The texts of the message boxes shown since the plant was made.
inline QStringList messages() {
    QStringList out;
    for (const auto& shown : MessageBox::shown()) out << shown.text;
    return out;
}

// `text` typed into `widget` while the program is busy: the keys wait in the event queue until
// the program reads events again. A carriage return is the Enter key.
inline void typeWhileBusy(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const bool enter = c == u'\r';
        const int key = enter ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        const QString typed = enter ? QString() : QString(c);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(widget, new QKeyEvent(type, key, Qt::NoModifier, typed));
    }
}
