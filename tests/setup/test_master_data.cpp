/*
 * Checks the master-data rules with QtTest data-driven cases: each _data slot builds a table of
 * rows, and its paired slot fetches the columns and compares one helper's result for each row. The
 * database cases start a TestPlant and seed its tables with raw SQL. They then open the plant's
 * database file, call the helpers, and read the tables back with plant.column to see what was
 * kept. The default-operation and break-code cases also confirm that a refused or conflicting
 * write leaves the earlier rows as they were.
 */
#include <QTest>

#include "setup/master/master_data.h"
#include "test_plant.h"

using namespace master;

class TestMasterData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs the typed text with the expected verdict and the stored code. A single digit
    // is stored with a leading zero, so "5" stores "05", while "1" and "0" are refused. "050"
    // gives TooLong but "100" gives Unidentified, so the verdict depends on more than the length.
    void employeeCodes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one digit gets a zero") << "5" << int(EmployeeCode::Accepted) << "05";
        QTest::newRow("two digits") << "05" << int(EmployeeCode::Accepted) << "05";
        QTest::newRow("highest") << "99" << int(EmployeeCode::Accepted) << "99";
        QTest::newRow("one is no code") << "1" << int(EmployeeCode::Unidentified) << "";
        QTest::newRow("zero") << "0" << int(EmployeeCode::Unidentified) << "";
        QTest::newRow("empty") << "" << int(EmployeeCode::Unidentified) << "";
        QTest::newRow("above 99") << "100" << int(EmployeeCode::Unidentified) << "";
        QTest::newRow("three characters") << "050" << int(EmployeeCode::TooLong) << "";
        QTest::newRow("letter after the number") << "5a" << int(EmployeeCode::Unidentified) << "";
        QTest::newRow("blank before the number") << " 5" << int(EmployeeCode::Unidentified) << "";
    }
    void employeeCodes() {
        QFETCH(QString, typed);
        // The verdict column holds the enum cast to int, so the result is cast the same way before
        // it is compared.
        const EmployeeCode code = checkEmployeeCode(typed);
        QFETCH(int, verdict);
        QCOMPARE(int(code.verdict), verdict);
        QFETCH(QString, stored);
        QCOMPARE(code.code, stored);
    }

    // One text is run through three helpers. An operation number needs three digits and refuses
    // "000". Padding left-fills to three characters with zeros without checking the content, so
    // "7" gives "007" and "ab" gives "0ab", and longer text is left as it is. Of these rows, only
    // "05" is a department id.
    void operationAndDepartmentCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("operationNumber");
        QTest::addColumn<QString>("padded");
        QTest::addColumn<bool>("departmentId");
        QTest::newRow("001") << "001" << true << "001" << false;
        QTest::newRow("999") << "999" << true << "999" << false;
        QTest::newRow("000") << "000" << false << "000" << false;
        QTest::newRow("7") << "7" << false << "007" << false;
        QTest::newRow("05") << "05" << false << "005" << true;
        QTest::newRow("1234") << "1234" << false << "1234" << false;
        QTest::newRow("letters") << "ab" << false << "0ab" << false;
    }
    void operationAndDepartmentCodes() {
        QFETCH(QString, text);
        QFETCH(bool, operationNumber);
        QCOMPARE(isOperationNumber(text), operationNumber);
        QFETCH(QString, padded);
        QCOMPARE(paddedOperationNumber(text), padded);
        QFETCH(bool, departmentId);
        QCOMPARE(isDepartmentId(text), departmentId);
    }

    // Null, empty, a leading blank or '!', and a lone double quote are not listed. A double quote
    // followed by more text is listed, as are values starting with '#' or a digit.
    void listedValuesStartAboveTheDoubleQuote_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("listed");
        QTest::newRow("Null") << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("blank first") << QVariant(" Press") << false;
        QTest::newRow("exclamation") << QVariant("!Press") << false;
        QTest::newRow("double quote alone") << QVariant("\"") << false;
        QTest::newRow("double quote and more") << QVariant("\"A\"") << true;
        QTest::newRow("hash") << QVariant("#1") << true;
        QTest::newRow("digits") << QVariant("01") << true;
    }
    void listedValuesStartAboveTheDoubleQuote() {
        QFETCH(QVariant, value);
        QFETCH(bool, listed);
        QCOMPARE(listable(value), listed);
    }

    // Each field is padded or cut to a fixed width so the later columns line up. In the "cut" row,
    // the 29-character name keeps its first 25 characters, the 15-character phone keeps 14, and
    // the 12-character SSN keeps 11.
    void employeeLineHasFixedColumns_data() {
        QTest::addColumn<QStringList>("fields");  // code, name, phone, SSN, hours
        QTest::addColumn<QString>("line");
        QTest::newRow("padded") << QStringList(
                                       {"08", "Ellen O'Hara", "555-284-3368", "900-64-2908", "7.5"})
                                << "08 Ellen O'Hara              555-284-3368   900-64-2908   7.5";
        QTest::newRow("quarter hours whole")
            << QStringList({"09", "Kevin Marsh", "", "", "7.25"})
            << "09 Kevin Marsh                                            7.25";
        QTest::newRow("cut") << QStringList({"12", "Bartholomew Featherstonehaugh",
                                             "555-000-0000-99", "900-00-00001", "8"})
                             << "12 Bartholomew Featherstoneh 555-000-0000-9 900-00-0000   8 ";
    }
    void employeeLineHasFixedColumns() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        Employee e;
        e.code = fields[0];
        e.name = fields[1];
        e.phone = fields[2];
        e.ssn = fields[3];
        e.hours = fields[4];
        QCOMPARE(employeeLine(e), line);
    }

    // The departments are inserted out of order, but both listings come back sorted by id.
    // IdOrName keeps all five rows. NameOnly drops 07 (NULL name), 08 (name starting with a blank)
    // and 09 (empty name).
    void departmentIdsAreSortedAndListedByTheirRule() {
        TestPlant plant;
        plant.exec(
            "INSERT INTO DEPTS (DeptID, Dept, CostPerHour) VALUES "
            "('05', 'Maintenance', '45.50'), ('01', 'Prepress', 58), "
            "('07', NULL, NULL), ('08', ' Spare', NULL), ('09', '', NULL)");
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(departmentIds(db, DepartmentListing::IdOrName),
                 QStringList({"01", "05", "07", "08", "09"}));
        QCOMPARE(departmentIds(db, DepartmentListing::NameOnly), QStringList({"01", "05"}));
        const auto maintenance = findDepartment(db, "05");
        QVERIFY(maintenance);
        // The stored '45.50' is read back without its trailing zero.
        QCOMPARE(maintenance->cost, QStringLiteral("45.5"));
        QCOMPARE(maintenance->hours, QString());
    }

    // The default set for "06" gives each operation an Opn of 001, 002, and so on, an OpCode of
    // department plus Opn, an empty description and a Percent of 100.
    void defaultOperationsComeWholeOrNotAtAll() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!addDefaultOperations(db, "06").isError());
        QCOMPARE(plant
                     .column("SELECT Opn || '|' || DeptID || '|' || OpCode || '|' || \"Desc\" "
                             "|| '|' || Percent FROM OPN ORDER BY rowid")
                     .mid(0, 2),
                 QStringList({"001|06|06001||100", "002|06|06002||100"}));
        // max(OpCode) is "06014" and count(*) is 14, and they join to "0601414", so the set holds
        // fourteen operations, 06001 to 06014.
        QCOMPARE(plant.column("SELECT max(OpCode) || count(*) FROM OPN"), QStringList{"0601414"});

        // A code already taken stops the set before anything of it is kept.
        plant.exec("INSERT INTO OPN (Opn, DeptID, OpCode) VALUES ('009', NULL, '07009')");
        // The clash with 07009 is reported as a constraint error. The count that follows is 1,
        // only the row inserted by hand, so none of the 07 set was kept.
        QCOMPARE(addDefaultOperations(db, "07").number, kDbConstraintError);
        QCOMPARE(plant.column("SELECT count(*) FROM OPN WHERE OpCode LIKE '07%'"),
                 QStringList{"1"});
        // A one-character department id is refused as well.
        QVERIFY(addDefaultOperations(db, "7").isError());
    }

    // Only rows with recnum 1 to 5 are break codes: the row with recnum 6 is skipped, and the
    // codes come back in recnum order although they were inserted in reverse.
    void breakCodesReadAndStoreRecnumOneToFive() {
        TestPlant plant;
        plant.exec(
            "INSERT INTO CONCUR (recnum, OpCode) VALUES (6, '99999'), (5, '09005'), "
            "(4, '09004'), (3, '09003'), (2, '09002'), (1, '09001')");
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(*breakCodes(db), QStringList({"09001", "09002", "09003", "09004", "09005"}));

        // The rows are read first and passed back with the new codes, so the store can compare
        // against what was shown.
        const QList<BreakCodeRow> shown = *breakCodeRows(db);
        QCOMPARE(storeBreakCodes(db, shown, {"01001", "01002", "01003", "01004", "01005"})
                     .outcome.status,
                 RowEdit::Status::Written);
        // Codes are written by recnum, and the row with recnum 6 keeps 99999.
        QCOMPARE(plant.column("SELECT OpCode FROM CONCUR ORDER BY recnum"),
                 QStringList({"01001", "01002", "01003", "01004", "01005", "99999"}));
        // A code the table refuses leaves all five as they were.
        const QList<BreakCodeRow> stored = *breakCodeRows(db);
        // The third code has six characters, and the table refuses it.
        const BreakCodesSaved refused =
            storeBreakCodes(db, stored, {"02001", "02002", "020003", "02004", "02005"});
        QCOMPARE(refused.outcome.status, RowEdit::Status::Failed);
        // recnum names the row that was refused. Recnum 1 still holding 01001 shows the first two
        // writes were not kept either.
        QCOMPARE(refused.recnum, 3);
        QCOMPARE(plant.column("SELECT OpCode FROM CONCUR WHERE recnum = 1"), QStringList{"01001"});
    }

    // A bare plant has no break-code rows: the codes typed are added, but a row another
    // station added meanwhile with another code is told, and nothing is added.
    void breakCodesAbsentWhenReadAreAdded() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        // The rows are read before the other station's insert, so this list is empty.
        const QList<BreakCodeRow> bare = *breakCodeRows(db);
        plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (2, '07002')");
        // The code typed for recnum 2 differs from the row added meanwhile, so the store reports
        // ChangedElsewhere at recnum 2, and recnum 1 is not added either.
        const BreakCodesSaved refused = storeBreakCodes(db, bare, {"07001", "07003", "", "", ""});
        QCOMPARE(refused.outcome.status, RowEdit::Status::ChangedElsewhere);
        QCOMPARE(refused.recnum, 2);
        QCOMPARE(plant.column("SELECT recnum || OpCode FROM CONCUR"), QStringList{"207002"});
        // After rereading, the same code at recnum 2 matches, so only recnum 1 is added. The empty
        // codes add no rows.
        QCOMPARE(
            storeBreakCodes(db, *breakCodeRows(db), {"07001", "07002", "", "", ""}).outcome.status,
            RowEdit::Status::Written);
        QCOMPARE(plant.column("SELECT recnum || OpCode FROM CONCUR ORDER BY recnum"),
                 QStringList({"107001", "207002"}));
    }
};

QTEST_MAIN(TestMasterData)
#include "test_master_data.moc"
