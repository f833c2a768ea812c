// The station's decisions without a window: sequences of scans, what each leaves in the plant
// database and the station's files, and what the station says.

#include <QTest>

#include "common/event_log.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "database_holder.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/station.h"
#include "test_plant.h"

namespace {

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

// The station on a demo plant, pointed at its folders, nothing read yet.
struct Unstarted {
    Unstarted() {
        ProgramState& state = programState();
        state.DataPath = plant.dataFolder();
        state.LocalDataPath = plant.dataFolder();
        state.DatabasePath = plant.databaseFile();
    }
    TestPlant plant{true};
    Recorder view;
    station::Station station{view};
};

// Started as the window starts it: break codes, lists, open postings.
struct Started : Unstarted {
    Started() {
        station.LoadBreakCodes();
        station.HalJobs();
        QString file;
        station.loadOpenPostings(&file);
    }
    void scanAll(const QStringList& codes) {
        for (const QString& code : codes) station.scan(code);
    }
};

QStringList jobRows(const TestPlant& plant) {
    return plant.column("SELECT Job || ' ' || Emplid || ' ' || Code FROM JOB ORDER BY rowid");
}

QStringList monthlyLines(const TestPlant& plant) {
    const QString text = QString::fromLatin1(plant.read(monthly::fileName(TestPlant::kNow.date())));
    return text.split("\r\n", Qt::SkipEmptyParts);
}

QStringList modaRows(const TestPlant& plant) {
    return plant.column("SELECT JOB || ' ' || EMPLID || ' ' || OPCODE FROM MODA ORDER BY rowid");
}

// The events of the station's log, without their time and station.
QStringList loggedEvents(const TestPlant& plant) {
    QStringList events;
    for (const QString& line :
         QString::fromUtf8(plant.read(eventlog::kFileName)).split("\r\n", Qt::SkipEmptyParts))
        events << line.section(' ', 3);
    return events;
}

// The defaults frame's choices: department, operation and employee (none when empty).
void chooseDefaults(station::Station& station, const QStringList& chosen) {
    if (chosen.isEmpty()) return;
    station.chooseDefaultDepartment(station.departments().indexOf(chosen[0]));
    QVERIFY(station.chooseDefaultOperation(chosen[1]));
    for (qsizetype i = 0; i < station.employees().size(); ++i)
        if (station.employees()[i].name == chosen[2]) station.chooseDefaultEmployee(int(i));
    station.defaultsClosed();
}

// One step as a person takes it: a code scanned, Esc, a clock tick, a job picked ("pick
// 00012345"), or a lunch confirmed in its dialog with the number typed there ("Lunch 04").
void takeStep(station::Station& station, const QString& step) {
    if (step == "Esc")
        station.escapeToDefaults();
    else if (step == "tick")
        station.tick();
    else if (step.startsWith("pick "))
        station.pickJob(step.mid(5));
    else if (step.startsWith("Lunch ")) {
        station.shiftButtonPressed("Lunch");
        station.shiftEntered("Lunch", step.mid(6));
    } else
        station.scan(step);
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

    // Every posting records the department, operation and employee the display showed, in each
    // place it is written: JOB, MODA, the monthly line and the open postings. The display and the
    // defaults hold an operation's code with its description, and a shift event handed over
    // waits apart from the display.
    void postingsRecordWhatTheDisplayShowed_data() {
        QTest::addColumn<QStringList>("defaults");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");     // job, employee and operation in JOB and MODA
        QTest::addColumn<QStringList>("monthly");  // the lines added
        QTest::addColumn<QStringList>("open");     // LogFile.Dat
        QTest::addColumn<QString>("title");        // empty: the station's own
        const QStringList all{"Bindery", "Drilling", "Press Crew"};
        const QStringList noEmployee{"Bindery", "Drilling", ""};
        const QString stitching = "00012345 Press Crew    Bindery, Stitching   09:30:15     03004";
        const QString drilling = "00012346 Press Crew    Bindery, Drilling    09:30:15     03005";
        QTest::newRow("defaults: operation scanned, then a job alone")
            << all << QStringList{"03004", "00012345", "00012346"}
            << QStringList{"00012345 02 03004", "00012346 02 03005"}
            << QStringList{"14 " + stitching, "14 " + drilling} << QStringList{drilling} << "";
        QTest::newRow("defaults: operation scanned, Esc, a job")
            << all << QStringList{"03004", "Esc", "00012346"} << QStringList{"00012346 02 03005"}
            << QStringList{"14 " + drilling} << QStringList{drilling} << "";
        QTest::newRow("default operation, no default employee: the posted one stays shown")
            << noEmployee << QStringList{"02", "03004", "00012345", "02", "00012346"}
            << QStringList{"00012345 02 03004", "00012346 02 03004"}
            << QStringList{"14 " + stitching,
                           "14 00012346 Press Crew    Bindery, Stitching   09:30:15     03004"}
            << QStringList{"00012346 Press Crew    Bindery, Stitching   09:30:15     03004"} << "";
        QTest::newRow("no defaults: operation scanned, then a job alone")
            << QStringList{} << QStringList{"02", "03004", "00012345", "00012346"}
            << QStringList{"00012345 02 03004"} << QStringList{"14 " + stitching}
            << QStringList{stitching} << "You Are Missing the Department!!!";
        QTest::newRow("no defaults: operation scanned, Esc, a job")
            << QStringList{} << QStringList{"02", "03004", "Esc", "00012345"} << QStringList{}
            << QStringList{} << QStringList{} << "You Are Missing the Department!!!";

        const QString lunch = "00009005 Maria Lopez   Time Cloc, Lunch     09:30:15     09001";
        QTest::newRow("defaults: lunch confirmed, Esc before the tick")
            << all << QStringList{"Lunch 04", "Esc", "tick"} << QStringList{"00009005 04 09001"}
            << QStringList{"14 " + lunch} << QStringList{lunch} << "";
        QTest::newRow("no defaults: lunch confirmed, Esc before the tick")
            << QStringList{} << QStringList{"Lunch 04", "Esc", "tick"}
            << QStringList{"00009005 04 09001"} << QStringList{"14 " + lunch} << QStringList{lunch}
            << "";
        QTest::newRow("defaults: lunch confirmed, a job picked before the tick")
            << all << QStringList{"Lunch 04", "pick 00012346", "tick"}
            << QStringList{"00009005 04 09001", "00012346 02 03005"}
            << QStringList{"14 " + lunch, "14 " + drilling} << QStringList{lunch, drilling} << "";
        QTest::newRow("no defaults: lunch confirmed, a job picked before the tick")
            << QStringList{} << QStringList{"Lunch 04", "pick 00012346", "tick"}
            << QStringList{"00009005 04 09001"} << QStringList{"14 " + lunch} << QStringList{lunch}
            << "You Are Missing the Department!!!";
        QTest::newRow("no defaults: lunch confirmed, a badge scanned before the tick")
            << QStringList{} << QStringList{"Lunch 04", "02", "03004", "00012345", "tick"}
            << QStringList{"00009005 04 09001", "00012345 02 03004"}
            << QStringList{"14 " + lunch, "14 " + stitching} << QStringList{lunch, stitching} << "";
        QTest::newRow("defaults: lunch of nobody's number, then the next badge")
            << all << QStringList{"Lunch 19", "tick", "05", "03004", "00012345", "tick"}
            << QStringList{"00012345 05 03004"}
            << QStringList{"14 00012345 Tom Becker    Bindery, Stitching   09:30:15     03004"}
            << QStringList{"00012345 Tom Becker    Bindery, Stitching   09:30:15     03004"} << "";
        QTest::newRow("no defaults: lunch of nobody's number stays on the title")
            << QStringList{} << QStringList{"Lunch 19", "tick"} << QStringList{} << QStringList{}
            << QStringList{} << "Sorry, Employee 19 Not Found.";
    }
    void postingsRecordWhatTheDisplayShowed() {
        QFETCH(QStringList, defaults);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, monthly);
        QFETCH(QStringList, open);
        QFETCH(QString, title);
        Started s;
        chooseDefaults(s.station, defaults);
        const qsizetype monthlyBefore = monthlyLines(s.plant).size();
        for (const QString& step : steps) takeStep(s.station, step);
        QCOMPARE(jobRows(s.plant), rows);
        QCOMPARE(modaRows(s.plant), rows);
        QCOMPARE(monthlyLines(s.plant).mid(monthlyBefore), monthly);
        QCOMPARE(OpenPostingsFile(s.plant.dataFolder()).read().value_or(QStringList{}), open);
        QCOMPARE(s.station.title().caption,
                 title.isEmpty() ? QString::fromLatin1(station::kStationTitle) : title);
        QVERIFY(!s.station.handedOverEvent());
        QCOMPARE(s.view.told, QStringList{});
    }

