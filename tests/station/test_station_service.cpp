// The station's decisions without a window: sequences of scans, what each leaves in the plant
// database and the station's files, and what the station says.

#include <QTemporaryDir>
#include <QTest>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "plant_zone.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/station.h"
#include "test_plant.h"

namespace {

// The day the clocks repeat an hour in Chicago.
const QDate kRepeatingDay(2026, 11, 1);

// What the station asked of its window.
struct Recorder : station::StationView {
    int beeps = 0;
    QStringList told;
    QList<int> shiftDialogs;
    void beep(int times) override { beeps += times; }
    void tell(const QString& text, const QString&, station::MessageKind) override { told << text; }
    void openShiftDialog(int button) override { shiftDialogs << button; }
    void changed() override {}
    void listsChanged() override {}
    void resumeClock() override {}
};

// The station on a demo plant, started as the window starts it: folders, break codes, lists,
// open postings.
struct Started {
    Started() {
        ProgramState& state = programState();
        state.DataPath = plant.dataFolder();
        state.LocalDataPath = plant.dataFolder();
        state.DatabasePath = plant.databaseFile();
        station.LoadBreakCodes();
        station.HalJobs();
        QString file;
        station.loadOpenPostings(&file);
    }
    void scanAll(const QStringList& codes) {
        for (const QString& code : codes) station.scan(code);
    }
    TestPlant plant{true};
    Recorder view;
    station::Station station{view};
};

QStringList jobRows(const TestPlant& plant) {
    return plant.column("SELECT Job || ' ' || Emplid || ' ' || Code FROM JOB ORDER BY rowid");
}

QStringList monthlyLines(const TestPlant& plant) {
    const QString text = QString::fromLatin1(plant.read(monthly::fileName(TestPlant::kNow.date())));
    return text.split("\r\n", Qt::SkipEmptyParts);
}

}  // namespace

