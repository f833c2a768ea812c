/*
 * Tests frmEmployees. Its list lstEmployee shows one fixed-width line per employee, and its boxes
 * hold code, name, phone, SSN, hours, address, city, state and zip, with New, Edit, Save and
 * Delete buttons. The tests cover code and hours checks, the questions on leaving an edit,
 * overlong values, and codes or names that clash with other employees as the station's files see
 * them. They also cover reports on opening, writes by another station, a held database, deletes
 * and the station's timers. clickLine picks a list line by its code and typeNew fills every box of
 * a new entry. Each result is read back from EMPLOYEES and from the station.
 */
#include <QPointer>
#include <QTest>

#include "closed_while_asking.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "held_save.h"
#include "key_typing.h"
#include "master_windows_support.h"
#include "setup/master/frm_employees.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"

using namespace mastertest;

namespace {

const char* const kNothingShown = "You Must Have An Employee Displayed Before Deleting!";
// The name of employee 15 in the concurrent-save cases. It is longer than the name box shows.
const QString kLongName =
    QStringLiteral("Patricia Quill-Montgomery of the Riverside Bindery Annex");

// The row of employee 15 as quoted values, the columns the cases change given.
QString row(const QString& phone, const QString& hours, const QString& address,
            const QString& city) {
    // Builds the quote() form of employee 15's row. Callers pass values already quoted, for
    // example row("'555-0101'", "7.25", "NULL", "NULL"). SSN and zip are always NULL and state is
    // always 'OH'.
    return QStringLiteral("'%1'|%2|NULL|%3|%4|%5|'OH'|NULL")
        .arg(kLongName, phone, hours, address, city);
}

// Rows with this name as pipe-joined columns, in rowid order, so namesakes come back in the order
// they were inserted.
QStringList employee(const TestPlant& plant, const QString& name) {
    return plant.column(
        "SELECT EmplID || '|' || Name || '|' || Phone || '|' || SSN || '|' || "
        "HrsPerDay || '|' || Address || '|' || City || '|' || State || '|' || Zip "
        "FROM EMPLOYEES WHERE Name = ? ORDER BY rowid",
        {name});
}

// Matches the code followed by a blank at the start of a line, so "0" cannot pick the line of
// "04". QFAIL returns from this helper only.
void clickLine(frmEmployees* w, const QString& code) {
    for (int row = 0; row < w->lstEmployee->count(); ++row) {
        if (!w->lstEmployee->item(row)->text().startsWith(code + ' ')) continue;
        clickRow(w->lstEmployee, row);
        return;
    }
    QFAIL("no such line");
}

// Presses New and fills every box. The address holds double quotes so that quoting is checked on
// the way to the table.
void typeNew(frmEmployees* w, const QString& code, const QString& name) {
    w->cmdNew->click();
    w->txtCode->setText(code);
    w->txtName->setText(name);
    w->txtPhone->setText("555-777-0101");
    w->txtSSN->setText("900-11-2233");
    w->txtHours->setText("7.5");
    w->txtAddress->setText("5 \"The Mews\"");
    w->txtCity->setText("Fairhaven");
    w->txtState->setText("OH");
    w->txtZip->setText("45011");
}

}  // namespace

