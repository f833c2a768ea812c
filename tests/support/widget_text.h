#pragma once
// What windows show, read back as text for comparisons.

#include <QComboBox>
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
