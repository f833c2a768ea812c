#include <QTest>

#include "station/posting/posting_rows.h"
#include "test_plant.h"

namespace {

const QString kLine = "00012345 Press Crew    Press Roo, Fold 11x1 14:05:09     03004";
const QDateTime kAt({2026, 3, 31}, {23, 59, 59});

QString row(const TestPlant& plant, const QString& table) {
    const QString columns = table == "JOB" ? "Job||'|'||Date||'|'||Emplid||'|'||LogInTime||'|'||"
                                             "Logouttime||'|'||Elapsed||'|'||Code||'|'||"
                                             "ifnull(OrderBy,'null')"
                                           : "DATE||'|'||EMPLID||'|'||LOGINTIME||'|'||LOGOUTTIME||'"
                                             "|'||SLOGINTIME||'|'||SLOGOUTTIME||'|'||"
                                             "ELAPSED||'|'||JOB||'|'||OPCODE||'|'||TERM||'|'||"
                                             "printf('%.8f',TIMESTAMP)||'|'||QTY||'|'||"
                                             "MATLCODE";
    return plant.column("SELECT " + columns + " FROM " + table + " ORDER BY rowid").join('\n');
}

}  // namespace

class TestPostingRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oleAutomationDate() {
        QCOMPARE(postingrows::oleAutomationDate({{1899, 12, 30}, {0, 0}}), 0.0);
        QCOMPARE(postingrows::oleAutomationDate({{1900, 1, 1}, {18, 0}}), 2.75);
        QVERIFY(qAbs(postingrows::oleAutomationDate(kAt) - 46112.99998842592) < 1e-9);
    }

    void postHalWritesBothRows() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        DbError error;
        const auto ids = postingrows::PostHal(db, postingrows::valuesFor(kLine, kAt, "02"), error);
        QVERIFY2(ids, qPrintable(error.text));
        QCOMPARE(row(plant, "JOB"), "00012345|2026-03-31|02|14:05:00|14:05:00|00:00|03004|null");
        QCOMPARE(row(plant, "MODA"),
                 "2026-03-31|02|23:59:59|14:05:00|14:05|14:05|00:00|00012345|03004|0|46112."
                 "99998843|0|0");
        QVERIFY(postingrows::removeRows(db, *ids));
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"0"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"0"});
    }

    // The two rows of a posting are one unit: a refused MODA row takes the JOB row with it.
    void postHalWritesNeitherRowOnFailure_data() {
        QTest::addColumn<QString>("sabotage");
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
        QVERIFY(!postingrows::PostHal(db, postingrows::valuesFor(kLine, kAt, "02"), error));
        QVERIFY(error.text.contains("refused"));
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"0"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"0"});
    }

    void valuesAreStoredAsGiven() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        postingrows::Values values = postingrows::valuesFor(kLine, kAt, "0'");
        values.job = "1\"2');--";
        values.opCode = "0\x01\t4";
        DbError error;
        QVERIFY2(postingrows::PostHal(db, values, error), qPrintable(error.text));
        QCOMPARE(plant.column("SELECT Job || Emplid || Code FROM JOB"),
                 QStringList{values.job + "0'" + values.opCode});
        QCOMPARE(plant.column("SELECT count(*) FROM EMPLOYEES"), QStringList{"8"});
    }

    // Which jobs a posting may go to, and a database that cannot say kept apart from a "no".
    void whichJobsTakePostings_data() {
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
        QTest::newRow("a database that cannot be read") << "unread"
                                                        << "failed";
    }
    void whichJobsTakePostings() {
        QFETCH(QString, job);
        QFETCH(QString, answer);
        TestPlant plant(true);
        if (job == "open" || job == "closed")
            job = plant
                      .column(QStringLiteral("SELECT Job FROM JOBLOG WHERE Status %1 0 LIMIT 1")
                                  .arg(job == "open" ? "=" : "<>"))
                      .value(0);
        QVERIFY(!job.isEmpty());
        Database db =
            Database::open(job == "unread" ? plant.file("missing.dud") : plant.databaseFile());
        const auto takes = postingrows::jobTakesPostings(db, job);
        const QString got = takes.failed() ? "failed" : takes.none() ? "none" : "found";
        QCOMPARE(got, answer);
    }

    void employeeOfThePosting_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QString>("employee");
        QTest::newRow("scanned code") << "11"
                                      << "Crew Member A"
                                      << "11";
        QTest::newRow("namesake's code") << "12"
                                         << "Crew Member A"
                                         << "12";
        QTest::newRow("code of another name") << "02"
                                              << "Crew Member A"
                                              << "11";
        QTest::newRow("no code") << ""
                                 << "Maintenance C"
                                 << "03";
        QTest::newRow("blank 13th character") << ""
                                              << "Second Shift "
                                              << "13";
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
        plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('11', 'Crew Member Alpha'), "
            "('12', 'Crew Member Alpine'), ('13', 'Second Shift Lead')");
        Database db = Database::open(plant.databaseFile());
        QCOMPARE(postingrows::employeeId(db, code, nameField), std::optional<QString>(employee));
    }
};

QTEST_MAIN(TestPostingRows)
#include "test_posting_rows.moc"
