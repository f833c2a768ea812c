// A press acts only on a record the window showed long enough to be seen: a second press on a
// record window's Delete, Save or New within the double-click interval after the first (a double
// click, a worn mouse's second click, a key struck twice) acts on nothing, whatever the first one
// put on screen.

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <functional>

#include "app/composition.h"
#include "common/clock.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "customers/frm_csr.h"
#include "customers/frm_customer.h"
#include "first_paint.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_num.h"
#include "orders/oe_input.h"
#include "setup/master/frm_concur.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_employees.h"
#include "setup/master/frm_oper.h"
#include "station_driver.h"
#include "test_plant.h"
#include "window_presses.h"

namespace {

using Opener = std::function<QWidget*()>;

const std::map<QString, Opener>& openers() {
    static const std::map<QString, Opener> windows = {
        {"frmDepartments", [] { return ui::showWindow<frmDepartments>(); }},
        {"frmOper", [] { return ui::showWindow<frmOper>(); }},
        {"frmEmployees", [] { return ui::showWindow<frmEmployees>(); }},
        {"frmConcur", [] { return ui::showWindow<frmConcur>(); }},
        {"frmCSR", [] { return ui::showWindow<frmCSR>(); }},
        {"frmCustomer", [] { return firstpaint::showFilled<frmCustomer>(); }},
        {"frmCategories", [] { return ui::showWindow<frmCategories>(); }},
        {"OEInput", [] { return firstpaint::showFilled<OEInput>(app::orderEntrySession()); }},
        {"frmJobNum", [] { return ui::showWindow<frmJobNum>(); }},
    };
    return windows;
}

// A step before the presses: "pick" and a list's name picks its first entry, "tick" and a
// list's name ticks it as a click and Space do, "type", a box's name and a text types it into
// the box; anything else is a button pressed, or the first customer picked.
void stepBefore(QWidget* window, const QString& step) {
    const QString verb = step.section(u' ', 0, 0), name = step.section(u' ', 1, 1);
    if (verb == QLatin1String("type")) {
        auto* box = window->findChild<QLineEdit*>(name);
        QVERIFY(box && choosing::reachable(box));
        box->setFocus(Qt::MouseFocusReason);
        return QTest::keyClicks(box, step.section(u' ', 2));
    }
    if (verb == QLatin1String("pick"))
        if (auto* list = window->findChild<QComboBox*>(name)) return (void)chooseAt(list, 0);
    if (verb != QLatin1String("pick") && verb != QLatin1String("tick"))
        return pressOrPickFirst(window, step);
    auto* list = window->findChild<QListWidget*>(name);
    QVERIFY(list && list->count() > 0 && choosing::reachable(list));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      choosing::itemPlace(list, list->model()->index(0, 0)));
    if (verb == QLatin1String("pick")) return;
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
}

// What the window's boxes show, each after its name.
QStringList shownTexts(QWidget* window) {
    QStringList shown;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->isVisible()) shown << box->objectName() + '=' + box->text();
    return shown;
}

QString textOf(const QWidget* box) {
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    return box->property("text").toString();
}

// One press on `button`: a click, or a key struck where the focus is (Space once the button has
// it, as Tab gives it). A key carries no stamp: the program's clock times it. Returns once the
// press has acted (an access key clicks after showing its button down a moment).
void pressOnce(QWidget* window, QAbstractButton* button, const QString& how) {
    if (how == QLatin1String("click")) return QTest::mouseClick(button, Qt::LeftButton);
    window->activateWindow();  // an access key reaches the active window's buttons
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QKeyCombination key = QKeySequence(how)[0];
    if (key.key() == Qt::Key_Space) button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->focusWidget(), key.key(), key.keyboardModifiers());
    QTRY_VERIFY(!button->isDown());
}

