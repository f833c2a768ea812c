#include <QTest>

#include "orders/job_data.h"
#include "test_plant.h"

using namespace jobdata;

class TestJobData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusesWhatCannotBeStored_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("start time") << int(StartTime) << "07:45" << false;
        QTest::newRow("hour 25") << int(StartTime) << "25:99" << true;
        QTest::newRow("minute 60") << int(EndTime) << "12:60" << true;
        QTest::newRow("half typed") << int(EndTime) << "12:3" << true;
        QTest::newRow("cleared") << int(StartTime) << ":" << true;
        QTest::newRow("elapsed past a day") << int(Elapsed) << "26:15" << false;
        QTest::newRow("elapsed minutes") << int(Elapsed) << "01:75" << true;
        QTest::newRow("employee") << int(EmplId) << "07" << false;
        QTest::newRow("unknown employee") << int(EmplId) << "77" << true;
        QTest::newRow("date") << int(Date) << "12/1/2026" << false;
        QTest::newRow("no such day") << int(Date) << "02/30/2026" << true;
        QTest::newRow("the German short form") << int(Date) << "05.11.2026" << true;
        QTest::newRow("quantity") << int(Qty) << "250" << false;
        QTest::newRow("empty quantity") << int(Qty) << "" << false;
        QTest::newRow("quantity too big") << int(Qty) << "99999" << true;
        QTest::newRow("material letters") << int(Matl) << "3NCR" << true;
        QTest::newRow("op code as typed") << int(OpCode) << "xx" << false;
    }
    void refusesWhatCannotBeStored() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        const QString why = refusal(db, {{Field(field), text}});
        QCOMPARE(!why.isEmpty(), refused);
        if (refused) QVERIFY(why.endsWith("The activity row was left unchanged."));
    }

    void writesOnlyTheChangedColumns() {
        TestPlant plant(true);
        plant.exec(
            "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, "
            "OPCODE, QTY, MATLCODE) VALUES ('2026-12-01', '03', '07:45:10', '07:45', '07:45', "
            "'00:00', '00012344', '30010', 0, 0)");
        Database db = Database::open(plant.databaseFile());
        const auto rows = activityRows(db, "00012344");
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->first().value[Date], QStringLiteral("12/01/2026"));
        QCOMPARE(writeActivity(db, rows->first(),
                               {{Date, "12/2/2026"}, {Qty, " 12"}, {Matl, ""}, {EmplId, "07"}})
                     .status,
                 RowEdit::Status::Written);
        QCOMPARE(plant.column("SELECT DATE || '|' || EMPLID || '|' || LOGINTIME || '|' || "
                              "SLOGINTIME || '|' || QTY || '|' || typeof(MATLCODE) FROM MODA"),
                 QStringList{"2026-12-02|07|07:45:10|07:45|12|null"});
        QCOMPARE(*activityCount(db, "00012344"), 1);
        QCOMPARE(*activityCount(db, "00099999"), 0);
    }

    void jobsInTheTablesOrderWithShortDates() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        // The browser's way: the row ids, then each job's header as it is shown.
        const auto rowIds = jobRows(db);
        QCOMPARE(rowIds->size(), plant.rowCount("JOBLOG"));
        QList<JobHeader> jobs;
        for (qint64 rowId : *rowIds) jobs << *jobHeader(db, rowId);
        const JobHeader& first = jobs.first();
        QCOMPARE(first.job, QStringLiteral("00012340"));
        QCOMPARE(first.startDate, QStringLiteral("11/02/2026"));
        QCOMPARE(first.cost, QStringLiteral("185"));
        QCOMPARE(first.qty, QStringLiteral("2000"));
        const auto noProof = std::find_if(jobs.begin(), jobs.end(),
                                          [](const JobHeader& j) { return j.job == "00012351"; });
        QCOMPARE(noProof->proofDate, QString());
        QCOMPARE(stockLine(plant.databaseFile(), "1404"),
                 QStringLiteral("1404 - 14pt C2S Cover White"));
        QCOMPARE(stockLine(plant.databaseFile(), "9999"), QStringLiteral("9999"));
    }
};

QTEST_MAIN(TestJobData)
#include "test_job_data.moc"
