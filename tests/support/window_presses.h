#pragma once
// Pressing a window's buttons as a user does, by the names the code gives them.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTest>

#include "user_choice.h"

// A button of `window` by its name, or the toolbar button of the action so named.
inline QAbstractButton* buttonNamed(QWidget* window, const QString& name) {
    if (auto* button = window->findChild<QAbstractButton*>(name)) return button;
    if (auto* action = window->findChild<QAction*>(name))
        for (QObject* shown : action->associatedObjects())
            if (auto* button = qobject_cast<QAbstractButton*>(shown)) return button;
    return nullptr;
}

// A button clicked with the mouse once it shows and is enabled, or "#": the first customer picked
// from the customer window's list.
inline void pressOrPickFirst(QWidget* window, const QString& press) {
    if (press == QLatin1String("#")) {
        auto* customers = window->findChild<QComboBox*>("cboName");
        QVERIFY(customers && customers->count() > 0);
        chooseAt(customers, 0);
        return;
    }
    QAbstractButton* button = buttonNamed(window, press);
    QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(press));
    QTest::mouseClick(button, Qt::LeftButton);
}