// Two presses on `button` made `gap` ms apart, each as `presses` says: "click", or a key ("Space",
// "Alt+D"); two, comma-separated, for a first and a second press of different kinds. `between`
// runs once the first press has been handled.
void pressTwice(const QPointer<QWidget>& window, const QPointer<QAbstractButton>& button,
                const QString& presses, int gap, const std::function<void()>& between) {
    const QString first = presses.section(u',', 0, 0).trimmed();
    const QString second = presses.section(u',', -1).trimmed();
    pressOnce(window, button, first);
    // QTest stamps the next click a double-click interval later, so that it never makes one.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    between();
    Clock::setFixed(Clock::now().addMSecs(gap));
    if (second == QLatin1String("click"))
        return QTest::mouseClick(button, Qt::LeftButton, {}, {}, gap);
    const QKeyCombination key = QKeySequence(second)[0];
    if (!window) return;
    QTest::keyClick(window->focusWidget(), key.key(), key.keyboardModifiers());
    QVERIFY2(!button || !button->isDown(), "the second press is under way");
}

// Every question is answered Yes, as a hurried clerk answers it.
void answerYesToEveryQuestion() {
    MessageBox::whenShown([](const MessageBox::Shown& box) {
        if (box.buttons.testFlag(QMessageBox::Yes)) MessageBox::setNextAnswer(QMessageBox::Yes);
    });
}

}  // namespace

