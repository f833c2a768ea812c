/*
 * Tests frmDepartments, the window that lists the DEPTS rows by DeptID in cboDeptID and shows a
 * department's name, cost per hour, percent markup and hours per day in boxes. cmdNew, cmdEdit,
 * cmdSave, cmdDelete, cmdRefresh and Command2 drive it. gEditMode() reports 0 when showing, 1 in
 * an edit and 2 for a new department, as the expectations show. Each test opens the window through
 * a Fixture and checks the messages shown, the stored rows, the station's timers and the station's
 * department picker. Rows that several windows share come from the mastertest helpers, such as
 * numberBoxRows, wayOutRows, saveRuleColumns and heldsave.
 */
#include <QPointer>
#include <QTest>

#include "closed_while_asking.h"
#include "common/message_box.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "held_save.h"
#include "key_typing.h"
#include "master_windows_support.h"
#include "setup/master/frm_departments.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"

using namespace mastertest;

namespace {

// Returns one department as "ID|name|cost|markup|hours", for example "01|Prepress|58|20|8". Only
// Dept is wrapped in ifnull, so a Null there shows as an empty field.
QStringList department(const TestPlant& plant, const QString& id) {
    return plant.column(
        "SELECT DeptID || '|' || ifnull(Dept, '') || '|' || CostPerHour || '|' "
        "|| PercentMarkup || '|' || HrsDay FROM DEPTS WHERE DeptID = ?",
        {id});
}

// The five boxes in the same order as department() but without the pipes: ID, name, cost, markup,
// hours.
QStringList shown(const frmDepartments* w) {
    return {w->cboDeptID->currentText(), w->txtName->text(), w->txtCostHr->text(), w->txtMU->text(),
            w->txtHrsDay->text()};
}

// Fills name, cost, markup and hours by position. QStringList::value gives an empty string past
// the end, so a shorter list clears the remaining boxes.
void type(frmDepartments* w, const QStringList& values) {
    w->txtName->setText(values.value(0));
    w->txtCostHr->setText(values.value(1));
    w->txtMU->setText(values.value(2));
    w->txtHrsDay->setText(values.value(3));
}

}  // namespace

