/*
 * Tests the layer that turns a posting line into database rows, against the demo plant database
 * that TestPlant builds. It covers the OLE Automation date conversion, writing a posting's JOB and
 * MODA rows as one unit and removing them again, values stored byte for byte, which jobs take
 * postings, how the employee is found from a code and a name field, and how a late posting
 * reorders its job's later rows. Each test opens its own Database on the plant's file. Each test
 * reads results back as text through plant.column, so one comparison checks a whole row or order.
 */
#include <QRegularExpression>
#include <QTest>

#include "station/posting/posting_line.h"
#include "station/posting/posting_rows.h"
#include "test_plant.h"

namespace {

// The posting clock in the line is 14:05:09, but the rows store it to the minute as 14:05:00. The
// date, and MODA's LOGINTIME, come from kAt instead.
const QString kLine = "00012345 Press Crew    Press Roo, Fold 11x1 14:05:09     03004";
// The last second of a day, so a wrong day count or fraction shows: 46112 days after 1899-12-30
// plus 86399/86400 gives 46112.99998842592.
const QDateTime kAt({2026, 3, 31}, {23, 59, 59});

// Columns are joined with '|' so one string shows a whole row. ifnull is needed because a NULL
// OrderBy would make the whole SQLite concatenation NULL. printf fixes TIMESTAMP at 8 decimals so
// the real compares as text.
QString row(const TestPlant& plant, const QString& table) {
    const QString columns = table == "JOB" ? "Job||'|'||Date||'|'||Emplid||'|'||LogInTime||'|'||"
                                             "Logouttime||'|'||Elapsed||'|'||Code||'|'||"
                                             "ifnull(OrderBy,'null')"
                                           : "DATE||'|'||EMPLID||'|'||LOGINTIME||'|'||LOGOUTTIME||'"
                                             "|'||SLOGINTIME||'|'||SLOGOUTTIME||'|'||"
                                             "ELAPSED||'|'||JOB||'|'||OPCODE||'|'||TERM||'|'||"
                                             "printf('%.8f',TIMESTAMP)||'|'||QTY||'|'||"
                                             "MATLCODE";
    // Rows come back in rowid order, one per line, so the comparison also checks the order the
    // rows were written in.
    return plant.column("SELECT " + columns + " FROM " + table + " ORDER BY rowid").join('\n');
}

// Both rows in a transaction of their own, as the posting writes them; nullopt when either fails.
std::optional<postingrows::RowIds> postBoth(Database& db, const postingrows::Values& values,
                                            DbError& error) {
    // The rows are posted only if the transaction began. commit is attempted only when PostHal
    // returned ids. Otherwise the Transaction's destructor is left to undo any row already
    // written.
    Transaction transaction(db);
    const auto rows = transaction.isActive() ? postingrows::PostHal(db, values) : std::nullopt;
    error = db.error();  // before the rollback replaces it
    return rows && transaction.commit() ? rows : std::nullopt;
}

}  // namespace

class TestPostingRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Day 0 is 1899-12-30 at midnight. 1900-01-01 18:00 is two days later plus 18/24, which is
    // 2.75.
    void oleAutomationDate() {
        QCOMPARE(postingrows::oleAutomationDate({{1899, 12, 30}, {0, 0}}), 0.0);
        QCOMPARE(postingrows::oleAutomationDate({{1900, 1, 1}, {18, 0}}), 2.75);
        QVERIFY(qAbs(postingrows::oleAutomationDate(kAt) - 46112.99998842592) < 1e-9);
    }

    void postHalWritesBothRows() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        DbError error;
        const auto ids = postBoth(db, postingrows::valuesFor(kLine, kAt, "02"), error);
        QVERIFY2(ids, qPrintable(error.text));
        // Logouttime repeats LogInTime with Elapsed 00:00, and OrderBy stays NULL. In the MODA
        // row, LOGINTIME is kAt's 23:59:59 while LOGOUTTIME and the S-times are the line's 14:05.
        QCOMPARE(row(plant, "JOB"), "00012345|2026-03-31|02|14:05:00|14:05:00|00:00|03004|null");
        QCOMPARE(row(plant, "MODA"),
                 "2026-03-31|02|23:59:59|14:05:00|14:05|14:05|00:00|00012345|03004|0|46112."
                 "99998843|0|0");
        // removeRows takes the ids PostHal returned and deletes both rows, leaving both tables
        // empty.
        QVERIFY(postingrows::removeRows(db, *ids));
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"0"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"0"});
    }

    // The two rows of a posting are one unit: a refused MODA row takes the JOB row with it.
    void postHalWritesNeitherRowOnFailure_data() {
        QTest::addColumn<QString>("sabotage");
        // A trigger that aborts the insert, once on each table. Whichever row is refused, neither
        // row may remain, and the trigger's text must reach the caller's error.
        QTest::newRow("MODA refused") << "CREATE TRIGGER refuse BEFORE INSERT ON MODA BEGIN "
                                         "SELECT RAISE(ABORT, 'refused'); END";
        QTest::newRow("JOB refused") << "CREATE TRIGGER refuse BEFORE INSERT ON JOB BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END";
    }
    void postHalWritesNeitherRowOnFailure() {
        QFETCH(QString, sabotage);
        TestPlant plant(true);
        plant.exec(sabotage);
        Database db = Database::open(plant.databaseFile());
        DbError error;
        QVERIFY(!postBoth(db, postingrows::valuesFor(kLine, kAt, "02"), error));
        QVERIFY(error.text.contains("refused"));
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"0"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"0"});
    }

    // The employee code, job and op code carry quotes, an SQL comment, a tab and a control
    // character. They must come back exactly.
    void valuesAreStoredAsGiven() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        postingrows::Values values = postingrows::valuesFor(kLine, kAt, "0'");
        values.job = "1\"2');--";
        values.opCode = "0\x01\t4";
        DbError error;
        QVERIFY2(postBoth(db, values, error), qPrintable(error.text));
        QCOMPARE(plant.column("SELECT Job || Emplid || Code FROM JOB"),
                 QStringList{values.job + "0'" + values.opCode});
        // EMPLOYEES still holding its 8 demo rows shows that none of the text ran as SQL.
        QCOMPARE(plant.column("SELECT count(*) FROM EMPLOYEES"), QStringList{"8"});
    }

    // Which jobs a posting may go to, and a database that cannot say kept apart from a "no".
    void whichJobsTakePostings_data() {
        // "open" and "closed" are replaced below by a real job from JOBLOG; "unread" stands for a
        // database file that does not exist.
        QTest::addColumn<QString>("job");  // "open" and "closed": one of the demo plant's
        QTest::addColumn<QString>("answer");
        QTest::newRow("an open job") << "open"
                                     << "found";
        QTest::newRow("a closed job") << "closed"
                                      << "none";
        QTest::newRow("no such job") << "00999999"
                                     << "none";
        QTest::newRow("the reserved job") << "00099999"
                                          << "found";
        QTest::newRow("the shift-information job") << "00009005"
                                                   << "found";
        // A database that cannot be read must answer failed, never none, so a fault is not taken
        // for a closed job.
        QTest::newRow("a database that cannot be read") << "unread"
                                                        << "failed";
    }
    void whichJobsTakePostings() {
        QFETCH(QString, job);
        QFETCH(QString, answer);
        TestPlant plant(true);
        // Status 0 marks an open job in JOBLOG; any other value is taken as closed.
        if (job == "open" || job == "closed")
            job = plant
                      .column(QStringLiteral("SELECT Job FROM JOBLOG WHERE Status %1 0 LIMIT 1")
                                  .arg(job == "open" ? "=" : "<>"))
                      .value(0);
        // This guards against a demo plant without such a job, which would otherwise leave an
        // empty job to test.
        QVERIFY(!job.isEmpty());
        Database db =
            Database::open(job == "unread" ? plant.file("missing.dud") : plant.databaseFile());
        const auto takes = postingrows::jobTakesPostings(db, job);
        // The three-way result is mapped to a word so the table can name the expected answer.
        const QString got = takes.failed() ? "failed" : takes.none() ? "none" : "found";
        QCOMPARE(got, answer);
    }

    void employeeOfThePosting_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QString>("employee");
        // Names 11 and 12 share the 13-character name field "Crew Member A". The scanned code
        // chooses between them when it belongs to one of the two.
        QTest::newRow("scanned code") << "11"
                                      << "Crew Member A"
                                      << "11";
        QTest::newRow("namesake's code") << "12"
                                         << "Crew Member A"
                                         << "12";
        // The code 02 belongs to a name that does not fit the field, and the expected employee is
        // 11.
        QTest::newRow("code of another name") << "02"
                                              << "Crew Member A"
                                              << "11";
        QTest::newRow("no code") << ""
                                 << "Maintenance C"
                                 << "03";
        // The field's blank 13th character must match the space in "Second Shift Lead".
        QTest::newRow("blank 13th character") << ""
                                              << "Second Shift "
                                              << "13";
        // A match that fails, or no employee at all, is expected as an engaged empty string, not
        // nullopt.
        QTest::newRow("case counts") << ""
                                     << "press crew   "
                                     << "";
        QTest::newRow("nobody") << "77"
                                << "Nobody       "
                                << "";
    }
    void employeeOfThePosting() {
        QFETCH(QString, code);
        QFETCH(QString, nameField);
        QFETCH(QString, employee);
        TestPlant plant(true);
        // Three employees are added whose names begin alike, so the name field alone can be
        // ambiguous.
        plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('11', 'Crew Member Alpha'), "
            "('12', 'Crew Member Alpine'), ('13', 'Second Shift Lead')");
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(postingrows::employeeId(db, code, nameField), std::optional<QString>(employee));
    }

    // A posting recorded after later postings of its job moves them after its own row, in their
    // order; earlier rows, other jobs' rows and stock rows stay where they are, and the job's
    // location is its latest posting.
    void latePostingMovesTheLaterRowsAfterIt_data() {
        QTest::addColumn<QString>("lateAt");
        QTest::addColumn<QStringList>("order");  // the job's rows as stored: time and code
        QTest::newRow("before every row")
            << "08:30:00" << QStringList{"stock",       "08:30 09999", "09:00 03001", "10:00 03002",
                                         "11:00 03003", "11:00 03004", "12:00 03005"};
        QTest::newRow("between rows")
            << "10:30:00" << QStringList{"09:00 03001", "10:00 03002", "stock",      "10:30 09999",
                                         "11:00 03003", "11:00 03004", "12:00 03005"};
        QTest::newRow("within a minute of rows")
            << "11:00:30" << QStringList{"09:00 03001", "10:00 03002", "stock",      "11:00 03003",
                                         "11:00 09999", "11:00 03004", "12:00 03005"};
        QTest::newRow("within the last row's minute")
            << "12:00:20" << QStringList{"09:00 03001", "10:00 03002", "stock",      "11:00 03003",
                                         "11:00 03004", "12:00 09999", "12:00 03005"};
        QTest::newRow("after every row")
            << "12:30:00" << QStringList{"09:00 03001", "10:00 03002", "stock",      "11:00 03003",
                                         "11:00 03004", "12:00 03005", "12:30 09999"};
    }
    void latePostingMovesTheLaterRowsAfterIt() {
        QFETCH(QString, lateAt);
        QFETCH(QStringList, order);
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        // Each posting builds its line as the station would, then posts both rows and reorders
        // them in one transaction. A failed QVERIFY returns from this lambda only, though QTest
        // still records the failure.
        const auto post = [&](const QString& job, const QString& time, const QString& code) {
            const QDateTime at(kAt.date(), QTime::fromString(time));
            const QString line =
                PostingLine::build({job, "Press Crew", "Bindery", "Stitching", at.time(), code});
            const postingrows::Values values = postingrows::valuesFor(line, at, "02");
            Transaction transaction(db);
            const auto ids = postingrows::PostHal(db, values);
            QVERIFY(ids && postingrows::keepLaterRowsLast(db, values, ids->job));
            QVERIFY(transaction.commit());
        };
        const QString job = "00012345";
        const QString other = "00012346";
        post(job, "09:00:00", "03001");
        post(other, "09:30:00", "02001");
        post(job, "10:00:00", "03002");
        // A stock row with OrderBy 1 is written directly at 10:05. It is never moved, so rows
        // moved after the late posting end up after it.
        plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code, OrderBy) "
            "VALUES (?, '2026-03-31', '02', '10:05:00', '10:05:00', 'PAPER', 1)",
            {job});
        post(job, "11:00:00", "03003");
        post(other, "11:00:10", "02002");
        // This is stored as 11:00 like the 11:00:00 posting. The "within a minute" rows expect the
        // two to be told apart, so the order follows more than the shown minute.
        post(job, "11:00:50", "03004");
        post(job, "12:00:40", "03005");
        const QString otherRows = "SELECT rowid || Code FROM JOB WHERE Job = ? ORDER BY rowid";
        // Rowids are part of the text, so a row of the other job that was deleted and re-inserted
        // would show up as a difference.
        const QStringList otherBefore = plant.column(otherRows, {other});
        post(job, lateAt, "09999");
        // The query shows only the minute of LogInTime. Stock rows are shown as "stock", whatever
        // their time.
        QCOMPARE(plant.column("SELECT CASE WHEN OrderBy = 1 THEN 'stock' ELSE substr(LogInTime, "
                              "1, 5) || ' ' || Code END FROM JOB WHERE Job = ? ORDER BY rowid",
                              {job}),
                 order);
        QCOMPARE(plant.column(otherRows, {other}), otherBefore);
        // The regex strips everything up to the last space, leaving the code of the last row in
        // time order. With lateAt 08:30 that is 03005, although 09999 was posted last.
        QCOMPARE(plant.column("SELECT Code FROM JOBLOCATION WHERE Job = ?", {job}),
                 QStringList{order.last()}.replaceInStrings(QRegularExpression(".* "), ""));
        // MODA has eight rows: seven postings before the late one, plus the late one. The stock
        // row exists only in JOB.
        QCOMPARE(plant.rowCount("MODA"), 8);
    }
};

QTEST_MAIN(TestPostingRows)
#include "test_posting_rows.moc"
