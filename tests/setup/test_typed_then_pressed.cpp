// A press acts on what the window showed before it: a picker takes a typed entry as the press on
// a button moves the focus out of it, and that press ends there. The user sees the record the
// entry named, and the next press acts on it.

#include <QPointer>
#include <QTest>

#include "common/message_box.h"
#include "master_windows_support.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_oper.h"
#include "test_plant.h"

using namespace mastertest;

namespace {

const char* const kEveryRow =
    "SELECT 'DEPTS ' || DeptID FROM DEPTS UNION ALL SELECT 'OPN ' || OpCode FROM OPN";

QComboBox* pickerOf(QWidget* window, const QString& name) {
    auto* picker = window->findChild<QComboBox*>(name);
    return picker && picker->isVisible() && picker->isEnabled() ? picker : nullptr;
}

}  // namespace

class TestTypedThenPressed : public QObject {
    Q_OBJECT

    // Types the case's text into its picker without Enter, then clicks the button: nothing is
    // written and nothing asked; the window shows what was typed; a second click acts on it.
    template <class W>
    void typeThenPress(Fixture<W>& f) {
        QFETCH(QString, picker);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, shownAfter);
        QFETCH(QString, goneOnSecondPress);
        W* window = f.open();
        QVERIFY(activate(window));
        QComboBox* box = pickerOf(window, picker);
        QVERIFY2(box, qPrintable(picker + " is not there to type in"));
        auto* pressed = window->template findChild<QPushButton*>(button);
        QVERIFY(pressed && pressed->isVisible() && pressed->isEnabled());
        const QStringList before = f.plant.column(kEveryRow);
        MessageBox::clearShown();

        retype(box->lineEdit(), typed);
        press(pressed);
        QCOMPARE(f.plant.column(kEveryRow), before);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(window->template findChild<QWidget*>(shownAfter.section(u'=', 0, 0))
                     ->property("text")
                     .toString(),
                 shownAfter.section(u'=', 1));

        MessageBox::setNextAnswer(QMessageBox::Yes);
        press(pressed);
        QVERIFY(!f.plant.column(kEveryRow).contains(goneOnSecondPress));
        QCOMPARE(f.plant.column(kEveryRow).size(), before.size() - 1);
    }

private Q_SLOTS:
    void init() { MessageBox::clearShown(); }

    void aChoiceTakenOnLeavingEndsThePress_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownAfter");  // a box's name = its text after the press
        QTest::addColumn<QString>("goneOnSecondPress");
        QTest::newRow("Operations, Dept ID, Delete") << "frmOper"
                                                     << "cboDeptID"
                                                     << "02"
                                                     << "cmdDelete"
                                                     << "txtOpCode5=02001"
                                                     << "OPN 02001";
        QTest::newRow("Operations, Operation, Delete") << "frmOper"
                                                       << "cboOperID3"
                                                       << "003"
                                                       << "cmdDelete"
                                                       << "txtOpCode5=01003"
                                                       << "OPN 01003";
        QTest::newRow("Operations, Op Name, Delete") << "frmOper"
                                                     << "cboOper"
                                                     << "Scanning"
                                                     << "cmdDelete"
                                                     << "txtOpCode5=01004"
                                                     << "OPN 01004";
        QTest::newRow("Departments, Dept ID, Delete") << "frmDepartments"
                                                      << "cboDeptID"
                                                      << "05"
                                                      << "cmdDelete"
                                                      << "txtName=Maintenance"
                                                      << "DEPTS 05";
    }
    void aChoiceTakenOnLeavingEndsThePress() {
        QFETCH(QString, window);
        if (window == "frmOper") {
            Fixture<frmOper> f;
            typeThenPress(f);
        } else {
            Fixture<frmDepartments> f;
            typeThenPress(f);
        }
    }
};

QTEST_MAIN(TestTypedThenPressed)
#include "test_typed_then_pressed.moc"