class TestFrmDepartments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Stores cost as the text '52.50' to check that the box shows it as the number 52.5.
    void loadShowsTheLowestIdAndPausesTheStation() {
        Fixture<frmDepartments> f;
        f.plant.exec("UPDATE DEPTS SET CostPerHour = '52.50' WHERE DeptID = '01'");
        auto* w = f.open();
        // While the window is open both station timers are stopped, and Command2 starts them again
        // further down.
        QVERIFY(!f.station.Timer1->isEnabled());
        QVERIFY(!f.station.Timer2->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Departments"));
        QCOMPARE(items(w->cboDeptID), QStringList({"01", "02", "03", "04", "05", "09"}));
        QCOMPARE(shown(w), QStringList({"01", "Prepress", "52.5", "20", "8"}));
        QVERIFY(!w->txtName->isEnabled());
        QVERIFY(!w->cmdSave->isEnabled());
        QCOMPARE(w->Frame1->title(), QStringLiteral("Departments"));
        QVERIFY(choose(w->cboDeptID, "03"));
        QCOMPARE(shown(w), QStringList({"03", "Bindery", "42", "20", "8"}));

        w->Command2->click();
        QVERIFY(f.station.Timer1->isEnabled());
        QVERIFY(f.station.Timer2->isEnabled());
    }

    // The name holds both kinds of quote so the test can check that it reaches the table
    // unchanged. "52.00" must be stored as 52.
    void newDepartmentIsStoredAndReachesTheStationPicker() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        w->cmdNew->click();
        QCOMPARE(w->Frame1->title(), QStringLiteral("Departments - New"));
        QVERIFY(w->txtName->isEnabled());
        // In a new entry the ID list is emptied, so the ID box holds only what is typed.
        QCOMPARE(w->cboDeptID->count(), 0);
        w->cboDeptID->setEditText("06");
        type(w, {"O'Brien \"Plate\" Room", "52.00", "15", "7.5"});
        w->cmdSave->click();

        QCOMPARE(messages(), QStringList());
        QCOMPARE(department(f.plant, "06"), QStringList{"06|O'Brien \"Plate\" Room|52|15|7.5"});
        // After the save the window goes back to the lowest ID, lists 06 and disables Save again.
        QCOMPARE(shown(w).first(), QStringLiteral("01"));
        QVERIFY(w->cboDeptID->findText("06") >= 0);
        QVERIFY(!w->cmdSave->isEnabled());
        f.station.RefreshDept();
        QVERIFY(f.station.cboDept->findText("O'Brien \"Plate\" Room") >= 0);
    }

    // The same existing ID is refused twice: once when the focus leaves the ID box, which then
    // clears it, and once at Save. The window stays in mode 2 both times, and row 05 keeps its
    // stored values.
    void anExistingIdIsRefusedWhenLeftAndWhenSaved() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(activate(w));
        w->cmdNew->click();
        w->cboDeptID->setEditText("05");
        enterAndLeave(w->cboDeptID, w->txtName);
        QCOMPARE(messages(), QStringList{"Department 05 Exists! Use a Different Number"});
        QCOMPARE(w->gEditMode(), 2);
        QCOMPARE(w->cboDeptID->currentText(), QString());

        MessageBox::clearShown();
        w->cboDeptID->setEditText("05");
        type(w, {"Second Maintenance", "1", "1", "1"});
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{"Department 05 Exists! Use a Different Number"});
        QCOMPARE(department(f.plant, "05"), QStringList{"05|Maintenance|45|0|8"});
        QCOMPARE(w->gEditMode(), 2);
    }

    void refusals_data() {
        QTest::addColumn<QString>("start");  // the button pressed first
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("modeAfter");
        const QString allFields = "You must enter values for all fields. Try Again";
        const QString blankName =
            "The Name must hold more than blanks: a department without a "
            "name is listed nowhere. Try Again";
        // Any empty box gives allFields, and so does an empty name. A name of only spaces gets the
        // more specific blankName, so emptiness is checked before blanks.
        QTest::newRow("empty field")
            << "New"
            << "06" << QStringList({"Plate Room", "", "1", "1"}) << allFields << 2;
        QTest::newRow("empty name") << "New"
                                    << "06" << QStringList({"", "1", "1", "1"}) << allFields << 2;
        QTest::newRow("blank name")
            << "New"
            << "06" << QStringList({"   ", "1", "1", "1"}) << blankName << 2;
        // The Edit rows leave the ID alone, so they edit department 01. Apart from the field under
        // test, their values are 01's stored cost, markup and hours.
        QTest::newRow("blank name in an edit")
            << "Edit"
            << "" << QStringList({" ", "45", "20", "8"}) << blankName << 1;
        QTest::newRow("one-digit ID") << "New"
                                      << "6" << QStringList({"Plate Room", "1", "1", "1"})
                                      << "Dept ID Must be 2 Digits. Try Again" << 2;
        QTest::newRow("letters for a number")
            << "Edit"
            << "" << QStringList({"Prepress", "lots", "20", "8"})
            << "Cost/Hr must be a number from 0 to 99999999. Try Again" << 1;
    }
    // After each refusal the table, compared row by row, is unchanged, and the mode stays as it
    // was.
    void refusals() {
        QFETCH(QString, start);
        QFETCH(QString, id);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(int, modeAfter);
        Fixture<frmDepartments> f;
        const QStringList before = f.plant.column("SELECT * FROM DEPTS");
        auto* w = f.open();
        if (start == "New") w->cmdNew->click();
        if (start == "Edit") w->cmdEdit->click();
        if (!id.isEmpty()) w->cboDeptID->setEditText(id);
        if (!values.isEmpty()) type(w, values);
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(w->gEditMode(), modeAfter);
        QCOMPARE(shown(w).mid(1), values);  // what was typed stays to be corrected
        QCOMPARE(f.plant.column("SELECT * FROM DEPTS"), before);
        // Six is the number of departments the fixture lists at load (01 to 05 and 09).
        QCOMPARE(f.plant.column("SELECT count(*) FROM DEPTS"), QStringList{"6"});
    }

    // Each entry gives a number box, the column it stores to and the refusal text for a bad value.
    // The rows themselves come from numberBoxRows.
    void numberBoxesStoreOnlyPlainNumbersInTheirRange_data() {
        numberBoxRows(
            {{"txtCostHr", "CostPerHour", "Cost/Hr must be a number from 0 to 99999999. Try Again",
              true},
             {"txtMU", "PercentMarkup", "% Markup must be a number from 0 to 99999999. Try Again",
              true},
             {"txtHrsDay", "HrsDay", "Hrs/Day must be a number from 0 to 24. Try Again", false}});
    }
    // A new entry is department 06, with every other box valid so that only the box under test can
    // be refused. Otherwise department 01 is edited.
    void numberBoxesStoreOnlyPlainNumbersInTheirRange() {
        QFETCH(bool, adding);
        QFETCH(QString, column);
        Fixture<frmDepartments> f;
        auto* w = f.open();
        const QString id = adding ? "06" : "01";
        press(adding ? w->cmdNew : w->cmdEdit);
        if (adding) {
            retype(w->cboDeptID->lineEdit(), id);
            retype(w->txtName, "Plate Room");
            for (QLineEdit* number : {w->txtCostHr, w->txtMU, w->txtHrsDay}) retype(number, "1");
        }
        // arg() puts in the column name, while the DeptID stays a bound parameter. quote() tells a
        // stored number like 1 from text like '1'.
        const QString sql =
            QStringLiteral("SELECT quote(%1) FROM DEPTS WHERE DeptID = ?").arg(column);
        typeNumberThenSave(f.plant, w, w->cmdSave, qPrintable(sql), id);
    }

    // An edit of department 01 with its name retyped, or left alone, and a way out taken.
    void theWaysOutOfAnEditAskBeforeTypingIsDropped_data() {
        wayOutRows({"Esc", "Command2", "close", "cmdRefresh"});
    }
    // Edits department 01 and either retypes its name or leaves it, then takes the way out given
    // by the row. The stored row must be unchanged in every case.
    void theWaysOutOfAnEditAskBeforeTypingIsDropped() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, drop);
        Fixture<frmDepartments> f;
        QPointer<frmDepartments> w = f.open();
        press(w->cmdEdit);
        if (changed) retype(w->txtName, "Platemaking");
        takeWayOut(w, way);
        QCOMPARE(messages(), askedForWayOut("Your changes to department 01 are not saved.\n\n"
                                            "Drop them?"));
        QCOMPARE(department(f.plant, "01"), QStringList{"01|Prepress|58|20|8"});
        // The typing is kept only when the name was retyped and the row does not drop it.
        const bool kept = changed && !drop;
        // Every way but cmdRefresh closes the window unless typing is kept. A kept edit stays in
        // mode 1 with the typed name, and otherwise the window shows the stored name in mode 0.
        QCOMPARE(w->isVisible(), kept || way == "cmdRefresh");
        if (!w->isVisible()) return;
        QCOMPARE(w->gEditMode(), kept ? 1 : 0);
        QCOMPARE(w->txtName->text(), kept ? "Platemaking" : "Prepress");
    }

    // A new department with only its ID typed holds typing too.
    void aNewDepartmentsIdAloneIsAsked() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        press(w->cmdNew);
        retype(w->cboDeptID->lineEdit(), "06");
        press(w->cmdRefresh);
        QCOMPARE(messages(),
                 QStringList{"Your changes to the new department are not saved.\n\nDrop them?"});
        QCOMPARE(w->gEditMode(), 2);
        QCOMPARE(w->cboDeptID->currentText(), QStringLiteral("06"));
    }

    // Selects 03 and then types 05 in the ID box before pressing Edit. Edit brings back 03 and
    // locks the box, so the save changes 03 and leaves 05 alone.
    void editWritesTheShownDepartmentWhateverIdIsTyped() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(choose(w->cboDeptID, "03"));
        w->cboDeptID->setEditText("05");
        w->cmdEdit->click();
        QCOMPARE(w->Frame1->title(), QStringLiteral("Departments - Edit"));
        QCOMPARE(w->cboDeptID->currentText(), QStringLiteral("03"));
        QVERIFY(!w->cboDeptID->isEnabled());
        w->txtName->setText("Bindery & Finishing");
        w->txtCostHr->setText("44.5");
        w->cmdSave->click();

        QCOMPARE(department(f.plant, "03"), QStringList{"03|Bindery & Finishing|44.5|20|8"});
        QCOMPARE(department(f.plant, "05"), QStringList{"05|Maintenance|45|0|8"});
        QCOMPARE(shown(w).first(), QStringLiteral("01"));
        f.station.RefreshDept();
        QVERIFY(f.station.cboDept->findText("Bindery & Finishing") >= 0);
        // findText matches whole entries by default, so the old name "Bindery" is not found inside
        // "Bindery & Finishing".
        QCOMPARE(f.station.cboDept->findText("Bindery"), -1);
    }

    // Another station writes between the window's read and the user's Save. The department
    // holds a Null and a cost longer than its box.
    void aSaveWritesOnlyWhatTheUserChanged_data() {
        // Each row starts with the other station's SQL, the box typed into, the text typed and the
        // expected message. It ends with the expected stored values and the mode after the save.
        saveRuleColumns();
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("modeAfter");
        // Department 07 as quote() gives it. The markup is Null, and the cost has more digits than
        // the cost box shows.
        const QStringList before{"'Die Cutting'|1234567.125|NULL|7.5"};
        QTest::newRow("untouched") << ""
                                   << ""
                                   << ""
                                   << "" << before << 0;
        // Hours are typed while the Null markup is left alone. The markup must stay NULL and must
        // not become 0 or empty text.
        QTest::newRow("a Null box left alone")
            << ""
            << "txtHrsDay"
            << "8"
            << "" << QStringList{"'Die Cutting'|1234567.125|NULL|8"} << 0;
        // The other station changes name and cost while the user changes hours. All three changes
        // stand.
        QTest::newRow("other columns kept")
            << "UPDATE DEPTS SET Dept = 'Die Cut & Crease', CostPerHour = 60 WHERE DeptID = '07'"
            << "txtHrsDay"
            << "8"
            << "" << QStringList{"'Die Cut & Crease'|60|NULL|8"} << 0;
        // Both writes change HrsDay. The message names only Hrs/Day, though markup changed too.
        // Nothing from the user is saved, and the boxes reload as 12 and 6 in mode 1.
        QTest::newRow("same column told")
            << "UPDATE DEPTS SET HrsDay = 6, PercentMarkup = 12 WHERE DeptID = '07'"
            << "txtHrsDay"
            << "8"
            << "Department 07 was changed at another station since it was shown:\r\nHrs/Day is "
               "now 6\r\n\r\nNothing was saved. The boxes now show the department as it is: "
               "make your changes again."
            << QStringList{"'Die Cutting'|1234567.125|12|6"} << 1;
        // The row is gone: nothing is written, the window returns to mode 0 and 07 leaves the
        // list.
        QTest::newRow("deleted meanwhile")
            << "DELETE FROM DEPTS WHERE DeptID = '07'"
            << "txtName"
            << "Die Cut"
            << "Department 07 is no longer on file: another station deleted it. Nothing was "
               "saved."
            << QStringList() << 0;
    }
    void aSaveWritesOnlyWhatTheUserChanged() {
        QFETCH(QStringList, stored);
        QFETCH(int, modeAfter);
        Fixture<frmDepartments> f;
        f.plant.exec(
            "INSERT INTO DEPTS (DeptID, Dept, CostPerHour, PercentMarkup, HrsDay) "
            "VALUES ('07', 'Die Cutting', 1234567.125, NULL, 7.5)");
        auto* w = f.open();
        QVERIFY(choose(w->cboDeptID, "03"));
        QVERIFY(choose(w->cboDeptID, "07"));  // nothing of Bindery stays in the boxes
        // The cost box shows only "1234567.", eight characters of 1234567.125. The "untouched" row
        // still stores 1234567.125, so a box that was not changed is not written back from its
        // shortened text.
        QCOMPARE(shown(w), QStringList({"07", "Die Cutting", "1234567.", "", "7.5"}));
        press(w->cmdEdit);
        otherStationThenSave(f.plant, w, w->cmdSave);
        const QString row =
            "SELECT quote(Dept) || '|' || quote(CostPerHour) || '|' || quote(PercentMarkup) || "
            "'|' || quote(HrsDay) FROM DEPTS WHERE DeptID = '07'";
        QCOMPARE(f.plant.column(row), stored);
        QCOMPARE(w->gEditMode(), modeAfter);
        // After a conflict the box holds the value now stored and stays open for retyping.
        if (modeAfter == 1) {
            QCOMPARE(w->txtHrsDay->text(), QStringLiteral("6"));  // as stored now
            QVERIFY(w->txtHrsDay->isEnabled());
        }
        if (stored.isEmpty()) QCOMPARE(w->cboDeptID->findText("07"), -1);
    }

    // Another program holds the database at Save: the window says so, keeps the typing and the
    // edit, and the Save after the hold stores the name alone.
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(choose(w->cboDeptID, "03"));
        const QStringList before = department(f.plant, "03");
        press(w->cmdEdit);
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtName, "Bindery & Mail",
                                         [w] { press(w->cmdSave); });
        QCOMPARE(department(f.plant, "03"),
                 QStringList{QString(before.value(0)).replace("|Bindery|", "|Bindery & Mail|")});
        QCOMPARE(w->gEditMode(), 0);
    }

    void aNewDepartmentWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        press(w->cmdNew);
        w->cboDeptID->setEditText("06");
        type(w, {"Plate Room", "52", "15", "7.5"});
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtName, "Plate Room",
                                         [w] { press(w->cmdSave); });
        QCOMPARE(department(f.plant, "06"), QStringList{"06|Plate Room|52|15|7.5"});
        // Seven rows are the six from the fixture plus 06, so the save after the hold adds the
        // department once.
        QCOMPARE(f.plant.rowCount("DEPTS"), 7);
    }

    // A Delete refused as busy leaves the department shown, to be deleted after the hold.
    void aDeleteWhileTheDatabaseIsHeldKeepsTheWindow() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(choose(w->cboDeptID, "04"));
        heldsave::deleteWhileHeldLeavesTheWindow(f.plant.databaseFile(), w,
                                                 [w] { press(w->cmdDelete); });
        // Department 04 is still stored after the Delete that met the held database.
        QCOMPARE(f.plant.column("SELECT Dept FROM DEPTS WHERE DeptID = '04'"),
                 QStringList{"Shipping"});
    }

    void closingTheWindowWhileItAsksDeletesNothing() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(choose(w->cboDeptID, "04"));
        // closedWhileAsking closes the window while the Delete question is up. Shipping must still
        // be stored.
        QVERIFY(closedWhileAsking(w, [w] { press(w->cmdDelete); }));
        QCOMPARE(f.plant.column("SELECT Dept FROM DEPTS WHERE DeptID = '04'"),
                 QStringList{"Shipping"});
    }

    // The window closed while it asks whether to drop an edit's typing: nothing is written.
    void closingTheWindowWhileItAsksToDropStoresNothing() {
        Fixture<frmDepartments> f;
        frmDepartments* w = f.open();
        press(w->cmdEdit);
        retype(w->txtName, "Platemaking");
        QVERIFY(closedWhileAsking(w, [w] { press(w->Command2); }));
        QCOMPARE(messages().value(0),
                 QStringLiteral("Your changes to department 01 are not saved.\n\nDrop them?"));
        // Department 01 keeps its stored name after the window closes during the drop question.
        QCOMPARE(department(f.plant, "01"), QStringList{"01|Prepress|58|20|8"});
    }

    // Typing 04 and leaving the box shows Shipping. Typing 77, which is not stored, goes back to
    // 04's values.
    void aTypedIdShowsThatDepartmentOrGoesBack() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(activate(w));
        w->cboDeptID->setEditText("04");
        enterAndLeave(w->cboDeptID, w->cmdRefresh);
        QCOMPARE(shown(w), QStringList({"04", "Shipping", "30", "10", "8"}));
        w->cboDeptID->setEditText("77");
        enterAndLeave(w->cboDeptID, w->cmdRefresh);
        QCOMPARE(shown(w), QStringList({"04", "Shipping", "30", "10", "8"}));
    }

    // Typing on after a Save (two spaces) reaches a harmless control, never the Delete beside
    // Save, and a Delete question left to its default keeps the department.
    void keysTypedOnAfterASaveDeleteNothing_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("new department") << true;
        QTest::newRow("edited department") << false;
    }
    void keysTypedOnAfterASaveDeleteNothing() {
        QFETCH(bool, adding);
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(activate(w));
        press(adding ? w->cmdNew : w->cmdEdit);
        if (adding) retype(w->cboDeptID, "06");
        retype(w->txtName, "Mailing");
        if (adding)
            for (QLineEdit* box : {w->txtCostHr, w->txtMU, w->txtHrsDay}) retype(box, "8");
        press(w->cmdSave);
        QCOMPARE(messages(), QStringList());
        QWidget* focus = w->focusWidget();
        QVERIFY(focus && focus != w->cmdDelete);
        QTest::keyClick(focus, Qt::Key_Space);
        QTest::keyClick(w->focusWidget(), Qt::Key_Space);
        // Seven is the six fixture departments plus 06. After an edit the count stays six.
        QCOMPARE(f.plant.column("SELECT count(*) FROM DEPTS"), QStringList{adding ? "7" : "6"});
        press(w->cmdDelete);
        QCOMPARE(MessageBox::shown().last().defaultButton, QMessageBox::No);
        QCOMPARE(f.plant.column("SELECT count(*) FROM DEPTS"), QStringList{adding ? "7" : "6"});
    }

    // Selects 04 and then types 02. Delete removes the department shown, not the one typed.
    void deleteRemovesTheShownDepartmentOnly() {
        Fixture<frmDepartments> f;
        auto* w = f.open();
        QVERIFY(choose(w->cboDeptID, "04"));
        w->cboDeptID->setEditText("02");
        MessageBox::setNextAnswer(QMessageBox::No);
        w->cmdDelete->click();
        // The first question, answered No, keeps all six rows.
        QCOMPARE(f.plant.column("SELECT count(*) FROM DEPTS"), QStringList{"6"});

        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdDelete->click();
        const auto& asked = MessageBox::shown();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].text, QStringLiteral("Are you sure you want to Delete this Department?"));
        QCOMPARE(asked[1].title, QStringLiteral("Warning"));
        QCOMPARE(asked[1].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(f.plant.column("SELECT DeptID FROM DEPTS ORDER BY DeptID"),
                 QStringList({"01", "02", "03", "05", "09"}));
        // The three OPN rows of department 04 remain, so Delete removes only the DEPTS row.
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN WHERE DeptID = '04'"), QStringList{"3"});
        QCOMPARE(w->cboDeptID->findText("04"), -1);
        f.station.RefreshDept();
        QCOMPARE(f.station.cboDept->findText("Shipping"), -1);
        MessageBox::clearShown();
        // With 04 deleted, the station's scan of 04001 reports that no department has that number.
        scan(f.station, "04001");
        QCOMPARE(messages(), QStringList{"No Department with that Number"});
    }

    void anEmptyTableShowsNothingAndRefusesDelete() {
        // Built with false, the fixture leaves DEPTS empty, as the blank boxes show.
        Fixture<frmDepartments> f(false);
        f.station.startUp();  // reports the missing break codes
        MessageBox::clearShown();
        auto* w = ui::showWindow<frmDepartments>();
        QCOMPARE(shown(w), QStringList({"", "", "", "", ""}));
        w->cmdDelete->click();
        // With no department shown, Delete is refused with a message and deletes nothing.
        QCOMPARE(messages(), QStringList{"You Must Have A Department Displayed Before Deleting!"});
    }

    // A row with an empty name is listed when the window loads but is dropped after Refresh, so
    // the load and the refresh fill the list differently.
    void aRowWithoutNameIsListedAtLoadButNotAfterRefresh() {
        Fixture<frmDepartments> f;
        f.plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('00', '')");
        auto* w = f.open();
        QCOMPARE(w->cboDeptID->itemText(0), QStringLiteral("00"));
        w->cmdRefresh->click();
        QCOMPARE(w->cboDeptID->itemText(0), QStringLiteral("01"));
        QCOMPARE(shown(w).value(1), QStringLiteral("Prepress"));
    }

    // A name pasted with a control character, or longer than the box by an emoji: the
    // box keeps whole characters only, and the table gets text every reader can decode.
    void typedNameKeepsWholeCharactersOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The emoji is one character but two UTF-16 units.
        const QString emoji = QStringLiteral("\U0001F600");
        // 23 A's and the emoji fit. With 24 A's the emoji is past the limit and is dropped whole,
        // leaving no half of its surrogate pair.
        QTest::newRow("emoji at the limit") << QString(23, 'A') + emoji << QString(23, 'A') + emoji;
        QTest::newRow("emoji past the limit") << QString(24, 'A') + emoji << QString(24, 'A');
        // The NUL and the CR LF pair are removed from the pasted name rather than stored.
        QTest::newRow("nul") << QStringLiteral("Nul") + QChar(0) + "Name"
                             << "NulName";
        QTest::newRow("line end") << "Plate\r\nRoom"
                                  << "PlateRoom";
    }
    void typedNameKeepsWholeCharactersOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture<frmDepartments> f;
        auto* w = f.open();
        w->cmdNew->click();
        w->cboDeptID->setEditText("06");
        type(w, {"", "52.00", "15", "7.5"});
        QVERIFY(w->txtName->isVisible() && w->txtName->isEnabled());
        pasteInto(w->txtName, typed);
        QCOMPARE(w->txtName->text(), stored);
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT Dept FROM DEPTS WHERE DeptID = '06'"), QStringList{stored});
        // SQLite's length() counts characters in text, so comparing it with text::characterCount
        // shows that the emoji was stored as one whole character.
        QCOMPARE(f.plant.column("SELECT length(Dept) FROM DEPTS WHERE DeptID = '06'"),
                 QStringList{QString::number(text::characterCount(stored))});
    }
};

QTEST_MAIN(TestFrmDepartments)
#include "test_frm_departments.moc"
