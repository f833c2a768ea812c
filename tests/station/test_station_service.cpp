// The station's decisions without a window: sequences of scans, what each leaves in the plant
// database and the station's files, and what the station says.

#include <QTest>

#include "common/event_log.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "service_station.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/station.h"
#include "test_plant.h"

namespace {

// The station on a demo plant, started as the window starts it: folders, break codes, lists,
// open postings.
struct Started {
    Started() { service.startUp(); }
    void scanAll(const QStringList& codes) {
        for (const QString& code : codes) station.scan(code);
    }
    TestPlant plant{true};
    ServiceStation service{plant};
    RecordingView& view = service.view;
    station::Station& station = service.station;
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
        RecordingView view;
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
