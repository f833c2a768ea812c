/*
 * Drives the operations window over a demo plant database and checks three things: what its boxes
 * show, what it writes to the OPN table and which messages it raises. Each test builds an
 * Operations fixture, opens and activates the window, and acts through its buttons and boxes as a
 * user would. It then compares the boxes through shown() and the stored row through operation().
 * The tests expect gEditMode() to read 0 when idle, 1 during an edit and 2 during a new entry.
 * Some tests change or hold the database between the window's read and its Save, as another
 * station or program would. An operation code is the two-digit department followed by the
 * three-digit number, as 02003.
 */
#include <QPointer>
#include <QTest>

#include "common/message_box.h"
#include "common/ui_services.h"
#include "held_save.h"
#include "master_windows_support.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_oper.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"

using namespace mastertest;

namespace {

// Expected text of the warning raised when an operation number is not three digits. It is compared
// whole, so its line breaks must match the window's message exactly.
const char* const kNumberWarning =
    "Warning: Operation Data Must be 3 Digits, where the\r\n"
    "Operation Number is between 001 and 999.\r\n";

// Returns one "Opn|DeptID|OpCode|Desc|Percent" string per OPN row with the given code, or an empty
// list if none. A Null Desc or Percent reads as the text Null, which tells it apart from an empty
// string. For example, a seeded default reads "014|06|06014||100".
QStringList operation(const TestPlant& plant, const QString& code) {
    return plant.column(
        "SELECT Opn || '|' || DeptID || '|' || OpCode || '|' || "
        "ifnull(\"Desc\", 'Null') || '|' || ifnull(Percent, 'Null') "
        "FROM OPN WHERE OpCode = ?",
        {code});
}

// The five boxes a user reads, in a fixed order: department, number, code, name, percent. Tests
// compare this list against one whole expected row.
QStringList shown(const frmOper* w) {
    return {w->cboDeptID->currentText(), w->cboOperID3->currentText(), w->txtOpCode5->text(),
            w->cboOper->currentText(), w->cboPct->currentText()};
}

// The operations window, active over the demo plant's station.
struct Operations : Fixture<frmOper> {
    // Succeeds only if the window opened, became active, and loaded at least one department. An
    // empty plant therefore fails here rather than in a later choose().
    bool open() { return activate(Fixture::open()) && window->cboDeptID->count() > 0; }
};

// A new operation typed into the entry boxes and saved.
void saveNew(frmOper* w, const QString& number, const QString& name, const QString& percent) {
    // Nothing here checks the outcome: callers read the messages and the stored row themselves.
    press(w->cmdNew);
    w->txtOperID->setText(number);
    w->txtOper->setText(name);
    w->txtPct->setText(percent);
    press(w->cmdSave);
}

// An operation number typed into "Operation:" and Enter pressed.
void typeNumber(frmOper* w, const QString& number) {
    // A failed QVERIFY inside this void helper returns from the helper only. The test is already
    // marked failed, but its caller goes on.
    QVERIFY(w->cboOperID3->isVisible() && w->cboOperID3->isEnabled());
    retype(w->cboOperID3->lineEdit(), number);
    // Enter is what makes the window look the number up. Text set without it is only checked when
    // the box is left (see aNumberOfNoOperationIsPutBack).
    QTest::keyClick(w->cboOperID3->lineEdit(), Qt::Key_Return);
}

// The name of operation `number` of department `id`, changed through Edit and saved.
void renameOperation(frmOper* w, const QString& id, const QString& number, const QString& name) {
    // Both choices are verified so that Edit acts on the named operation and not on whatever was
    // shown before.
    QVERIFY(choose(w->cboDeptID, id));
    QVERIFY(choose(w->cboOperID3, number));
    press(w->cmdEdit);
    w->txtOper->setText(name);
    press(w->cmdSave);
}

}  // namespace

