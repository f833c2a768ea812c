/*
 * Tests the jobdata functions on a TestPlant database: field checks, writing to MODA activity
 * rows, and listing job headers. refusal checks typed changes and returns an empty text when they
 * can be stored; otherwise it returns a reason. writeActivity applies a list of field changes to a
 * row read by activityRows and rewrites its TIMESTAMP reading. Readings are OLE Automation dates,
 * and a correction must keep track of which pass through the repeated autumn hour it belongs to.
 * jobRows and jobHeader give the job list row by row.
 */
#include <QTest>

#include "common/wall_clock.h"
#include "orders/job_data.h"
#include "plant_zone.h"
#include "station/posting/posting_rows.h"
#include "test_plant.h"

using namespace jobdata;

class TestJobData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Times must be a full hh:mm with hour below 24 and minute below 60; an elapsed time may pass
    // 24 hours but its minutes may not. The employee must exist. Dates take m/d/yyyy but not an
    // impossible day or the dotted form. An empty quantity passes but 99999 does not, material
    // letters are refused, and op codes are not checked.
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
        // Every refusal ends with the same closing sentence.
        if (refused) QVERIFY(why.endsWith("The activity row was left unchanged."));
    }

    void writesOnlyTheChangedColumns() {
        TestPlant plant(true);
        // Known values in every column let the result string show exactly which columns the write
        // touched.
        plant.exec(
            "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, "
            "OPCODE, QTY, MATLCODE) VALUES ('2026-12-01', '03', '07:45:10', '07:45', '07:45', "
            "'00:00', '00012344', '30010', 0, 0)");
        Database db = Database::open(plant.databaseFile());
        const auto rows = activityRows(db, "00012344");
        QCOMPARE(rows->size(), 1);
        // The ISO date stored in the table is shown as MM/dd/yyyy.
        QCOMPARE(rows->first().value[Date], QStringLiteral("12/01/2026"));
        QCOMPARE(writeActivity(db, rows->first(),
                               {{Date, "12/2/2026"}, {Qty, " 12"}, {Matl, ""}, {EmplId, "07"}})
                     .status,
                 RowEdit::Status::Written);
        // The date is stored as ISO and the employee changed. LOGINTIME keeps its seconds and
        // SLOGINTIME is untouched. The quantity " 12" is stored as 12, and the empty material as
        // NULL.
        QCOMPARE(plant.column("SELECT DATE || '|' || EMPLID || '|' || LOGINTIME || '|' || "
                              "SLOGINTIME || '|' || QTY || '|' || typeof(MATLCODE) FROM MODA"),
                 QStringList{"2026-12-02|07|07:45:10|07:45|12|null"});
        QCOMPARE(*activityCount(db, "00012344"), 1);
        // A job with no rows counts 0.
        QCOMPARE(*activityCount(db, "00099999"), 0);
    }

    // In the hour the clocks repeat (Chicago, 2026-11-01: 01:00 to 01:59 CDT from 06:00 UTC,
    // then CST from 07:00 UTC), a posting's reading says which 01:xx it was; a corrected start
    // keeps that while it stays in the hour, a time or day outside it leaves no mark.
    void aCorrectionKeepsTheRepeatedHoursOccurrence_data() {
        QTest::addColumn<QString>("postedUtc");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("occurrence");
        const int only = int(wallclock::Occurrence::Only);
        const int first = int(wallclock::Occurrence::First);
        const int second = int(wallclock::Occurrence::Second);
        // clang-format off
        QTest::newRow("second, start moved")           << "07:10:00" << ""           << "01:14" << "2026-11-01" << 74  << second;
        // From 06:10 UTC (01:10 CDT), a start of 01:40 gives 100 minutes, first pass. From 07:10
        // UTC (01:10 CST), 01:14 gives 74, second pass. A start of 02:30 gives 150 and lies
        // outside the hour. Moving the day to 11/02 keeps 01:10, 70 minutes, with no mark.
        QTest::newRow("first, start moved")            << "06:10:00" << ""           << "01:40" << "2026-11-01" << 100 << first;
        QTest::newRow("second, start out of the hour") << "07:10:00" << ""           << "02:30" << "2026-11-01" << 150 << only;
        QTest::newRow("second, day moved")             << "07:10:00" << "11/02/2026" << ""      << "2026-11-02" << 70  << only;
        QTest::newRow("second, day and start moved")   << "07:10:00" << "11/02/2026" << "01:20" << "2026-11-02" << 80  << only;
        // clang-format on
    }
    void aCorrectionKeepsTheRepeatedHoursOccurrence() {
        QFETCH(QString, postedUtc);
        QFETCH(QString, date);
        QFETCH(QString, start);
        const PlantZone zone("America/Chicago");
        TestPlant plant(true);
        // Both posting times read 01:10 on the wall clock; only the UTC instant tells the two
        // passes apart.
        const QDateTime at = PlantZone::readingAt(QDate(2026, 11, 1), postedUtc);
        const QString minute = at.toString("hh:mm");
        plant.exec(
            "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, SLOGINTIME, SLOGOUTTIME, ELAPSED, JOB, "
            "OPCODE, TIMESTAMP) VALUES ('2026-11-01', '03', ? || ':00', ?, ?, '00:00', "
            "'00012344', '30010', ?)",
            {minute, minute, minute, postingrows::oleAutomationDate(at)});
        Database db = Database::open(plant.databaseFile());
        QList<Change> changes;
        if (!date.isEmpty()) changes << Change{Date, date};
        if (!start.isEmpty()) changes << Change{StartTime, start};
        QCOMPARE(writeActivity(db, activityRows(db, "00012344")->first(), changes).status,
                 RowEdit::Status::Written);
        const double reading = plant.column("SELECT TIMESTAMP FROM MODA").value(0).toDouble();
        // The whole part of the reading counts days from 1899-12-30, and the fraction is the time
        // of day: a fraction of 0.0514 times 1440 rounds to 74 minutes.
        const QDate day = QDate(1899, 12, 30).addDays(qint64(reading));
        QTEST(day.toString(Qt::ISODate), "day");
        QTEST(qRound((reading - qint64(reading)) * 1440), "minute");
        // The pass through the repeated hour must be recoverable from the reading alone.
        QTEST(int(wallclock::occurrenceInReading(reading)), "occurrence");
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
        // Start dates come back in the short MM/dd/yyyy form.
        QCOMPARE(first.startDate, QStringLiteral("11/02/2026"));
        QCOMPARE(first.cost, QStringLiteral("185"));
        QCOMPARE(first.qty, QStringLiteral("2000"));
        const auto noProof = std::find_if(jobs.begin(), jobs.end(),
                                          [](const JobHeader& j) { return j.job == "00012351"; });
        // A job without a proof date gives an empty text.
        QCOMPARE(noProof->proofDate, QString());
        QCOMPARE(stockLine(plant.databaseFile(), "1404"),
                 QStringLiteral("1404 - 14pt C2S Cover White"));
        // An unknown stock code comes back alone, with no description.
        QCOMPARE(stockLine(plant.databaseFile(), "9999"), QStringLiteral("9999"));
    }
};

QTEST_MAIN(TestJobData)
#include "test_job_data.moc"
