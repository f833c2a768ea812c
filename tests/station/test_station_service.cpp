// The station's decisions without a window: sequences of scans, what each leaves in the plant
// database and the station's files, and what the station says.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "database_holder.h"
#include "plant_zone.h"
#include "posting_columns.h"
#include "service_station.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/station.h"
#include "test_plant.h"
#include "whole_reads.h"

using postingcolumns::jobsPosted;

namespace {

// The day the clocks repeat an hour in Chicago.
const QDate kRepeatingDay(2026, 11, 1);

// The station on a demo plant, pointed at its folders, nothing read yet.
struct Unstarted {
    Unstarted() { station.useFolders({plant.dataFolder(), plant.dataFolder()}); }
    TestPlant plant{true};
    RecordingView view;
    station::Station station{view};
};

// The station on a demo plant, started as the window starts it: folders, break codes, lists,
// open postings.
struct Started {
    Started() { service.startUp(); }
    void scanAll(const QStringList& codes) { service.scanAll(codes); }
    TestPlant plant{true};
    ServiceStation service{plant};
    RecordingView& view = service.view;
    station::Station& station = service.station;
};

QStringList monthlyLines(const TestPlant& plant) {
    const QString text = QString::fromLatin1(plant.read(monthly::fileName(TestPlant::kNow.date())));
    return text.split("\r\n", Qt::SkipEmptyParts);
}

QStringList loggedLines(const TestPlant& plant) {
    return QString::fromUtf8(plant.read(eventlog::kFileName)).split("\r\n", Qt::SkipEmptyParts);
}

QList<pending::Entry> keptIn(const TestPlant& plant) {
    return PendingPostingsFile(plant.dataFolder(), wholereads::plantOf(plant.databaseFile()))
        .read()
        .value_or(QList<pending::Entry>{});
}

const char* const kKeptWhileBusy = "Database busy: 1 posting kept, saved when it is free";

// What the office adds: an employee, a job and an operation the demo plant lacks.
const char* const kNewHire = "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('46', 'Nadia Okafor')";
const char* const kNewJob = "INSERT INTO JOBLOG (Job, Status) VALUES ('00600099', 0)";
const char* const kNewOperation =
    "INSERT INTO OPN (Opn, DeptID, OpCode, [Desc], Percent) VALUES "
    "('007', '03', '03007', 'Perfect Binding', 100)";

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
// 00012345"), a lunch confirmed in its dialog with the number typed there ("Lunch 04"), or the
// defaults chosen ("defaults Bindery,Stitching,Press Crew").
void takeStep(station::Station& station, const QString& step) {
    if (step.startsWith("defaults "))
        chooseDefaults(station, step.mid(9).split(','));
    else if (step == "Esc")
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
        // The scan's checks of the plant read it as it is now, on the connection kept for the
        // postings: what the office changed since the lists were read counts.
        QTest::newRow("operation added after the lists were read")
            << QStringList{"02", "03009", "00012345"}
            << "INSERT INTO OPN (Opn, DeptID, OpCode, [Desc], Percent) VALUES ('009', '03', "
               "'03009', 'Folding', 100)"
            << QStringList{"00012345 02 03009"} << QStringList{"00012345 Press Crew"} << "";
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
        QCOMPARE(jobsPosted(s.plant), rows);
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

    // The office removes the operation, or its department, between the operation's scan and the
    // job's: the job scan asks the plant and refuses it; put back, the same scans post.
    void operationRemovedBeforeTheJobScanIsRefused_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::newRow("the operation") << "OPN"
                                       << "OpCode = '03004'";
        QTest::newRow("its department") << "DEPTS"
                                        << "DeptID = '03'";
    }
    void operationRemovedBeforeTheJobScanIsRefused() {
        QFETCH(QString, table);
        QFETCH(QString, where);
        Started s;
        s.scanAll({"02", "03004"});
        s.plant.exec(
            QStringLiteral("CREATE TABLE removed AS SELECT * FROM %1 WHERE %2").arg(table, where));
        s.plant.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where));
        const qsizetype logged = loggedEvents(s.plant).size();
        s.station.scan("00012345");
        QCOMPARE(jobsPosted(s.plant), QStringList{});
        QCOMPARE(s.station.title().caption, QStringLiteral("Sorry, Operation 03004 Not Found."));
        QCOMPARE(loggedEvents(s.plant).mid(logged),
                 QStringList{"Scan refused: Sorry, Operation 03004 Not Found. (typed: 03004)"});
        s.plant.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM removed").arg(table));
        s.scanAll({"03004", "00012345"});
        QCOMPARE(jobsPosted(s.plant), QStringList{"00012345 02 03004"});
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
        QCOMPARE(jobsPosted(s.plant), rows);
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

    // Scans refused because the database is busy and no list was read (a start during a hold)
    // are named together: each is to be scanned again, the job whose badge was refused so too.
    // The log says what happened to each; a refusal of another kind is the newest, shown alone.
    void busyRefusalsNameEveryCodeToScanAgain() {
        Unstarted unstarted;  // no list read yet
        auto& [plant, view, station] = unstarted;
        const int timeout = Database::busyTimeoutMs();
        Database::setBusyTimeoutMs(200);
        DatabaseHolder other(plant.databaseFile());
        const qsizetype before = loggedEvents(plant).size();
        for (const QString code : {"02", "03004", "00012345"}) station.scan(code);
        const QString busy =
            "Sorry, The Database Is Busy: Scan 02, 03004, 00012345 Again In A Moment.";
        QCOMPARE(station.title().caption, busy);
        QVERIFY(station.warningScrolls());
        QCOMPARE(station.warning(), busy);
        QCOMPARE(
            loggedEvents(plant).mid(before),
            (QStringList{"Scan refused, the database held and its list not yet read: 02",
                         "Scan refused, the database held and its list not yet read: 03004",
                         "Scan refused, the database held and no employee shown, the badge was not "
                         "read: 00012345"}));
        station.scan("1");
        QCOMPARE(station.warning(), "Sorry, 1 Is Not A Valid Code.");
        station.scan("04");
        Database::setBusyTimeoutMs(timeout);
        QCOMPARE(station.warning(), "Sorry, The Database Is Busy: Scan 04 Again In A Moment.");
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
    // read before the tick comes after it. Recorded at once, it was never a kept posting, and
    // the log does not call it one.
    void shiftEventPostsAtTheTickOrBeforeTheNextScan() {
        Started s;
        s.station.shiftButtonPressed("Lunch");
        s.station.shiftEntered("Lunch", "04");
        QCOMPARE(jobsPosted(s.plant), QStringList{});
        s.station.tick();
        QCOMPARE(jobsPosted(s.plant), QStringList{"00009005 04 09001"});
        QVERIFY(!s.station.shiftEventUnderWay());

        s.station.shiftButtonPressed("Break");
        s.station.shiftEntered("Break", "02");
        s.station.scan("04");
        QCOMPARE(jobsPosted(s.plant).last(), "00009005 02 09002");
        QCOMPARE(s.station.display().employeeCode, "04");
        QCOMPARE(loggedLines(s.plant).filter("Kept posting").size(), 0);
    }

    // A confirmed event is in Pending.Dat from its Enter, with its Enter's time: a station gone
    // before its next tick, paused past it or ending loses nothing and posts it with that time,
    // once.
    void aConfirmedShiftEventIsKeptFromItsEnter_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("the station destroyed before any tick, started again") << "destroyed";
        QTest::newRow("the clock paused for half a minute") << "paused";
        QTest::newRow("the station ended") << "ended";
    }
    void aConfirmedShiftEventIsKeptFromItsEnter() {
        QFETCH(QString, then);
        TestPlant plant(true);
        const QString entered = Clock::now().toString("HH:mm:ss");
        {
            ServiceStation s(plant);
            s.startUp();
            s.station.shiftButtonPressed("Lunch");
            s.station.shiftEntered("Lunch", "04");
            QCOMPARE(keptIn(plant).size(), 1);
            QCOMPARE(keptIn(plant).first().at, Clock::now());
            Clock::advanceSeconds(31);
            if (then == "paused") s.station.tick();
            if (then == "ended") s.station.end();
        }
        if (then == "destroyed") ServiceStation(plant).startUp();
        QCOMPARE(plant.column("SELECT JOB || ' ' || EMPLID || ' ' || OPCODE || ' ' || LOGINTIME "
                              "FROM MODA ORDER BY rowid"),
                 QStringList{"00009005 04 09001 " + entered});
        QCOMPARE(jobsPosted(plant), QStringList{"00009005 04 09001"});
        QCOMPARE(keptIn(plant), QList<pending::Entry>{});
        QCOMPARE(monthlyLines(plant).filter("00009005").size(), 1);
    }

    // Held by another program before the employees were ever read: the event is kept, not
    // dropped as nobody's, and recorded for its employee once the database is free, logged as
    // kept and as saved.
    void aShiftEventDuringAHoldIsKeptUntilItCanBeRecorded() {
        Unstarted unstarted;
        auto& [plant, view, station] = unstarted;
        station.readBreakCodes();
        const int timeout = Database::busyTimeoutMs();
        Database::setBusyTimeoutMs(200);
        {
            const DatabaseHolder other(plant.databaseFile());
            station.shiftButtonPressed("Lunch");
            station.shiftEntered("Lunch", "04");
            station.tick();
            QCOMPARE(keptIn(plant).size(), 1);
            QCOMPARE(station.keptPostings(), 1);
        }
        station.tick();
        Database::setBusyTimeoutMs(timeout);
        QCOMPARE(jobsPosted(plant), QStringList{"00009005 04 09001"});
        QCOMPARE(keptIn(plant), QList<pending::Entry>{});
        const QStringList logged = loggedLines(plant);
        QCOMPARE(logged.filter("posting kept in Pending.Dat").size(), 1);
        QCOMPARE(logged.filter("Kept posting saved: ").size(), 1);
    }

    // A number that is nobody's takes its note back out of Pending.Dat: nothing is kept or
    // recorded, the kept postings before it stay.
    void aRefusedShiftEntryLeavesNothingKept() {
        Started s;
        s.station.shiftButtonPressed("Lunch");
        s.station.shiftEntered("Lunch", "19");
        QCOMPARE(keptIn(s.plant), QList<pending::Entry>{});
        s.station.tick();
        QCOMPARE(jobsPosted(s.plant), QStringList{});
        QVERIFY(!QFile::exists(s.plant.file(pending::kRefusedFileName)));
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
        QCOMPARE(jobsPosted(plant), QStringList{});
        QVERIFY(station.warningScrolls());
        QVERIFY(station.warning().contains("Lunch"));
        QCOMPARE(view.beeps, 3);
        QVERIFY(QString::fromUtf8(plant.read(eventlog::kFileName)).contains("Shift event refused"));

        station.readBreakCodes();
        station.shiftButtonPressed("Lunch");
        station.shiftEntered("Lunch", "04");
        station.tick();
        QCOMPARE(jobsPosted(plant), QStringList{"00009005 04 09001"});
    }
    // The month's file cannot be written for a while (a folder in its place, a disk full): each
    // posting is kept with its scan's time, the title and the log say so and the log names it;
    // once the file can be written they are recorded once, in order.
    void postingsWaitForAMonthlyFileThatCannotBeWritten_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("a full disk") << "full";
    }
    void postingsWaitForAMonthlyFileThatCannotBeWritten() {
        QFETCH(QString, fault);
        Started s;
        const QString month = s.plant.file(monthly::fileName(TestPlant::kNow.date()));
        if (fault == "folder")
            QVERIFY(QDir().mkpath(month));
        else
            QVERIFY(QFile::link("/dev/full", month));
        s.scanAll({"02", "03004", "00012345"});
        Clock::advanceSeconds(40);
        s.scanAll({"04", "03001", "00012346"});
        s.station.tick();
        QCOMPARE(jobsPosted(s.plant), QStringList{});
        QCOMPARE(s.station.keptPostings(), 2);
        QVERIFY2(s.station.title().caption.startsWith(
                     "2 postings kept, NOT saved: The monthly activity file could not be written"),
                 qPrintable(s.station.title().caption));
        QCOMPARE(s.view.told, QStringList{});
        const QStringList kept = loggedLines(s.plant).filter("posting kept in Pending.Dat");
        QCOMPARE(kept.size(), 2);
        QVERIFY2(kept[0].contains("scanned 2026-12-14 09:30:15 by 02: 00012345 Press Crew "
                                  "Bindery, Stitching 09:30:15 03004"),
                 qPrintable(kept[0]));

        QVERIFY(fault == "folder" ? QDir(month).removeRecursively() : QFile::remove(month));
        s.station.tick();
        s.station.tick();
        QCOMPARE(jobsPosted(s.plant), (QStringList{"00012345 02 03004", "00012346 04 03001"}));
        QCOMPARE(s.plant.column("SELECT LOGINTIME FROM MODA ORDER BY rowid"),
                 (QStringList{"09:30:15", "09:30:55"}));
        const QStringList lines = monthlyLines(s.plant);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("14 00012345 Press Crew"));
        QVERIFY(lines[1].startsWith("14 00012346 Maria Lopez"));
        QCOMPARE(s.station.keptPostings(), 0);
        QCOMPARE(s.station.title().caption, QString::fromLatin1(station::kStationTitle));
    }

    // A posting the plant refuses as it stands (its employee deleted after the badge was read):
    // its message goes with the next key, so the title keeps the refusal through the next
    // person's scans and clock ticks until a posting is saved. The log names the posting.
    void aRefusedPostingStaysInTheTitleUntilAPostingIsSaved() {
        Started s;
        s.scanAll({"02", "03004"});
        s.plant.exec("DELETE FROM EMPLOYEES WHERE EmplID = ?", {"02"});
        s.station.scan("00012345");
        const QString refusal = "Not saved: scan job 00012345 again";
        QCOMPARE(s.station.title().caption, refusal);
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);
        QCOMPARE(s.view.told.size(), 1);
        QVERIFY(s.view.told[0].startsWith("The posting was NOT saved."));
        const QStringList logged = loggedLines(s.plant).filter("Posting refused");
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains("by 02: 00012345 Press Crew"), qPrintable(logged[0]));

        s.scanAll({"04", "03001"});
        s.station.tick();
        QVERIFY(s.station.warningScrolls());
        QCOMPARE(s.station.warning(), refusal);
        s.station.scan("00012346");
        QCOMPARE(jobsPosted(s.plant), QStringList{"00012346 04 03001"});
        QVERIFY(!s.station.warningScrolls());
        QCOMPARE(s.station.title().caption, QString::fromLatin1(station::kStationTitle));
        QCOMPARE(s.station.keptPostings(), 0);
    }

    // While another program holds the database, a badge, operation or job the lists as last read
    // lack (added in the office since, or mistyped) is taken and its posting kept; so is the
    // number a shift dialog confirms, as its badge would be. When the database is free it checks
    // the kept posting: recorded with the names the database holds, or set aside with a true
    // reason. So too for what the office changed while it was kept: an operation removed, an
    // employee renamed. At a running station, and at one started during the lock from the lists
    // its last run kept. A hold that lets readers in is asked: a badge, operation or job it lacks
    // may be one it is writing (a hire, an operation added, a job opened), taken, picked as
    // scanned.
    void keptPostingsAreCheckedWhenRecorded_data() {
        QTest::addColumn<QStringList>("added");    // in the office before the lock
        QTest::addColumn<QStringList>("codes");    // steps taken during the lock
        QTest::addColumn<QStringList>("changed");  // in the office after the lock
        QTest::addColumn<bool>("restarted");
        QTest::addColumn<QString>("row");      // empty: none
        QTest::addColumn<QString>("monthly");  // in the monthly line
        QTest::addColumn<QString>("refused");  // the reason it was set aside
        QTest::addColumn<QByteArray>("lock");  // how the other program holds the database
        QTest::addColumn<QString>("warning");  // scrolling in the title during the lock
        const QString newHire = kNewHire;
        const QString newJob = kNewJob;
        const QString newOperation = kNewOperation;
        for (const bool restarted : {false, true}) {
            const char* const at = restarted ? ", restarted" : "";
            QTest::addRow("new employee%s", at)
                << QStringList{newHire} << QStringList{"46", "03004", "00012345"} << QStringList{}
                << restarted << "00012345 46 03004"
                << "00012345 Nadia Okafor  Bindery, Stitching"
                << "" << QByteArray("BEGIN EXCLUSIVE") << "";
            QTest::addRow("new job%s", at)
                << QStringList{newJob} << QStringList{"02", "03004", "00600099"} << QStringList{}
                << restarted << "00600099 02 03004"
                << "00600099 Press Crew    Bindery, Stitching"
                << "" << QByteArray("BEGIN EXCLUSIVE") << "";
            QTest::addRow("new operation%s", at)
                << QStringList{newOperation} << QStringList{"02", "03007", "00012345"}
                << QStringList{} << restarted << "00012345 02 03007"
                << "00012345 Press Crew    Bindery, Perfect Bin"
                << "" << QByteArray("BEGIN EXCLUSIVE") << "";
            QTest::addRow("all three new%s", at)
                << QStringList{newHire, newJob, newOperation}
                << QStringList{"46", "03007", "00600099"} << QStringList{} << restarted
                << "00600099 46 03007"
                << "00600099 Nadia Okafor  Bindery, Perfect Bin"
                << "" << QByteArray("BEGIN EXCLUSIVE") << "";
            QTest::addRow("new employee's lunch%s", at)
                << QStringList{newHire} << QStringList{"Lunch 46", "tick"} << QStringList{}
                << restarted << "00009005 46 09001"
                << "00009005 Nadia Okafor  Time Cloc, Lunch"
                << "" << QByteArray("BEGIN EXCLUSIVE") << "";
        }
        // Hired inside a hold that lets readers in: the plant the station reads lacks her until
        // the hold commits.
        const QByteArray hiredInTheHold = "BEGIN IMMEDIATE;\n" + newHire.toUtf8();
        QTest::newRow("employee hired in the hold")
            << QStringList{} << QStringList{"46", "03004", "00012345"} << QStringList{} << false
            << "00012345 46 03004"
            << "00012345 Nadia Okafor  Bindery, Stitching"
            << "" << hiredInTheHold << "";
        QTest::newRow("operation added in the hold")
            << QStringList{} << QStringList{"02", "03007", "00012345"} << QStringList{} << false
            << "00012345 02 03007"
            << "00012345 Press Crew    Bindery, Perfect Bin"
            << "" << "BEGIN IMMEDIATE;\n" + newOperation.toUtf8() << "";
        QTest::newRow("job opened in the hold")
            << QStringList{} << QStringList{"02", "03004", "00600099"} << QStringList{} << false
            << "00600099 02 03004"
            << "00600099 Press Crew    Bindery, Stitching"
            << "" << "BEGIN IMMEDIATE;\n" + newJob.toUtf8() << "";
        QTest::newRow("lunch of an employee hired in the hold")
            << QStringList{} << QStringList{"Lunch 46", "tick"} << QStringList{} << false
            << "00009005 46 09001"
            << "00009005 Nadia Okafor  Time Cloc, Lunch"
            << "" << hiredInTheHold << "";
        QTest::newRow("lunch of nobody on file")
            << QStringList{} << QStringList{"Lunch 77", "tick"} << QStringList{} << false << ""
            << ""
            << "its employee 77 is not in the database" << QByteArray("BEGIN EXCLUSIVE") << "";
        QTest::newRow("job never opened, picked during a hold that lets readers in")
            << QStringList{} << QStringList{"defaults Bindery,Stitching,Press Crew", "pick 00600098"}
            << QStringList{} << false << ""
            << ""
            << "its job 00600098 is not open" << QByteArray("BEGIN IMMEDIATE") << "";
        QTest::newRow("job never opened, scanned during a hold that only reads")
            << QStringList{}
            << QStringList{"defaults Bindery,Stitching,Press Crew", "00012345", "00600098"}
            << QStringList{}
            << false << "00012345 02 03004"
            << "00012345 Press Crew    Bindery, Stitching"
            << "" << QByteArray("BEGIN;\nSELECT count(*) FROM JOBLOG")
            << "Sorry, 00600098 Is Not Active.";
        QTest::newRow("new department and operation")
            << QStringList{"INSERT INTO DEPTS (DeptID, Dept) VALUES ('06', 'Mailroom')",
                           "INSERT INTO OPN (Opn, DeptID, OpCode, [Desc], Percent) VALUES "
                           "('001', '06', '06001', 'Inserting', 100)"}
            << QStringList{"02", "06001", "00012345"} << QStringList{} << false
            << "00012345 02 06001"
            << "00012345 Press Crew    Mailroom, Inserting"
            << "" << QByteArray("BEGIN EXCLUSIVE") << "";
        QTest::newRow("employee never added")
            << QStringList{} << QStringList{"77", "03004", "00012345"} << QStringList{} << false
            << ""
            << ""
            << "its employee 77 is not in the database" << QByteArray("BEGIN EXCLUSIVE") << "";
        QTest::newRow("operation never added")
            << QStringList{} << QStringList{"02", "03999", "00012345"} << QStringList{} << false
            << ""
            << ""
            << "its operation 03999 is not among the plant's operations"
            << QByteArray("BEGIN EXCLUSIVE") << "";
        QTest::newRow("job never opened")
            << QStringList{} << QStringList{"02", "03004", "00600098"} << QStringList{} << false
            << ""
            << ""
            << "its job 00600098 is not open" << QByteArray("BEGIN EXCLUSIVE") << "";
        QTest::newRow("operation removed meanwhile")
            << QStringList{} << QStringList{"04", "03001", "00012345"}
            << QStringList{"DELETE FROM OPN WHERE OpCode = '03001'"} << false << ""
            << ""
            << "its operation 03001 is not among the plant's operations"
            << QByteArray("BEGIN EXCLUSIVE") << "";
        QTest::newRow("employee renamed meanwhile")
            << QStringList{} << QStringList{"04", "03001", "00012345"}
            << QStringList{"UPDATE EMPLOYEES SET Name = 'Maria Lopez-Grant' WHERE EmplID = '04'"}
            << false << "00012345 04 03001"
            << "00012345 Maria Lopez   Bindery, Cutting"
            << "" << QByteArray("BEGIN EXCLUSIVE") << "";
    }
    void keptPostingsAreCheckedWhenRecorded() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, changed);
        QFETCH(bool, restarted);
        QFETCH(QString, row);
        QFETCH(QString, monthly);
        QFETCH(QString, refused);
        QFETCH(QByteArray, lock);
        QFETCH(QString, warning);
        Started s;
        for (const QString& sql : added) s.plant.exec(sql);
        ServiceStation later(s.plant);
        station::Station& station = restarted ? later.station : s.station;
        {
            DatabaseHolder other(s.plant.databaseFile(), lock);
            if (restarted) later.startUp();
            for (const QString& code : codes) takeStep(station, code);
            QCOMPARE(station.keptPostings(), 1);
            QCOMPARE(station.title().caption,
                     warning.isEmpty() ? QString::fromLatin1(kKeptWhileBusy) : warning);
        }
        for (const QString& sql : changed) s.plant.exec(sql);
        station.tick();
        QCOMPARE(station.keptPostings(), 0);
        QCOMPARE(jobsPosted(s.plant), row.isEmpty() ? QStringList{} : QStringList{row});
        const QStringList lines = monthlyLines(s.plant);
        QCOMPARE(lines.size(), row.isEmpty() ? 0 : 1);
        if (!row.isEmpty()) {
            QVERIFY2(lines[0].contains(monthly), qPrintable(lines[0]));
            QCOMPARE(station.openPostings(), QStringList{lines[0].mid(3)});
            // A refusal stays until a posting is saved at the scanner.
            QCOMPARE(station.title().caption,
                     warning.isEmpty() ? QString::fromLatin1(station::kStationTitle) : warning);
        } else {
            QCOMPARE(PendingPostingsFile(s.plant.dataFolder(),
                                         wholereads::plantOf(s.plant.databaseFile()))
                         .refusedCount(),
                     1);
            QVERIFY2(s.plant.read(pending::kRefusedFileName).contains(refused.toUtf8()),
                     s.plant.read(pending::kRefusedFileName).constData());
            QCOMPARE(station.title().caption,
                     QStringLiteral("1 posting could not be saved: see Refused.Dat"));
        }
        QCOMPARE(s.view.told + later.view.told, QStringList{});
    }

    // The office gives up what it was adding (its transaction rolled back): the posting the
    // station took meanwhile is set aside with the true reason, as one taken during a hold that
    // keeps readers out, never recorded nor dropped.
    void whatAWriterRolledBackIsSetAside_data() {
        QTest::addColumn<QString>("added");  // inside the office's transaction
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("refused");
        QTest::newRow("employee") << kNewHire << QStringList{"46", "03004", "00012345"}
                                  << "its employee 46 is not in the database";
        QTest::newRow("operation") << kNewOperation << QStringList{"02", "03007", "00012345"}
                                   << "its operation 03007 is not among the plant's operations";
        QTest::newRow("job") << kNewJob << QStringList{"02", "03004", "00600099"}
                             << "its job 00600099 is not open";
    }
    void whatAWriterRolledBackIsSetAside() {
        QFETCH(QString, added);
        QFETCH(QStringList, codes);
        QFETCH(QString, refused);
        Started s;
        {
            DatabaseHolder office(s.plant.databaseFile(), "BEGIN IMMEDIATE;\n" + added.toUtf8());
            for (const QString& code : codes) takeStep(s.station, code);
            QCOMPARE(s.station.keptPostings(), 1);
            QCOMPARE(s.station.title().caption, QString::fromLatin1(kKeptWhileBusy));
            office.release("ROLLBACK");
        }
        s.station.tick();
        QCOMPARE(s.station.keptPostings(), 0);
        QCOMPARE(jobsPosted(s.plant), QStringList{});
        QCOMPARE(monthlyLines(s.plant), QStringList{});
        const QByteArray setAside = s.plant.read(pending::kRefusedFileName);
        QVERIFY2(setAside.contains(refused.toUtf8()), setAside.constData());
        QCOMPARE(s.station.title().caption,
                 QStringLiteral("1 posting could not be saved: see Refused.Dat"));
    }
};

QTEST_GUILESS_MAIN(TestStationService)
#include "test_station_service.moc"