class TestFrmEmployees : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Adds one employee with the code ' 7' and one with a Null code. Both must still get a line,
    // giving eight lines in all.
    void theListShowsEveryEmployeeInFixedColumns() {
        Fixture<frmEmployees> f;
        f.plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES (' 7', 'Blank Code'), "
            "(NULL, 'No Code')");
        frmEmployees* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Employees"));
        QCOMPARE(w->Label5->text(),
                 QStringLiteral("#  Name                      Phone          SSN          Hours"));
        QCOMPARE(w->lstEmployee->count(), 8);
        // Every column is padded to a fixed width, hours included, so the one-digit hours 6 ends
        // in a blank.
        QCOMPARE(w->lstEmployee->item(6)->text(),
                 QStringLiteral("08 Ellen O'Hara              555-284-3368   900-64-2908   6 "));
        QVERIFY(!w->txtName->isEnabled());
        clickLine(w, "06");
        QCOMPARE(w->txtName->text(), QStringLiteral("Dana Whitfield"));
        QCOMPARE(w->txtHours->text(), QStringLiteral("7.5"));
        QCOMPARE(w->txtCity->text(), QStringLiteral("Fairhaven"));
    }

    void aNewEmployeeIsListedAndReachesTheStationPicker() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        typeNew(w, "12", "Sean O'Neil");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(employee(f.plant, "Sean O'Neil"),
                 QStringList{"12|Sean O'Neil|555-777-0101|900-11-2233|7.5|5 \"The Mews\"|"
                             "Fairhaven|OH|45011"});
        QCOMPARE(w->gEditMode(), 0);
        QVERIFY(!w->txtName->isEnabled());
        QCOMPARE(w->lstEmployee->item(8)->text(),
                 QStringLiteral("12 Sean O'Neil               555-777-0101   900-11-2233   7.5"));

        f.station.RefreshEmpl();
        const int index = f.station.cboEmpl->findText("Sean O'Neil");
        QVERIFY(index >= 0);
        // The picker's index and the station's employee list must line up, so the index of the
        // name gives code 12.
        QCOMPARE(f.station.service().employees().at(index).code, QStringLiteral("12"));
        scan(f.station, "12");
        QCOMPARE(f.station.txtEmpl->text(), QStringLiteral("Sean O'Neil"));
    }

    // After the test frees 05 and 99, "5" is stored padded to "05" and "99" as is. "1", "0",
    // "100", "" and "5a" get the identify message, and "050" gets the two-digit message.
    void codes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("stored");
        QTest::newRow("5") << "5"
                           << ""
                           << "05";
        QTest::newRow("99") << "99"
                            << ""
                            << "99";
        for (const char* code : {"1", "0", "100", "", "5a"})
            QTest::newRow(code) << code << "Please Identify Employee # Before Saving!"
                                << "";
        QTest::newRow("050") << "050"
                             << "Enter Only a 2-Digit Number"
                             << "";
    }
    void codes() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Fixture<frmEmployees> f;
        // Deletes any rows with 05 or 99, so both codes are free for the rows that expect them to
        // be stored.
        f.plant.exec("DELETE FROM EMPLOYEES WHERE EmplID IN ('05', '99')");
        frmEmployees* w = f.open();
        typeNew(w, code, "Nobody Yet");
        w->cmdSave->click();
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.plant.column("SELECT EmplID FROM EMPLOYEES WHERE Name = 'Nobody Yet'"),
                 stored.isEmpty() ? QStringList() : QStringList{stored});
        // A refused code leaves the entry open for correction.
        QCOMPARE(w->gEditMode(), message.isEmpty() ? 0 : 2);
        // The code box stays enabled only when a refusal keeps the new entry open.
        QCOMPARE(w->txtCode->isEnabled(), !message.isEmpty());
        if (!stored.isEmpty()) QCOMPARE(w->txtCode->text(), stored);
    }

    void theHoursStoreOnlyAPlainNumberInTheirRange_data() {
        numberBoxRows({{"txtHours", "HrsPerDay",
                        "# Hrs / Day must be a number from 0 to 24. Try Again", false}});
    }
    // A new entry is employee 12 with a name. Otherwise employee 04 is edited.
    void theHoursStoreOnlyAPlainNumberInTheirRange() {
        QFETCH(bool, adding);
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        const QString code = adding ? "12" : "04";
        if (adding) {
            press(w->cmdNew);
            retype(w->txtCode, code);
            retype(w->txtName, "Sean O'Neil");
        } else {
            clickLine(w, code);
            press(w->cmdEdit);
        }
        typeNumberThenSave(f.plant, w, w->cmdSave,
                           "SELECT quote(HrsPerDay) FROM EMPLOYEES WHERE EmplID = ?", code);
    }

    // An empty box stands for no hours, in a new employee and in an edit alike.
    void emptyHoursAreNoHours() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        typeNew(w, "12", "Sean O'Neil");
        retype(w->txtHours, "");
        press(w->cmdSave);
        clickLine(w, "04");
        press(w->cmdEdit);
        retype(w->txtHours, "");
        press(w->cmdSave);
        QCOMPARE(messages(), QStringList());
        // The line "040.0" is EmplID 04 followed by quote(HrsPerDay) 0.0. So an empty box stores
        // the real number zero, not Null.
        QCOMPARE(f.plant.column("SELECT EmplID || quote(HrsPerDay) FROM EMPLOYEES "
                                "WHERE EmplID IN ('04', '12') ORDER BY EmplID"),
                 QStringList({"040.0", "120.0"}));
    }

    // An edit of employee 04 with the phone retyped, or left alone, and a way out taken: the
    // window's close, another line of the list, or New.
    void theWaysOutOfAnEditAskBeforeTypingIsDropped_data() {
        wayOutRows({"Esc", "Command1", "close", "another line", "cmdNew"});
    }
    // Edits employee 04, with or without a new phone, and leaves the edit by the way the row
    // gives. The stored row must stay as it was.
    void theWaysOutOfAnEditAskBeforeTypingIsDropped() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, drop);
        Fixture<frmEmployees> f;
        QPointer<frmEmployees> w = f.open();
        const QStringList before = employee(f.plant, "Maria Lopez");
        clickLine(w, "04");
        press(w->cmdEdit);
        if (changed) retype(w->txtPhone, "555-000-1111");
        if (way == "another line") {
            answerWayOutAhead();
            clickLine(w, "05");
        } else {
            takeWayOut(w, way);
        }
        QCOMPARE(messages(),
                 askedForWayOut("Your changes to employee Maria Lopez (Emp # 04) are not "
                                "saved.\n\nDrop them?"));
        QCOMPARE(employee(f.plant, "Maria Lopez"), before);
        const bool kept = changed && !drop;
        // Only Esc, Command1 and the close box close the window, and only when the typing is not
        // kept. Another line and cmdNew leave it open.
        const bool closes = way == "Esc" || way == "Command1" || way == "close";
        QCOMPARE(w->isVisible(), kept || !closes);
        if (!w->isVisible()) return;
        // A kept edit stays in mode 1. cmdNew otherwise moves to mode 2 and another line to mode
        // 0.
        QCOMPARE(w->gEditMode(), kept ? 1 : way == "cmdNew" ? 2 : 0);
        const QString phone = kept ? "555-000-1111" : way == "another line" ? "555-284-7710" : "";
        QCOMPARE(w->txtPhone->text(), phone);
        if (way != "another line") return;
        // The selected line is 04 when the typing was kept, so the move was held back, and 05
        // otherwise.
        QListWidgetItem* line = w->lstEmployee->currentItem();
        QVERIFY(line && line->isSelected());
        QCOMPARE(line->text().left(2), kept ? "04" : "05");
    }

    // 256 characters, one over the 255 that the message names, are refused. The entry stays open
    // in mode 2 and nothing is stored.
    void aTooLongValueIsReportedAndNothingIsStored() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        typeNew(w, "12", "Long Address");
        w->txtAddress->setText(QString(256, 'x'));
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{"Address can hold at most 255 characters. Try Again"});
        QCOMPARE(employee(f.plant, "Long Address"), QStringList());
        QCOMPARE(w->gEditMode(), 2);
        QVERIFY(w->txtAddress->isEnabled());
    }

    // Changes the code of the row shown, 05, to 12. Row 05 becomes 12 and no row is added, 04 is
    // untouched, and the station finds the employee under the new code.
    void anEditKeepsToTheShownRowWhenItsCodeChanges() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        clickLine(w, "05");
        w->cmdEdit->click();
        QVERIFY(w->txtName->isEnabled());
        w->txtCode->setText("12");
        w->txtName->setText("Thomas Becker");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT EmplID || ' ' || Name FROM EMPLOYEES "
                                "WHERE EmplID IN ('04', '05', '12') ORDER BY EmplID"),
                 QStringList({"04 Maria Lopez", "12 Thomas Becker"}));
        QVERIFY(listed(w->lstEmployee)
                    .contains("12 Thomas Becker             555-284-7710   900-33-1205   8 "));
        QCOMPARE(w->gEditMode(), 0);
        scan(f.station, "12");
        QCOMPARE(f.station.txtEmpl->text(), QStringLiteral("Thomas Becker"));
    }

    void aCodeAnotherEmployeeHoldsIsRefused() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        const QString taken =
            "Employee # 04 is already held by Maria Lopez. Use a Different Number";
        // "4" is padded to 04, which Maria Lopez holds. The refusal names her and leaves the entry
        // open for another code.
        typeNew(w, "4", "Ann Lee");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{taken});
        QCOMPARE(employee(f.plant, "Ann Lee"), QStringList());
        QCOMPARE(w->gEditMode(), 2);
        QVERIFY(w->txtCode->isEnabled());
        w->txtCode->setText("14");
        w->cmdSave->click();
        QCOMPARE(f.plant.column("SELECT EmplID FROM EMPLOYEES WHERE Name = 'Ann Lee'"),
                 QStringList{"14"});

        // An edit that moves 05 onto 04 gets the same refusal, and 04 keeps its name.
        clickLine(w, "05");
        w->cmdEdit->click();
        w->txtCode->setText("04");
        w->cmdSave->click();
        QCOMPARE(messages().last(), taken);
        QCOMPARE(f.plant.column("SELECT Name FROM EMPLOYEES WHERE EmplID = '04'"),
                 QStringList{"Maria Lopez"});
        // Its own code is no obstacle to an edit.
        w->txtCode->setText("05");
        w->txtName->setText("Thomas Becker");
        w->cmdSave->click();
        QCOMPARE(f.plant.column("SELECT Name FROM EMPLOYEES WHERE EmplID = '05'"),
                 QStringList{"Thomas Becker"});
        QCOMPARE(w->gEditMode(), 0);
    }

    // The station's files know an employee by the name's first 13 characters in their code
    // page: a name alike there to another employee's, or with letters they cannot hold, is
    // refused with why, and the entry stays open for another spelling.
    void aNameTheStationCouldNotTellApartIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("alike in 13 characters")
            << "Maintenance Clerk"
            << "The station's files keep a name's first 13 characters, and \"Maintenance C\" is "
               "already Employee # 03 Maintenance Crew there: a badge would close the other's "
               "open postings. Change the name so the two differ in their first 13 characters, "
               "for example with an initial.";
        QTest::newRow("the same name")
            << " Maria Lopez"
            << "The station's files keep a name's first 13 characters, and \"Maria Lopez\" is "
               "already Employee # 04 Maria Lopez there: a badge would close the other's open "
               "postings. Change the name so the two differ in their first 13 characters, for "
               "example with an initial.";
        QTest::newRow("letters outside the code page")
            << "\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432"
            << "The station's files keep a name's first 13 characters in the Western alphabet: "
               "\"\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432\" would read "
               "\"???? ??????\" there. Spell the name with letters they hold.";
    }
    void aNameTheStationCouldNotTellApartIsRefused() {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        typeNew(w, "14", name);
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList{refusal});
        QCOMPARE(f.plant.column("SELECT Name FROM EMPLOYEES WHERE EmplID = '14'"), QStringList());
        QCOMPARE(w->gEditMode(), 2);
        QVERIFY(w->txtName->isEnabled());
        // "M. " in front makes the first 13 characters differ, for example "M. Maintenanc" against
        // "Maintenance C". The Western spelling holds letters the files can keep.
        w->txtName->setText(name.trimmed().startsWith("M") ? "M. " + name.trimmed()
                                                           : "Ivan Petrov");
        w->cmdSave->click();
        // Still one message, so the second spelling is stored as employee 14 without a new
        // refusal.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(f.plant.column("SELECT count(*) FROM EMPLOYEES WHERE EmplID = '14'"),
                 QStringList{"1"});

        // An employee's own name is no obstacle to an edit of the row.
        clickLine(w, "04");
        w->cmdEdit->click();
        w->txtPhone->setText("555-284-0000");
        w->cmdSave->click();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(f.plant.column("SELECT Phone FROM EMPLOYEES WHERE EmplID = '04'"),
                 QStringList{"555-284-0000"});
    }

    // A plant from before the check may hold such a pair: opening the window says which, and
    // that the station refuses their badges until the names differ.
    void namesAlikeInTheDatabaseAreReportedOnOpening() {
        Fixture<frmEmployees> f;
        // "Maria Gonzales" and "Maria Gonzalez" share their first 13 characters, "Maria Gonzale",
        // and are reported. "Crew" and "Crew Lead" already differ within 13 characters and are
        // not.
        f.plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('11', 'Maria Gonzales'), "
            "('12', 'Maria Gonzalez'), ('13', 'Crew'), ('14', 'Crew Lead')");
        f.open();
        QCOMPARE(messages(),
                 QStringList{"These employees' names are alike in their first 13 characters, "
                             "all the station's files keep of a name. Their badges are refused "
                             "until the names differ there:\r\n\"Maria Gonzale\": 11 Maria "
                             "Gonzales, 12 Maria Gonzalez\r\nEdit the employees to tell their "
                             "names apart."});
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
    }

    void codesSharedInTheDatabaseAreReportedOnOpening() {
        Fixture<frmEmployees> f;
        // 04 is added to Maria Lopez, and 07 twice to Raj Patel. The report lists each shared code
        // with every holder, in the order shown.
        f.plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('04', 'Ann Lee'), "
            "('07', 'Raj Patel Jr'), ('07', 'Sam Patel')");
        f.open();
        QCOMPARE(messages(),
                 QStringList{"These Employee #s are held by more than one employee. A scan finds "
                             "only the first one listed, so the others' punches go to that "
                             "employee:\r\n04: Maria Lopez, Ann Lee\r\n07: Raj Patel, Raj Patel "
                             "Jr, Sam Patel\r\nEdit the employees to give each a number of "
                             "their own."});
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
    }

    // Another station writes between the window's read and the user's Save. The employee holds
    // Nulls and a name longer than its box shows.
    void aSaveWritesOnlyWhatTheUserChanged_data() {
        // Each row gives the other station's SQL, the box, the text typed and the message, then
        // the expected stored row as one string, empty when no row 15 remains.
        saveRuleColumns();
        QTest::addColumn<QString>("stored");
        const QString record = "Employee " + kLongName + " (Emp # 15)";
        QTest::newRow("untouched") << ""
                                   << ""
                                   << ""
                                   << "" << row("'555-0101'", "7.25", "NULL", "NULL");
        QTest::newRow("other columns kept")
            << "UPDATE EMPLOYEES SET Address = '9 Elm St', City = 'Dunmore' WHERE EmplID = '15'"
            << "txtPhone"
            << "555-0199"
            << "" << row("'555-0199'", "7.25", "'9 Elm St'", "'Dunmore'");
        // HrsPerDay 6 reads back as 6.0 through quote(). The message names # Hrs / Day, the column
        // that both the user and the other station changed.
        QTest::newRow("same column told")
            << "UPDATE EMPLOYEES SET HrsPerDay = 6 WHERE EmplID = '15'"
            << "txtHours"
            << "8"
            << record +
                   " was changed at another station since it was shown:\r\n# Hrs / Day "
                   "is now 6\r\n\r\nNothing was saved. The boxes now show the employee "
                   "as it is: make your changes again."
            << row("'555-0101'", "6.0", "NULL", "NULL");
        // A code changed elsewhere is a conflict on its own. Row 15 no longer exists under that
        // code, so the expected stored value is empty.
        QTest::newRow("Emp # changed elsewhere told")
            << "UPDATE EMPLOYEES SET EmplID = '16' WHERE EmplID = '15'"
            << "txtPhone"
            << "555-0199"
            << record +
                   " was changed at another station since it was shown:\r\nEmp # is now "
                   "16\r\n\r\nNothing was saved. The boxes now show the employee as it "
                   "is: make your changes again."
            << QString();
        QTest::newRow("deleted meanwhile")
            << "DELETE FROM EMPLOYEES WHERE EmplID = '15'"
            << "txtPhone"
            << "555-0199"
            << record + " is no longer on file: another station deleted it. Nothing was saved."
            << QString();
    }
    void aSaveWritesOnlyWhatTheUserChanged() {
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Fixture<frmEmployees> f;
        f.plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name, Phone, SSN, HrsPerDay, Address, City, State, "
            "Zip) VALUES ('15', ?, '555-0101', NULL, 7.25, NULL, NULL, 'OH', NULL)",
            {kLongName});
        // Employee 15's SSN, address, city and zip are Null, which must show as empty boxes and
        // stay Null when untouched.
        frmEmployees* w = f.open();
        clickLine(w, "06");
        clickLine(w, "15");  // nothing of Dana Whitfield stays in the boxes
        QCOMPARE(w->txtAddress->text(), QString());
        QCOMPARE(w->txtName->text(), kLongName);
        press(w->cmdEdit);
        otherStationThenSave(f.plant, w, w->cmdSave);
        const QStringList now = f.plant.column(
            "SELECT quote(Name) || '|' || quote(Phone) || '|' || quote(SSN) || '|' || "
            "quote(HrsPerDay) || '|' || quote(Address) || '|' || quote(City) || '|' || "
            "quote(State) || '|' || quote(Zip) FROM EMPLOYEES WHERE EmplID = '15'");
        QCOMPARE(now, stored.isEmpty() ? QStringList() : QStringList{stored});
        // A conflict keeps the edit open in mode 1. A save or a deleted row ends in mode 0.
        const bool changedElsewhere = message.contains("was changed");
        QCOMPARE(w->gEditMode(), changedElsewhere ? 1 : 0);
        // After a deletion by another station the employee leaves the list and the boxes are
        // cleared.
        if (message.contains("no longer")) {
            QVERIFY(!listed(w->lstEmployee).join('|').contains(kLongName));
            QCOMPARE(w->txtName->text(), QString());
        }
    }

    // Another program holds the database at Save: the window says so, keeps the typing and the
    // edit, and the Save after the hold stores the phone alone.
    void aSaveWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        clickLine(w, "06");
        const QString name = w->txtName->text();
        const QStringList before = employee(f.plant, name);
        press(w->cmdEdit);
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtPhone, "555-0142",
                                         [w] { press(w->cmdSave); });
        // Field 2 of the pipe-joined line is the phone, after EmplID and Name. Only that field may
        // change.
        QStringList fields = before.value(0).split('|');
        fields[2] = "555-0142";
        QCOMPARE(employee(f.plant, name), QStringList{fields.join('|')});
        QCOMPARE(w->gEditMode(), 0);
    }

    void aNewEmployeeWhileTheDatabaseIsHeldIsStoredAfter() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        const int employees = f.plant.rowCount("EMPLOYEES");
        typeNew(w, "12", "Sean O'Neil");
        heldsave::saveWhileHeldThenAfter(f.plant.databaseFile(), w->txtPhone, "555-777-0101",
                                         [w] { press(w->cmdSave); });
        QCOMPARE(employee(f.plant, "Sean O'Neil"),
                 QStringList{"12|Sean O'Neil|555-777-0101|900-11-2233|7.5|5 \"The Mews\"|"
                             "Fairhaven|OH|45011"});
        // One more row than before the hold, so the save after the hold adds the employee once.
        QCOMPARE(f.plant.rowCount("EMPLOYEES"), employees + 1);
    }

    // Starts an edit of 07 and then deletes its row behind the window. Clicking 07 again reports
    // the deletion and ends the edit in mode 0.
    void aDeletedEmployeeClickedAgainDuringAnEditIsReported() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        clickLine(w, "07");
        w->cmdEdit->click();
        f.plant.exec("DELETE FROM EMPLOYEES WHERE EmplID = '07'");
        clickLine(w, "07");
        QCOMPARE(messages(), QStringList{"Employee Raj Patel (Emp # 07) is no longer on file: "
                                         "another station deleted it."});
        QCOMPARE(w->gEditMode(), 0);
        QVERIFY(!w->txtCode->isEnabled());
        // Whatever is typed next, a Save can no longer reach a row that is gone.
        w->txtCode->setText("07");
        w->txtName->setText("Raj Patel");
        w->cmdSave->click();
        // Still one message and no row 07, so the Save after the typing neither writes nor asks.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(f.plant.column("SELECT count(*) FROM EMPLOYEES WHERE EmplID = '07'"),
                 QStringList{"0"});
    }

    void deleteRemovesTheShownEmployeeNotANamesake() {
        Fixture<frmEmployees> f;
        // The doubled apostrophe is SQL quoting. The name matches employee 08's exactly, so the
        // two names are reported as alike when the window opens.
        f.plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('12', 'Ellen O''Hara')");
        frmEmployees* w = f.open();
        QCOMPARE(messages().size(), 1);  // the two names are alike to the station
        MessageBox::clearShown();
        w->cmdDelete->click();
        QCOMPARE(messages(), QStringList{kNothingShown});

        clickLine(w, "08");
        MessageBox::setNextAnswer(QMessageBox::No);
        w->cmdDelete->click();
        // Two rows named Ellen O'Hara remain after the No.
        QCOMPARE(employee(f.plant, "Ellen O'Hara").size(), 2);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->cmdDelete->click();
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Are you sure you want to Delete this Employee?"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Warning"));
        // Only row 08, the line clicked, is deleted, and its namesake 12 stays. The boxes clear
        // and the list is back to eight lines.
        QCOMPARE(f.plant.column("SELECT EmplID FROM EMPLOYEES WHERE Name = ?", {"Ellen O'Hara"}),
                 QStringList{"12"});
        QCOMPARE(w->txtName->text(), QString());
        QCOMPARE(w->lstEmployee->count(), 8);

        f.station.RefreshEmpl();
        const int index = f.station.cboEmpl->findText("Ellen O'Hara");
        // The station now maps the name to the remaining code 12.
        QCOMPARE(f.station.service().employees().at(index).code, QStringLiteral("12"));
    }

    // A Delete refused as busy leaves the employee shown and the list whole.
    void aDeleteWhileTheDatabaseIsHeldKeepsTheWindow() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        clickLine(w, "06");
        const int employees = f.plant.rowCount("EMPLOYEES");
        heldsave::deleteWhileHeldLeavesTheWindow(f.plant.databaseFile(), w,
                                                 [w] { press(w->cmdDelete); });
        // After the Delete that met the held database, the row count is unchanged.
        QCOMPARE(f.plant.rowCount("EMPLOYEES"), employees);
    }

    // A Yes given to the window closed while it asked deletes nothing.
    void closingTheWindowWhileItAsksDeletesNothing() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        clickLine(w, "06");
        const int employees = f.plant.rowCount("EMPLOYEES");
        // closedWhileAsking closes the window while the Delete question is up, and the row count
        // is unchanged.
        QVERIFY(closedWhileAsking(w, [w] { press(w->cmdDelete); }));
        QCOMPARE(f.plant.rowCount("EMPLOYEES"), employees);
    }

    // Save with neither New nor Edit pressed shows nothing, writes nothing and leaves the boxes
    // disabled.
    void saveWithoutNewOrEditWritesNothing() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        clickLine(w, "07");
        const QStringList before = f.plant.column("SELECT * FROM EMPLOYEES");
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(f.plant.column("SELECT * FROM EMPLOYEES"), before);
        QVERIFY(!w->txtName->isEnabled());
    }

    void eachWindowKeepsItsOwnMode() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        QCOMPARE(w->gEditMode(), 0);
        // Edit with no employee shown is refused, and the mode stays 0.
        w->cmdEdit->click();
        QCOMPARE(messages(), QStringList{"You Must Have An Employee Displayed Before Editing!"});
        QCOMPARE(w->gEditMode(), 0);
    }

    void exitResumesBothTimersTheCloseBoxOnlyTheClock() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        f.station.Timer1->setEnabled(false);
        f.station.Timer2->setEnabled(false);
        // Command1 starts both station timers again.
        w->Command1->click();
        QVERIFY(f.station.Timer1->isEnabled());
        QVERIFY(f.station.Timer2->isEnabled());

        w = ui::showWindow<frmEmployees>();
        f.station.Timer1->setEnabled(false);
        f.station.Timer2->setEnabled(false);
        // The close box starts only Timer1 again and leaves Timer2 stopped.
        w->close();
        QVERIFY(f.station.Timer1->isEnabled());
        QVERIFY(!f.station.Timer2->isEnabled());
    }

    // A control character pasted into a name is not stored; a name is counted by characters.
    void controlCharactersAreNotStored() {
        Fixture<frmEmployees> f;
        frmEmployees* w = f.open();
        typeNew(w, "12", "");
        pasteInto(w->txtName, QStringLiteral("Nul") + QChar(0) + "Name");
        // typeNew filled the address, so the box is cleared before the paste.
        w->txtAddress->clear();
        pasteInto(w->txtAddress, QString(254, 'x') + QStringLiteral("\U0001F600"));
        w->cmdSave->click();
        QCOMPARE(messages(), QStringList());
        // "NulName" is 7 characters once the NUL is gone. 254 x's and the emoji count as 255
        // characters, within the address limit, though they take 256 UTF-16 units.
        QCOMPARE(f.plant.column("SELECT length(Name) || '|' || length(Address) FROM EMPLOYEES "
                                "WHERE EmplID = '12'"),
                 QStringList{"7|255"});
    }
};

QTEST_MAIN(TestFrmEmployees)
#include "test_frm_employees.moc"