class TestRecordPresses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        MessageBox::clearShown();
        answerYesToEveryQuestion();
    }
    void cleanup() { MessageBox::whenShown({}); }

    // Two presses 80 ms apart on each record window's Delete, Save and New: the first acts, on
    // the record shown before it (a delete takes that record and no other), and the second
    // changes neither the plant nor what the window shows.
    void aSecondPressWithinTheIntervalActsOnNothing_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("prepare");  // a statement run on the plant first
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("button");  // and "by" how it is pressed, when not clicked
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("rows");   // the rows the window writes, one text each
        QTest::addColumn<QString>("shown");  // a delete's box naming its record
        const QString opn =
            "SELECT OpCode || '|' || ifnull([Desc], '') || '|' || ifnull(Percent, '') FROM OPN";
        const QString depts = "SELECT DeptID || '|' || ifnull(Dept, '') FROM DEPTS";
        const QString employees =
            "SELECT ifnull(EmplID, '') || '|' || ifnull(Name, '') FROM EMPLOYEES";
        const QString csrs = "SELECT SLSID || '|' || ifnull(SLSNAME, '') FROM SALESMEN";
        const QString customers = "SELECT AcctNo || '|' || ifnull(AcctName, '') FROM CUSTOMERS";
        const QString contacts = "SELECT ContactID || '|' || ifnull(Name, '') FROM CONTACTS";
        const QString categories = "SELECT ProductID || '|' || ifnull([Desc], '') FROM PROD";
        const QString jobs =
            "SELECT Job || '|' FROM JOBLOG UNION ALL SELECT '#' || ifnull(JOB, '') FROM MAXJOB";
        for (const int gap : {80, 150, 250})
            QTest::addRow("Operations, Delete, %d ms", gap)
                << "frmOper" << QString() << QStringList() << "cmdDelete" << gap << opn
                << "txtOpCode5";
        QTest::newRow("Operations, Delete, the department's last two")
            << "frmOper"
            << "DELETE FROM OPN WHERE OpCode LIKE '01%' AND OpCode NOT IN ('01001', '01002')"
            << QStringList() << "cmdDelete" << 80 << opn << "txtOpCode5";
        QTest::newRow("Operations, New")
            << "frmOper" << QString() << QStringList() << "cmdNew" << 80 << opn << QString();
        QTest::newRow("Operations, Save") << "frmOper" << QString() << QStringList{"cmdEdit"}
                                          << "cmdSave" << 80 << opn << QString();
        QTest::newRow("Departments, Delete") << "frmDepartments" << QString() << QStringList()
                                             << "cmdDelete" << 80 << depts << "cboDeptID";
        QTest::newRow("Departments, New") << "frmDepartments" << QString() << QStringList()
                                          << "cmdNew" << 80 << depts << QString();
        QTest::newRow("Departments, Save")
            << "frmDepartments" << QString() << QStringList{"cmdEdit"} << "cmdSave" << 80 << depts
            << QString();
        QTest::newRow("Employees, Delete")
            << "frmEmployees" << QString() << QStringList{"pick lstEmployee"} << "cmdDelete" << 80
            << employees << "txtCode";
        QTest::newRow("Employees, New") << "frmEmployees" << QString() << QStringList() << "cmdNew"
                                        << 80 << employees << QString();
        QTest::newRow("Employees, Save") << "frmEmployees" << QString() << QStringList{"cmdEdit"}
                                         << "cmdSave" << 80 << employees << QString();
        QTest::newRow("Break Codes, OK")
            << "frmConcur" << QString() << QStringList() << "Command1" << 80
            << "SELECT recnum || '|' || ifnull(OpCode, '') FROM CONCUR" << QString();
        QTest::newRow("CSRs, Delete")
            << "frmCSR" << QString() << QStringList() << "cmdDelete" << 80 << csrs << "txtCSRCode1";
        QTest::newRow("CSRs, New")
            << "frmCSR" << QString() << QStringList() << "cmdAdd" << 80 << csrs << QString();
        QTest::newRow("CSRs, Save") << "frmCSR" << QString() << QStringList{"cmdEdit"} << "cmdSave"
                                    << 80 << csrs << QString();
        QTest::newRow("Customers, Delete Name")
            << "frmCustomer" << QString() << QStringList{"#"} << "lblDelete" << 80 << customers
            << "txtCustomer(9)";
        QTest::newRow("Customers, New") << "frmCustomer" << QString() << QStringList() << "lblNew"
                                        << 80 << customers << QString();
        QTest::newRow("Customers, Post Changes")
            << "frmCustomer" << QString() << QStringList{"#", "lblEdit"} << "lblPostChange" << 80
            << customers << QString();
        QTest::newRow("Customers, contact's New") << "frmCustomer" << QString() << QStringList{"#"}
                                                  << "lblNewCon" << 80 << contacts << QString();
        QTest::newRow("Product Categories, Delete")
            << "frmCategories" << QString() << QStringList{"tick lstCategories"} << "Command1" << 80
            << categories << QString();
        QTest::newRow("Product Categories, Save")
            << "frmCategories" << QString() << QStringList{"cmdEdit"} << "cmdSave" << 80
            << categories << QString();
        QTest::newRow("Order Entry, New")
            << "OEInput" << QString() << QStringList() << "New" << 80 << jobs << QString();
        QTest::newRow("Order Entry, Delete")
            << "OEInput" << QString() << QStringList{"pick cboJobNo"} << "Delete" << 80 << jobs
            << "txtJobNo";
        QTest::newRow("Change Job Number Start, Save")
            << "frmJobNum" << QString() << QStringList() << "cmdSave" << 80 << jobs << QString();
        // Keys: Space on the focused button, its access key, Enter where it saves; and a click
        // and a key together.
        QTest::newRow("Operations, Delete, Space Space")
            << "frmOper" << QString() << QStringList() << "cmdDelete by Space" << 80 << opn
            << "txtOpCode5";
        QTest::newRow("Operations, Delete, a click then Space")
            << "frmOper" << QString() << QStringList() << "cmdDelete by click, Space" << 80 << opn
            << "txtOpCode5";
        QTest::newRow("Departments, Delete, Space Space")
            << "frmDepartments" << QString() << QStringList() << "cmdDelete by Space" << 80 << depts
            << "cboDeptID";
        QTest::newRow("Departments, Delete, Space then a click")
            << "frmDepartments" << QString() << QStringList() << "cmdDelete by Space, click" << 80
            << depts << "cboDeptID";
        QTest::newRow("Employees, Delete, Space Space")
            << "frmEmployees" << QString() << QStringList{"pick lstEmployee"}
            << "cmdDelete by Space" << 80 << employees << "txtCode";
        QTest::newRow("CSRs, Delete, Alt+D Alt+D")
            << "frmCSR" << QString() << QStringList() << "cmdDelete by Alt+D" << 80 << csrs
            << "txtCSRCode1";
        QTest::newRow("Order Entry, Delete, Alt+D Alt+D")
            << "OEInput" << QString() << QStringList{"pick cboJobNo"} << "Delete by Alt+D" << 80
            << jobs << "txtJobNo";
        QTest::newRow("Order Entry, New, Alt+N Alt+N")
            << "OEInput" << QString() << QStringList() << "New by Alt+N" << 80 << jobs << QString();
        QTest::newRow("Product Categories, Save, Enter Enter")
            << "frmCategories" << QString() << QStringList{"type txtID Z9", "type txtCat Zinc"}
            << "cmdSave by Return" << 80 << categories << QString();
    }
    void aSecondPressWithinTheIntervalActsOnNothing() {
        QFETCH(QString, window);
        QFETCH(QString, prepare);
        QFETCH(QStringList, steps);
        QFETCH(QString, button);
        QFETCH(int, gap);
        QFETCH(QString, rows);
        QFETCH(QString, shown);
        QVERIFY(gap < QGuiApplication::styleHints()->mouseDoubleClickInterval());
        StartedStation started;
        if (!prepare.isEmpty()) started.plant.exec(prepare);
        QPointer<QWidget> w = openers().at(window)();
        QVERIFY(w && w->isVisible());
        for (const QString& name : steps) {
            stepBefore(w, name);
            if (QTest::currentTestFailed()) return;
        }
        const QString presses = button.contains(" by ") ? button.section(" by ", 1) : "click";
        QAbstractButton* pressed = buttonNamed(w, button.section(" by ", 0, 0));
        QVERIFY2(pressed && pressed->isVisible() && pressed->isEnabled(), qPrintable(button));
        const QStringList before = started.plant.column(rows);
        const QString record = shown.isEmpty() ? QString() : textOf(w->findChild<QWidget*>(shown));
        QSignalSpy clicks(pressed, &QAbstractButton::clicked);
        QStringList afterFirst, shownAfterFirst;
        pressTwice(w, pressed, presses, gap, [&] {
            afterFirst = started.plant.column(rows);
            if (w) shownAfterFirst = shownTexts(w);
        });

        QCOMPARE(started.plant.column(rows), afterFirst);
        if (w) QCOMPARE(shownTexts(w), shownAfterFirst);
        QCOMPARE(clicks.count(), 1);
        if (!shown.isEmpty()) {  // the record shown before the first press, and it alone, gone
            QVERIFY2(!record.isEmpty(), "no record shown to delete");
            QCOMPARE(afterFirst.size(), before.size() - 1);
            for (const QString& row : afterFirst) QVERIFY(!row.startsWith(record + '|'));
        }
        delete w;
    }

    // The interval bounds the rule: a press after it acts on the record then shown, and on the
    // department's last operation the empty department is given its default operations.
    void aPressAfterTheIntervalActs_data() {
        QTest::addColumn<QString>("presses");
        QTest::newRow("two clicks") << "click";
        QTest::newRow("Space Space") << "Space";
        QTest::newRow("a click then Space") << "click, Space";
    }
    void aPressAfterTheIntervalActs() {
        QFETCH(QString, presses);
        StartedStation started;
        started.plant.exec(
            "DELETE FROM OPN WHERE OpCode LIKE '01%' AND OpCode NOT IN ('01001', '01002')");
        QPointer<frmOper> w = ui::showWindow<frmOper>();
        QCOMPARE(w->txtOpCode5->text(), QStringLiteral("01001"));
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const QString department =
            "SELECT OpCode || '|' || ifnull([Desc], '') FROM OPN WHERE DeptID = '01'";
        const QStringList lastTwo = started.plant.column(department);
        QCOMPARE(lastTwo.size(), 2);
        QString shownBetween;
        pressTwice(w.data(), w->cmdDelete, presses, interval,
                   [&] { shownBetween = w->txtOpCode5->text(); });
        QCOMPARE(shownBetween, QStringLiteral("01002"));
        const QStringList refilled = started.plant.column(department);
        QVERIFY(!refilled.isEmpty());
        for (const QString& gone : lastTwo) QVERIFY(!refilled.contains(gone));
        delete w;
    }
};

QTEST_MAIN(TestRecordPresses)
#include "test_record_presses.moc"