class TestFrmOper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activationShowsTheFirstDepartmentAndItsFirstOperation() {
        Operations f;
        // Department 00 has a name but no operations. Department 08 has a Null name, and the
        // expected list below leaves 08 out.
        f.plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('00', 'Office'), ('08', NULL)");
        QVERIFY(f.open());
        frmOper* w = f.window;
        QCOMPARE(w->windowTitle(), QStringLiteral("Operations"));
        QCOMPARE(items(w->cboDeptID), QStringList({"00", "01", "02", "03", "04", "05", "09"}));
        QCOMPARE(items(w->cboName).first(), QStringLiteral("Prepress"));
        QCOMPARE(w->cboName->currentText(), QStringLiteral("Office"));
        // The name list starts disabled; choosingADepartmentNameLoadsTheDepartmentsWindowUnseen
        // shows a Save enabling it.
        QVERIFY(!w->cboName->isEnabled());
        // Opening alone gives a department without operations none.
        QCOMPARE(items(w->cboOperID3), QStringList());
        // Opening alone writes no default operations for the first department, unlike choosing a
        // department in the next test.
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN WHERE DeptID = '00'"), QStringList{"0"});
        QCOMPARE(items(w->cboPct),
                 QStringList({"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));

        QVERIFY(choose(w->cboDeptID, "02"));
        // After a department is chosen, the department box is expected to be disabled.
        QVERIFY(!w->cboDeptID->isEnabled());
        QCOMPARE(w->cboName->currentText(), QStringLiteral("Press"));
        QCOMPARE(items(w->cboOperID3), QStringList({"001", "002", "003", "004"}));
        QCOMPARE(shown(w), QStringList({"02", "001", "02001", "Make Ready", "100"}));
        QVERIFY(choose(w->cboOperID3, "003"));
        QCOMPARE(shown(w), QStringList({"02", "003", "02003", "Wash Up", "50"}));
        // Choosing by name moves the number and code boxes with it: Color Change is 004, so the
        // code becomes 02004.
        QVERIFY(choose(w->cboOper, "Color Change"));
        QCOMPARE(shown(w), QStringList({"02", "004", "02004", "Color Change", "100"}));
    }

    void aDepartmentWithoutOperationsGetsTheDefaultsOnce() {
        Operations f;
        f.plant.exec("INSERT INTO DEPTS (DeptID, Dept) VALUES ('06', 'Plate Room')");
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "06"));
        // Choosing an empty department writes fourteen default operations, 001 to 014, in that
        // rowid order.
        QCOMPARE(f.plant.column("SELECT Opn FROM OPN WHERE DeptID = '06' ORDER BY rowid"),
                 QStringList({"001", "002", "003", "004", "005", "006", "007", "008", "009", "010",
                              "011", "012", "013", "014"}));
        // Defaults carry an empty name rather than Null, and a percent of 100.
        QCOMPARE(operation(f.plant, "06014"), QStringList{"014|06|06014||100"});
        QCOMPARE(w->cboOperID3->currentText(), QStringLiteral("001"));
        QCOMPARE(w->txtOpCode5->text(), QStringLiteral("06001"));
        // Refresh and choosing 06 again must not seed a second set: the count stays at 14, not 28.
        press(w->cmdRefresh);
        QVERIFY(choose(w->cboDeptID, "06"));
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN WHERE DeptID = '06'"), QStringList{"14"});
    }