    // Each refusal at the scanner is logged once, with what was typed.
    void refusalsAreLoggedOnce_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("badge") << QStringList{"02", "77"}
                               << QStringList{
                                      "Scan refused: Sorry, Employee 77 Not Found. "
                                      "(typed: 77)"};
        QTest::newRow("operation")
            << QStringList{"02", "03999"}
            << QStringList{"Scan refused: Sorry, Operation 03999 Not Found. (typed: 03999)"};
        QTest::newRow("department") << QStringList{"02", "07001"}
                                    << QStringList{
                                           "Scan refused: No Department with that Number "
                                           "(typed: 07001)"};
        QTest::newRow("job not active")
            << QStringList{"02", "03004", "00012340"}
            << QStringList{"Scan refused: Sorry, 00012340 Is Not Active. (typed: 00012340)"};
        QTest::newRow("length") << QStringList{"030041"}
                                << QStringList{
                                       "Scan refused: Sorry, 030041 Is Not A Valid Code. "
                                       "(typed: 030041)"};
        QTest::newRow("control character")
            << QStringList{QString("0001234\x01"
                                   "5")}
            << QStringList{
                   "Scan refused: Sorry, 00012345 Holds A Control Character: Scan It "
                   "Again. (typed: 0001234<01>5)"};
        QTest::newRow("missing parts, each")
            << QStringList{"00012345", "03004", "00012345"}
            << QStringList{"Scan refused: You Are Missing the Employee!!! (typed: 00012345)",
                           "Scan refused: You Are Missing the Employee!!! (typed: 00012345)"};
        QTest::newRow("number in the lunch dialog")
            << QStringList{"Lunch 19"}
            << QStringList{"Lunch refused at its dialog: Sorry, Employee 19 Not Found."};
    }
    void refusalsAreLoggedOnce() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, logged);
        Started s;
        const qsizetype before = loggedEvents(s.plant).size();
        for (const QString& step : steps) takeStep(s.station, step);
        QCOMPARE(loggedEvents(s.plant).mid(before), logged);
    }

    // A badge refused because the database is busy stays on the title when the job scanned
    // after it finds no employee: the busy refusal says what to do.
    void busyRefusalOfABadgeStaysShown() {
        Unstarted unstarted;  // no list read yet
        auto& [plant, view, station] = unstarted;
        const int timeout = Database::busyTimeoutMs();
        Database::setBusyTimeoutMs(200);
        DatabaseHolder other(plant.databaseFile());
        station.scan("02");
        station.scan("00012345");
        Database::setBusyTimeoutMs(timeout);
        const QString busy = "Sorry, The Database Is Busy: Scan 02 Again In A Moment.";
        QCOMPARE(station.title().caption, busy);
        QVERIFY(station.warningScrolls());
        QCOMPARE(station.warning(), busy);
        QVERIFY(loggedEvents(plant).contains(
            "Scan refused: You Are Missing the Employee!!! (typed: 00012345)"));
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
        QVERIFY(!s.station.shiftEventUnderWay());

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
        Unstarted unstarted;
        auto& [plant, view, station] = unstarted;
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