class TestStationService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each sequence as scanned: the rows, the open postings (job and employee), the monthly
    // lines added, the refusal scrolling in the title.
    void scanSequences_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("before");  // SQL run after start-up, before the scans
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QString>("title");  // empty: the station's own
        QTest::newRow("employee, operation, job")
            << QStringList{"02", "03004", "00012345"} << "" << QStringList{"00012345 02 03004"}
            << QStringList{"00012345 Press Crew"} << "";
        QTest::newRow("job not open")
            << QStringList{"02", "03004", "00012340"} << "" << QStringList{} << QStringList{}
            << "Sorry, 00012340 Is Not Active.";
        QTest::newRow("job opened after the list was read")
            << QStringList{"02", "03004", "00012399"}
            << "INSERT INTO JOBLOG (Job, Status) VALUES ('00012399', 0)"
            << QStringList{"00012399 02 03004"} << QStringList{"00012399 Press Crew"} << "";
        QTest::newRow("job closed after the list was read")
            << QStringList{"02", "03004", "00012345"}
            << "UPDATE JOBLOG SET Status = 1 WHERE Job = '00012345'" << QStringList{}
            << QStringList{} << "Sorry, 00012345 Is Not Active.";
        QTest::newRow("refused badge leaves nobody to post for")
            << QStringList{"02", "77", "03004", "00012345"} << "" << QStringList{} << QStringList{}
            << "You Are Missing the Employee!!!";
        QTest::newRow("badge again closes the open posting")
            << QStringList{"02", "03004", "00012345", "02"} << ""
            << QStringList{"00012345 02 03004"} << QStringList{} << "";
        QTest::newRow("unknown operation") << QStringList{"02", "03999"} << "" << QStringList{}
                                           << QStringList{} << "Sorry, Operation 03999 Not Found.";
        QTest::newRow("code with a control character")
            << QStringList{"02", "03004",
                           QString("0001234\x01"
                                   "5")}
            << "" << QStringList{} << QStringList{}
            << "Sorry, 00012345 Holds A Control Character: Scan It Again.";
        QTest::newRow("code of no length the station reads")
            << QStringList{"02", "030041"} << "" << QStringList{} << QStringList{}
            << "Sorry, 030041 Is Not A Valid Code.";
    }
    void scanSequences() {
        QFETCH(QStringList, codes);
        QFETCH(QString, before);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, open);
        QFETCH(QString, title);
        Started s;
        const qsizetype monthlyBefore = monthlyLines(s.plant).size();
        if (!before.isEmpty()) s.plant.exec(before);
        s.scanAll(codes);
        QCOMPARE(jobRows(s.plant), rows);
        QStringList listed;
        for (const QString& record : s.station.openPostings()) listed << record.left(19);
        QCOMPARE(listed, open);
        QCOMPARE(OpenPostingsFile(s.plant.dataFolder()).read().value_or(QStringList{}).size(),
                 open.size());
        QCOMPARE(monthlyLines(s.plant).size() - monthlyBefore, rows.size());
        QCOMPARE(s.station.title().caption,
                 title.isEmpty() ? QString::fromLatin1(station::kStationTitle) : title);
        QCOMPARE(s.view.told, QStringList{});
    }

    // Postings of the hour the clocks repeat are placed by their instants, not their wall-clock
    // times: the job stays where its latest posting put it, whichever was recorded first. The
    // station scans; another station's posting (its clock behind, or kept and recorded late)
    // comes after. Chicago, 2026-11-01: 01:00 to 01:59 is CDT from 06:00 UTC, CST from 07:00.
    void repeatedHourKeepsTheJobWhereItIsNow_data() {
        QTest::addColumn<QString>("stationAt");  // UTC
        QTest::addColumn<QString>("otherAt");
        QTest::addColumn<QStringList>("order");  // the job's operations as stored
        QTest::newRow("after the change, 01:10 after 01:50")
            << "06:50:00"
            << "07:10:00" << QStringList{"03001", "03004"};
        QTest::newRow("before the change, 01:50 recorded after 01:10")
            << "07:10:00"
            << "06:50:00" << QStringList{"03004", "03001"};
        QTest::newRow("the same minute, after the change")
            << "06:30:40"
            << "07:30:10" << QStringList{"03001", "03004"};
        QTest::newRow("the same minute, before the change, recorded late")
            << "07:30:10"
            << "06:30:40" << QStringList{"03004", "03001"};
        QTest::newRow("after the change, recorded after the hour")
            << "08:05:00"
            << "07:50:00" << QStringList{"03004", "03001"};
    }
    void repeatedHourKeepsTheJobWhereItIsNow() {
        QFETCH(QString, stationAt);
        QFETCH(QString, otherAt);
        QFETCH(QStringList, order);
        const PlantZone zone("America/Chicago");
        Started s;
        const QString job = "00012345";
        Clock::setFixed(PlantZone::readingAt(kRepeatingDay, stationAt));
        s.scanAll({"04", "03001", job});
        const QDateTime other = PlantZone::readingAt(kRepeatingDay, otherAt);
        const QTemporaryDir otherStation;
        const posting::Result result = posting::postOrKeep(
            {PostingLine::build({job, "Press Crew", "Bindery", "Stitching", other.time(), "03004"}),
             other, "02", s.plant.databaseFile(), s.plant.dataFolder(), otherStation.path()});
        QVERIFY(result.ok() && !result.kept);
        QCOMPARE(s.plant.column("SELECT Code FROM JOB WHERE Job = ? ORDER BY rowid", {job}), order);
        QCOMPARE(s.plant.column("SELECT Code FROM JOBLOCATION WHERE Job = ?", {job}),
                 QStringList{order.last()});
    }

    void refusedBadgeClearsTheEmployeeShown() {
        Started s;
        s.scanAll({"02", "77"});
        QCOMPARE(s.station.warning(), "Sorry, Employee 77 Not Found.");
        QCOMPARE(s.station.display().employee, QString());
        QCOMPARE(s.station.display().employeeCode, QString());
    }

    void shiftCodesAskForTheirDialog() {
        Started s;
        s.scanAll({"F5", "F6", "F7", "F8"});
        QCOMPARE(s.view.shiftDialogs, (QList<int>{4, 5, 0, 3}));
    }

    // The dialog hands the event over; the next clock tick posts it for its employee, and a scan
    // read before the tick comes after it.
    void shiftEventPostsAtTheTickOrBeforeTheNextScan() {
        Started s;
        s.station.shiftButtonPressed("Lunch");
        s.station.shiftEntered("Lunch", "04");
        QCOMPARE(jobRows(s.plant), QStringList{});
        s.station.tick();
        QCOMPARE(jobRows(s.plant), QStringList{"00009005 04 09001"});
        QVERIFY(!s.station.gShiftFlag());

        s.station.shiftButtonPressed("Break");
        s.station.shiftEntered("Break", "02");
        s.station.scan("04");
        QCOMPARE(jobRows(s.plant).last(), "00009005 02 09002");
        QCOMPARE(s.station.display().employeeCode, "04");
    }

    // Break codes not read (another program held the database at start-up): the event is
    // refused where the employee sees it and logged, never dropped in silence; once read, it
    // posts.
    void shiftEventWithoutBreakCodesIsRefusedVisibly() {
        TestPlant plant(true);
        ProgramState& state = programState();
        state.DataPath = state.LocalDataPath = plant.dataFolder();
        state.DatabasePath = plant.databaseFile();
        Recorder view;
        station::Station station(view);
        station.shiftButtonPressed("Lunch");
        station.shiftEntered("Lunch", "04");
        station.tick();
        QCOMPARE(jobRows(plant), QStringList{});
        QVERIFY(station.warningScrolls());
        QVERIFY(station.warning().contains("Lunch"));
        QCOMPARE(view.beeps, 3);
        QVERIFY(QString::fromUtf8(plant.read(eventlog::kFileName)).contains("Shift event refused"));

        station.LoadBreakCodes();
        station.shiftButtonPressed("Lunch");
        station.shiftEntered("Lunch", "04");
        station.tick();
        QCOMPARE(jobRows(plant), QStringList{"00009005 04 09001"});
    }
};

QTEST_GUILESS_MAIN(TestStationService)
#include "test_station_service.moc"