    void aNewOperationIsPaddedAndStored() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "03"));
        press(w->cmdNew);
        QCOMPARE(w->fraOper->title(), QStringLiteral("Operations - New"));
        QVERIFY(w->txtOperID->isVisible());
        // In new mode the typed number box replaces the read-only code box.
        QVERIFY(!w->txtOpCode5->isVisible());
        w->txtOperID->setText("7");
        enterAndLeave(w->txtOperID, w->txtOper);
        // The short number "7" raises the three-digit warning once, when the box is left. The
        // window then pads it to "007" and builds the code 03007 from department 03.
        QCOMPARE(messages(), QStringList{kNumberWarning});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Warning"));
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Critical);
        QCOMPARE(w->txtOperID->text(), QStringLiteral("007"));
        QCOMPARE(w->txtOpCode5->text(), QStringLiteral("03007"));
        // The apostrophe and double quotes check that the name is stored verbatim and not cut at a
        // quote.
        w->txtOper->setText("Ellen's \"Special\" Fold");
        press(w->cmdSave);

        QCOMPARE(operation(f.plant, "03007"),
                 QStringList{"007|03|03007|Ellen's \"Special\" Fold|100"});
        QCOMPARE(w->gEditMode(), 0);
        QCOMPARE(w->fraOper->title(), QStringLiteral("Operations"));
        QVERIFY(!w->txtOperID->isVisible());
        // The lists hold the new operation at once, and show it.
        QVERIFY(w->cboOperID3->findText("007") >= 0);
        QVERIFY(w->cboOper->findText("Ellen's \"Special\" Fold") >= 0);
        QCOMPARE(shown(w), QStringList({"03", "007", "03007", "Ellen's \"Special\" Fold", "100"}));
        // The station window, scanning the new code, finds both its department name and its
        // operation name. This shows the row is readable outside this window.
        scan(f.station, "03007");
        QCOMPARE(f.station.txtDept->text(), QStringLiteral("Bindery"));
        QCOMPARE(f.station.txtOper->text(), QStringLiteral("Ellen's \"Special\" Fold"));
    }

    void comingBackToTheWindowDuringAnEntryKeepsIt() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "05"));
        press(w->cmdNew);
        w->txtOperID->setText("009");
        w->txtOper->setText("Oiling");
        w->txtPct->setText("40");
        // Switching to the station and back must not reset the department or drop the half-typed
        // entry. Save then stores 05009 with the typed percent of 40.
        QVERIFY(activate(&f.station));
        QVERIFY(activate(w));
        QCOMPARE(w->cboDeptID->currentText(), QStringLiteral("05"));
        press(w->cmdSave);
        QCOMPARE(operation(f.plant, "05009"), QStringList{"009|05|05009|Oiling|40"});
    }

    void aFourDigitNumberIsRefused() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        press(w->cmdNew);
        w->txtOperID->setText("1234");
        enterAndLeave(w->txtOperID, w->txtOper);
        // Unlike "7", four digits are not padded or cut; the text stays as typed.
        QCOMPARE(w->txtOperID->text(), QStringLiteral("1234"));
        w->txtOper->setText("Too Long");
        press(w->cmdSave);
        // The warning comes twice, once on leaving the box and once on Save. No five-character-off
        // code and no "Too Long" row reaches the table.
        QCOMPARE(messages(), QStringList({kNumberWarning, kNumberWarning}));
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN WHERE length(OpCode) <> 5 "
                                "OR \"Desc\" = 'Too Long'"),
                 QStringList{"0"});
        // The refused save keeps the new entry open, so the user can correct the number.
        QCOMPARE(w->gEditMode(), 2);
        QVERIFY(w->txtOperID->isVisible());
    }

    // The operation that has the number is shown for an edit with what was typed; the second
    // Save writes it over what the window showed.
    void aNewOperationWithAnExistingCodeEditsIt() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "03"));
        // The row as seeded, kept to show the first Save changes nothing.
        const QStringList before = operation(f.plant, "03004");
        saveNew(w, "004", "Saddle Stitching", "80");
        QCOMPARE(messages(),
                 QStringList{"You Must Edit This File, rather than Creating a New Record"});
        QCOMPARE(operation(f.plant, "03004"), before);
        // The window switches from new to edit mode on the existing operation. It keeps the typed
        // name, so the second Save writes both the name and the 80 percent.
        QCOMPARE(w->gEditMode(), 1);
        QCOMPARE(w->fraOper->title(), QStringLiteral("Operations - Edit Mode"));
        QCOMPARE(w->txtOper->text(), QStringLiteral("Saddle Stitching"));
        press(w->cmdSave);
        QCOMPARE(operation(f.plant, "03004"), QStringList{"004|03|03004|Saddle Stitching|80"});
        QCOMPARE(w->gEditMode(), 0);
    }

    // Another station writes between the window's read and the user's Save. The operation holds
    // Nulls, shown as an empty name and "100".
    void aSaveWritesOnlyWhatTheUserChanged_data() {
        // Each row ends with the expected message and the stored quote(Desc)|quote(Percent). The
        // earlier values come from saveRuleColumns.
        saveRuleColumns();
        QTest::addColumn<QStringList>("stored");
        // Nothing runs and nothing is retyped. The Nulls must stay Null even though the boxes
        // showed "" and "100".
        QTest::newRow("untouched") << ""
                                   << ""
                                   << ""
                                   << "" << QStringList{"NULL|NULL"};
        // The other station changed the name and the user changed the percent. Both survive:
        // 'Greasing'|60.
        QTest::newRow("other column kept")
            << "UPDATE OPN SET \"Desc\" = 'Greasing' WHERE OpCode = '05009'"
            << "txtPct"
            << "60"
            << "" << QStringList{"'Greasing'|60"};
        // Both changed the percent. The other station's 40 is kept, the user's 60 is not, and the
        // message names the column and its new value.
        QTest::newRow("same column told")
            << "UPDATE OPN SET Percent = 40 WHERE OpCode = '05009'"
            << "txtPct"
            << "60"
            << "Operation 05009 was changed at another station since it was shown:\r\n% Cost "
               "is now 40\r\n\r\nNothing was saved. The boxes now show the operation as it "
               "is: make your changes again."
            << QStringList{"NULL|40"};
        // The row is gone, so nothing is written and the stored list is empty.
        QTest::newRow("deleted meanwhile")
            << "DELETE FROM OPN WHERE OpCode = '05009'"
            << "txtOper"
            << "Greasing"
            << "Operation 05009 is no longer on file: another station deleted it. Nothing was "
               "saved."
            << QStringList();
    }
    void aSaveWritesOnlyWhatTheUserChanged() {
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        Operations f;
        f.plant.exec(
            "INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\", Percent) "
            "VALUES ('009', '05', '05009', NULL, NULL)");
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "05"));
        QVERIFY(choose(w->cboOperID3, "009"));
        press(w->cmdEdit);
        QCOMPARE(w->txtOper->text(), QString());
        QCOMPARE(w->txtPct->text(), QStringLiteral("100"));
        // The helper receives the plant, the window and its Save button; the row's other-station
        // statement and typed value come from its columns.
        otherStationThenSave(f.plant, w, w->cmdSave);
        QCOMPARE(f.plant.column("SELECT quote(\"Desc\") || '|' || quote(Percent) FROM OPN "
                                "WHERE OpCode = '05009'"),
                 stored);
        // Only a conflict keeps the edit open (mode 1), with the percent box reloaded to the other
        // station's 40. Every other outcome ends the edit.
        QCOMPARE(w->gEditMode(), message.contains("was changed") ? 1 : 0);
        if (message.contains("was changed")) QCOMPARE(w->txtPct->text(), QStringLiteral("40"));
        // After a delete at another station, the vanished number is also dropped from the number
        // list.
        if (stored.isEmpty()) QCOMPARE(w->cboOperID3->findText("009"), -1);
    }

    // Another program holds the database at Save: the window says so, keeps the typing and the
    // edit, and the Save after the hold stores the name alone.
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "01"));
        QVERIFY(choose(w->cboOperID3, "003"));
        const QStringList before = operation(f.plant, "01003");
        press(w->cmdEdit);
        // Hold, typed name and Save are handed to the helper; the later Save runs once the hold
        // ends.
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtOper, "Plate Ripping",
                                         [w] { press(w->cmdSave); });
        // Expected row: the seeded fields with only index 3, the name, replaced. For example,
        // "003|01|01003|<old>|100" becomes "003|01|01003|Plate Ripping|100".
        QStringList fields = before.value(0).split('|');
        fields[3] = "Plate Ripping";
        QCOMPARE(operation(f.plant, "01003"), QStringList{fields.join('|')});
        QCOMPARE(w->gEditMode(), 0);
    }

    void editChangesNameAndPercent_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("stored");
        QTest::newRow("typed") << "75"
                               << "75";
        // An empty percent box is stored as 100, not as Null or 0.
        QTest::newRow("empty is 100") << ""
                                      << "100";
    }
    void editChangesNameAndPercent() {
        QFETCH(QString, percent);
        QFETCH(QString, stored);
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "02"));
        QVERIFY(choose(w->cboOperID3, "003"));
        press(w->cmdEdit);
        QCOMPARE(w->fraOper->title(), QStringLiteral("Operations - Edit Mode"));
        QCOMPARE(w->txtOperID->text(), QStringLiteral("003"));
        // In edit mode the number box shows the number but is disabled, so the key cannot change.
        QVERIFY(!w->txtOperID->isEnabled());
        QCOMPARE(w->txtOper->text(), QStringLiteral("Wash Up"));
        QCOMPARE(w->txtPct->text(), QStringLiteral("50"));
        w->txtOper->setText("Wash-Up & Clean");
        w->txtPct->setText(percent);
        press(w->cmdSave);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(operation(f.plant, "02003"),
                 QStringList{QStringLiteral("003|02|02003|Wash-Up & Clean|%1").arg(stored)});
        // An edit adds no row; the table keeps the demo plant's 25 operations.
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN"), QStringList{"25"});
    }

    void anEditShowsInTheListsAtOnce() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        renameOperation(w, "02", "003", "Blanket Wash");
        // The renamed entry stays in its old third place in the name list rather than being
        // appended.
        QCOMPARE(items(w->cboOper),
                 QStringList({"Make Ready", "Running", "Blanket Wash", "Color Change"}));
        QCOMPARE(shown(w), QStringList({"02", "003", "02003", "Blanket Wash", "50"}));
        QVERIFY(choose(w->cboOper, "Blanket Wash"));
        QCOMPARE(w->txtOpCode5->text(), QStringLiteral("02003"));
    }

    void anOperationWithoutNumberIsEditedAndOnlyAnAbsenceIsReported() {
        Operations f;
        f.plant.exec(
            "INSERT INTO OPN (Opn, DeptID, OpCode, \"Desc\", Percent) "
            "VALUES (NULL, '05', '05009', 'Greasing', 100)");
        QVERIFY(f.open());
        frmOper* w = f.window;
        renameOperation(w, "05", "009", "Greasing Rollers");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT \"Desc\" FROM OPN WHERE OpCode = '05009'"),
                 QStringList{"Greasing Rollers"});

        QVERIFY(choose(w->cboOperID3, "002"));
        press(w->cmdEdit);
        // Deleting the row between Edit and Save stands for another station.
        f.plant.exec("DELETE FROM OPN WHERE OpCode = '05002'");  // another station
        w->txtOper->setText("Cleaning Up");
        press(w->cmdSave);
        QCOMPARE(messages(), QStringList{"Operation 05002 is no longer on file: another station "
                                         "deleted it. Nothing was saved."});
        // The vanished number is dropped from the list, and the typed name is written nowhere.
        QCOMPARE(w->cboOperID3->findText("002"), -1);
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN WHERE \"Desc\" = 'Cleaning Up'"),
                 QStringList{"0"});
    }

    void aPercentAbove100IsRefusedAndTheEntryStaysOpen() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        // Edit without a choice acts on the shown first operation of department 01, which is
        // 01001.
        press(w->cmdEdit);
        w->txtPct->setText("150");
        press(w->cmdSave);
        QCOMPARE(messages(), QStringList{"% Cost must be a number from 0 to 100. Try Again"});
        // The row keeps its seeded values, and the edit stays open (mode 1) with the percent box
        // still visible.
        QCOMPARE(operation(f.plant, "01001"), QStringList{"001|01|01001|Design Layout|100"});
        QCOMPARE(w->gEditMode(), 1);
        QVERIFY(w->txtPct->isVisible());
    }

    void thePercentStoresOnlyAPlainNumberInItsRange_data() {
        numberBoxRows(
            {{"txtPct", "Percent", "% Cost must be a number from 0 to 100. Try Again", true}});
    }
    void thePercentStoresOnlyAPlainNumberInItsRange() {
        QFETCH(bool, adding);
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        // Each row is run through either New or Edit, as its adding column says.
        press(adding ? w->cmdNew : w->cmdEdit);
        if (adding) {
            retype(w->txtOperID, "009");
            retype(w->txtOper, "Oiling");
        }
        // A new entry is saved as 01009 from the number typed above. An edit hits 01001, the
        // operation shown on opening.
        typeNumberThenSave(f.plant, w, w->cmdSave,
                           "SELECT quote(Percent) FROM OPN WHERE OpCode = ?",
                           adding ? "01009" : "01001");
    }

    void anExistingNumberChosenForANewOperationIsRefused() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        press(w->cmdNew);
        w->txtOper->setText("Copy");
        // In new mode the typed number goes into the number list's edit text. Leaving that box
        // with an existing number is refused and clears both the number and the name.
        w->cboOperID3->setEditText("002");
        enterAndLeave(w->cboOperID3, w->txtOper);
        QCOMPARE(messages(),
                 QStringList{"You Cannot Create a New Record with an Existing Operation Number!"});
        QCOMPARE(w->cboOperID3->currentText(), QString());
        QCOMPARE(w->txtOper->text(), QString());
    }

    // A Delete refused as busy leaves the operation shown and the lists whole.
    void aDeleteWhileTheDatabaseIsHeldKeepsTheWindow() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "04"));
        // The helper holds the database file while Delete is pressed and checks that the window
        // still shows the operation with the lists whole.
        heldsave::deleteWhileHeldLeavesTheWindow(f.plant.databaseFile(), w,
                                                 [w] { press(w->cmdDelete); });
        // Department 04 still has all three operations.
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN WHERE DeptID = '04'"), QStringList{"3"});
    }

    void deleteRemovesOneOperationAndTheLastBringsTheDefaults() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboDeptID, "04"));
        // Delete acts on the shown first operation, 04001. The window then shows 04002, Delivery.
        press(w->cmdDelete);
        QCOMPARE(f.plant.column("SELECT OpCode FROM OPN WHERE DeptID = '04'"),
                 QStringList({"04002", "04003"}));
        QCOMPARE(shown(w), QStringList({"04", "002", "04002", "Delivery", "100"}));
        QCOMPARE(w->gEditMode(), 0);
        press(w->cmdDelete);
        press(w->cmdDelete);
        // After all three deletes the defaults come back. The count is 14 and the highest code is
        // 04014, so the concatenation reads "14" + "04014" = "1404014".
        QCOMPARE(f.plant.column("SELECT count(*) || max(OpCode) FROM OPN WHERE DeptID = '04'"),
                 QStringList{"1404014"});
        QCOMPARE(messages(), QStringList());
    }

    // Department 01 holds 001, 003 and 004; 004 is brought up one way, then 001 typed with
    // Enter: every box shows 001, and Delete removes 001 alone.
    void aNumberTypedWithEnterShowsThatOperationAndDeleteActsOnIt_data() {
        QTest::addColumn<bool>("savedFirst");
        QTest::newRow("after a save of 004") << true;
        QTest::newRow("004 chosen by its name") << false;
    }
    void aNumberTypedWithEnterShowsThatOperationAndDeleteActsOnIt() {
        QFETCH(bool, savedFirst);
        Operations f;
        // Removing 01002 leaves department 01 with 001, 003 and 004, as the test's comment states.
        f.plant.exec("DELETE FROM OPN WHERE OpCode = '01002'");
        QVERIFY(f.open());
        frmOper* w = f.window;
        QCOMPARE(w->cboDeptID->currentText(), QStringLiteral("01"));
        if (savedFirst) {
            // This path reaches 004 by typing and saves an edit first, so the window arrives at
            // 004 through a save.
            typeNumber(w, "004");
            press(w->cmdEdit);
            retype(w->txtPct, "65");
            press(w->cmdSave);
            QCOMPARE(operation(f.plant, "01004"), QStringList{"004|01|01004|Scanning|65"});
        } else {
            QVERIFY(choose(w->cboOper, "Scanning"));
        }
        QCOMPARE(w->txtOpCode5->text(), QStringLiteral("01004"));
        // Whichever path reached 004, typing 001 with Enter must move every box, so that Delete
        // does not act on a stale 004.
        typeNumber(w, "001");
        QCOMPARE(shown(w), QStringList({"01", "001", "01001", "Design Layout", "100"}));
        press(w->cmdDelete);
        QCOMPARE(f.plant.column("SELECT OpCode FROM OPN WHERE DeptID = '01' ORDER BY OpCode"),
                 QStringList({"01003", "01004"}));
        QCOMPARE(messages(), QStringList());
    }

    // A number that names no operation is put back when the box is left: Delete then removes
    // the operation every box shows.
    void aNumberOfNoOperationIsPutBack() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        QVERIFY(choose(w->cboOperID3, "003"));
        // 009 names no operation in department 01. The boxes fall back to 003, and Delete removes
        // 01003.
        typeNumber(w, "009");
        QCOMPARE(shown(w), QStringList({"01", "003", "01003", "Plate Making", "100"}));
        press(w->cmdDelete);
        QCOMPARE(f.plant.column("SELECT OpCode FROM OPN WHERE DeptID = '01' ORDER BY OpCode"),
                 QStringList({"01001", "01002", "01004"}));
        // After the delete the window shows the department's first remaining operation, 01001.
        QCOMPARE(shown(w), QStringList({"01", "001", "01001", "Design Layout", "100"}));
    }

    // A new operation with its name typed, or nothing typed, and a way out taken.
    void theWaysOutOfANewOperationAskBeforeTypingIsDropped_data() {
        // Columns way, changed and drop, with one set of rows for each named way out.
        wayOutRows({"Esc", "Command2", "close", "cmdRefresh", "cmdNew"});
    }
    void theWaysOutOfANewOperationAskBeforeTypingIsDropped() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, drop);
        Operations f;
        QVERIFY(f.open());
        QPointer<frmOper> w = f.window;
        const QStringList before = f.plant.column("SELECT count(*) FROM OPN");
        press(w->cmdNew);
        // Only a typed name counts as a change. Without it, askedForWayOut decides whether a
        // question is expected.
        if (changed) retype(w->txtOper, "Oiling");
        takeWayOut(w, way);
        QCOMPARE(messages(), askedForWayOut("Your changes to the new operation are not saved.\n\n"
                                            "Drop them?"));
        QCOMPARE(f.plant.column("SELECT count(*) FROM OPN"), before);
        // The typing survives only when there was some and the user declined to drop it.
        const bool kept = changed && !drop;
        // Taking a way out hides the window unless the typing is kept or the way is one of its own
        // buttons, Refresh or New.
        QCOMPARE(w->isVisible(), kept || way.startsWith("cmd"));
        if (!w->isVisible()) return;
        // New pressed again starts a fresh entry (mode 2) with an empty name. Refresh with nothing
        // kept returns to idle (mode 0).
        QCOMPARE(w->gEditMode(), kept || way == "cmdNew" ? 2 : 0);
        if (w->gEditMode() == 2) QCOMPARE(w->txtOper->text(), kept ? "Oiling" : "");
    }

    void choosingADepartmentNameLoadsTheDepartmentsWindowUnseen() {
        Operations f;
        QVERIFY(f.open());
        frmOper* w = f.window;
        // Save with no entry open enables the department name list, which opening leaves disabled.
        press(w->cmdSave);  // a save enables the name list
        QVERIFY(w->cboName->isEnabled());
        QVERIFY(choose(w->cboName, "Bindery"));
        auto* departments = ui::findWindow<frmDepartments>();
        QVERIFY(departments);
        // The departments window is loaded but not shown, and the department box here stays at 01.
        QVERIFY(!departments->isVisible());
        QCOMPARE(w->cboDeptID->currentText(), QStringLiteral("01"));
    }

    void closingLeavesTheStationPaused() {
        Operations f;
        QVERIFY(f.open());
        // The station's timer is stopped before the window acts. Cancelling a new entry through
        // Command2 must not restart it.
        f.station.Timer1->setEnabled(false);
        press(f.window->cmdNew);
        press(f.window->Command2);
        QVERIFY(!f.station.Timer1->isEnabled());
    }
};

// Builds a main() that runs every private slot of TestFrmOper as a test, with the data slots
// feeding their rows.
QTEST_MAIN(TestFrmOper)
#include "test_frm_oper.moc"
