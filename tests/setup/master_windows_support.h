#pragma once
// Driving the master-data windows as a user would: choosing list entries, moving the focus,
// reading back lists and messages.

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "first_paint.h"
#include "key_typing.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "user_choice.h"
#include "widget_text.h"

namespace mastertest {

// A plant (the demo one unless told) with its station, and window W opened over it.
template <class W>
struct Fixture {
    TestPlant plant;
    app::RunningStation running;
    Wexbury1& station = running.window();
    W* window = nullptr;

    explicit Fixture(bool demo = true) : plant(demo), running(plant.programFolder()) {}
    W* open() {
        station.startUp();
        return window = firstpaint::showFilled<W>();
    }
};

// Puts the focus into `widget` and takes it out again, as tabbing through a window does.
inline void enterAndLeave(QWidget* widget, QWidget* next) {
    widget->setFocus(Qt::TabFocusReason);
    next->setFocus(Qt::TabFocusReason);
}

// A mouse click on a button, which takes the focus from where it was as a real click does.
inline void press(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A code scanned at the station: its text, then Enter.
inline void scan(Wexbury1& station, const QString& code) {
    station.txtEmpC->setText(code);
    int enter = 13;
    station.txtEmpC_KeyPress(enter);
}

// Shows a window and waits until it is the active one.
inline bool activate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The columns every save-rule case table starts with: what another station runs between the
// window's read and the Save, the box the user retypes (none: untouched) and its new text, and
// the message expected (none: saved in silence).
inline void saveRuleColumns() {
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
}

// The case's other station writes, the user retypes the case's box in `window`, then presses
// `save`; the messages shown are compared with the case's.
inline void otherStationThenSave(const TestPlant& plant, QWidget* window, QWidget* save) {
    QFETCH(QString, elsewhere);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    if (!elsewhere.isEmpty()) plant.exec(elsewhere);
    if (!box.isEmpty()) retype(window->findChild<QWidget*>(box), typed);
    press(save);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

// A number box of a record window: its name, its column, its refusal, and whether it takes 25.
struct NumberBox {
    const char* box;
    const char* column;
    const char* refusal;
    bool takes25;
};

// Each number box with the texts it is tried with, in a new row and in an edit: a number
// outside every range, texts that are no plain number (a Save once stored what the text
// conversion made of them), one above the hours' range and a sound one. The expected message
// is empty where the text is stored.
inline void numberBoxRows(const QList<NumberBox>& boxes) {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QStringList texts = {"nan", "inf", "1e400", "-8", " 1e3 ", "abc", "25", "7.5"};
    for (const bool adding : {true, false})
        for (const NumberBox& b : boxes)
            for (const QString& typed : texts) {
                const bool stored = typed == "7.5" || (typed == "25" && b.takes25);
                QTest::addRow("%s %s '%s'", adding ? "new" : "edit", b.box, qPrintable(typed))
                    << adding << b.box << b.column << typed
                    << (stored ? QString() : QString::fromLatin1(b.refusal));
            }
}

// The case's text typed into its number box of `window`'s entry, then Save: a sound number is
// stored as typed (`sql` reads the column of row `key`); any other text is refused with the
// case's message, nothing written, the entry still open.
template <class W>
void typeNumberThenSave(const TestPlant& plant, W* window, QWidget* save, const char* sql,
                        const QString& key) {
    QFETCH(bool, adding);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QStringList before = plant.column(sql, {key});
    retype(window->template findChild<QWidget*>(box), typed);
    press(save);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(plant.column(sql, {key}), message.isEmpty() ? QStringList{typed} : before);
    if (!message.isEmpty()) QCOMPARE(window->gEditMode(), adding ? 2 : 1);
}

// The ways out of an entry a window offers, each taken after a box was changed (the question
// answered No, then Yes) and with nothing changed (no question).
inline void wayOutRows(const QStringList& ways) {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("drop");
    for (const QString& way : ways) {
        QTest::addRow("%s, typing kept", qPrintable(way)) << way << true << false;
        QTest::addRow("%s, typing dropped", qPrintable(way)) << way << true << true;
        QTest::addRow("%s, nothing typed", qPrintable(way)) << way << false << true;
    }
}

// The question a way out of an entry with a change asks, answered ahead as the case says.
inline void answerWayOutAhead() {
    QFETCH(bool, changed);
    QFETCH(bool, drop);
    if (changed) MessageBox::setNextAnswer(drop ? QMessageBox::Yes : QMessageBox::No);
}

// The case's way out of `window`'s entry, its question answered ahead: "Esc" in the box with
// the focus, "close" the window's close box, else a click on the button (or a toolbar's action)
// of that name.
inline void takeWayOut(QWidget* window, const QString& way) {
    answerWayOutAhead();
    if (way == "Esc") {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    } else if (way == "close") {
        window->close();
    } else if (auto* action = window->findChild<QAction*>(way)) {
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(action)) press(button);
    } else {
        QWidget* button = window->findChild<QWidget*>(way);
        QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(way));
        press(button);
    }
}

// What the case's way out must have asked: `question` after a change, nothing without one.
inline QStringList askedForWayOut(const QString& question) {
    QFETCH(bool, changed);
    return changed ? QStringList{question} : QStringList();
}

}  // namespace mastertest
