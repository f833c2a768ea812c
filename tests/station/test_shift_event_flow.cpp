// A shift event on its way through the station: the event handed over is posted once, before
// whatever the station does next, by every verb of the service.

#include <QTest>

#include "common/program_state.h"
#include "posting_columns.h"
#include "service_station.h"
#include "station/posting/posting_line.h"
#include "station/shift_event_flow.h"
#include "station/station_lists.h"
#include "test_plant.h"

using station::ShiftEvent;
using station::ShiftEvents;

using postingcolumns::jobsPosted;

namespace {

// Each verb of the service, as its callers use it.
void takeVerb(station::Station& station, const QString& verb, const TestPlant& plant) {
    if (verb == "scan") station.scan("02");
    if (verb == "Esc") station.escapeToDefaults();
    if (verb == "pick") station.pickJob("02");
    if (verb == "log off") station.logOff();
    if (verb == "delete a posting") station.mayDeletePosting({});
    if (verb == "shift button") station.shiftButtonPressed("Break");
    if (verb == "shift entered") station.shiftEntered("Break", "02");
    if (verb == "default department") station.chooseDefaultDepartment(0);
    if (verb == "default operation") station.chooseDefaultOperation({});
    if (verb == "default employee") station.chooseDefaultEmployee(0);
    if (verb == "typed defaults")
        station.takeTypedDefaults(station.defaults().department,
                                  station.defaults().operation.description, "Nobody Typed");
    if (verb == "defaults closed") station.defaultsClosed();
    if (verb == "tick") station.tick();
    if (verb == "end") station.end();
    if (verb == "leave folders") station.leaveFolders(plant.dataFolder());
    if (verb == "take new folders") station.takeNewFolders();
}

}  // namespace

class TestShiftEventFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Taken off before it is posted: what its posting does finds nothing left to settle, and it
    // is posted once.
    void anEventSettlesOnce() {
        QList<ShiftEvent> posted;
        bool settledWithin = true;
        ShiftEvents* flow = nullptr;
        ShiftEvents events([&](const ShiftEvent& event) {
            posted << event;
            settledWithin = flow->settle();
        });
        flow = &events;
        QVERIFY(!events.settle());
        const ShiftEvent lunch{"Lunch", "04", "09001", QDateTime(QDate(2026, 3, 2), QTime(12, 0))};
        events.handOver(lunch);
        QVERIFY(events.underWay());
        QVERIFY(events.settle());
        QVERIFY(!settledWithin);
        QVERIFY(!events.settle());
        QCOMPARE(posted, QList<ShiftEvent>{lunch});
        QVERIFY(!events.handedOver());
    }

    // A dialog closed gives up an event not handed over; one handed over stays under way.
    void aClosedDialogGivesUpOnlyWhatWasNotHandedOver() {
        ShiftEvents events([](const ShiftEvent&) {});
        events.pressed("Break");
        QCOMPARE(events.pressedEvent(), "Break");
        events.dialogClosed();
        QVERIFY(!events.underWay());
        events.handOver({"Break", "02", "09002", {}});
        events.dialogClosed();
        QVERIFY(events.underWay());
    }

    // A number is judged by its form and by whether the event can be posted at all; anything
    // but a number to take ends the event under way.
    void aNumberIsJudgedBeforeItIsNoted_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("codes");  // the break code and the shift job as read
        QTest::addColumn<int>("verdict");
        using V = ShiftEvents::Verdict;
        const QStringList read{"09001", "0009005"};
        QTest::newRow("an employee's form") << "04" << read << int(V::Taken);
        QTest::newRow("zeros") << "00" << read << int(V::Nothing);
        QTest::newRow("empty") << "" << read << int(V::Nothing);
        QTest::newRow("three digits") << "104" << read << int(V::NotAnEmployee);
        QTest::newRow("a letter") << "4a" << read << int(V::NotAnEmployee);
        QTest::newRow("no break code") << "04" << QStringList{"", "0009005"} << int(V::CodesUnread);
        QTest::newRow("no shift job") << "04" << QStringList{"09001", ""} << int(V::CodesUnread);
    }
    void aNumberIsJudgedBeforeItIsNoted() {
        QFETCH(QString, entry);
        QFETCH(QStringList, codes);
        QFETCH(int, verdict);
        ShiftEvents events([](const ShiftEvent&) {});
        events.pressed("Lunch");
        QCOMPARE(int(events.judge(entry, codes[0], codes[1])), verdict);
        QCOMPARE(events.underWay(), verdict == int(ShiftEvents::Verdict::Taken));
    }

    // The employee refused gives the event up and hands its note back to be dropped, unless the
    // database could not say whose the number is: then the note stays to be checked.
    void aRefusedBadgeGivesTheEventUp_data() {
        QTest::addColumn<bool>("employeeShown");
        QTest::addColumn<bool>("couldNotSay");
        QTest::addColumn<bool>("noted");
        QTest::addColumn<bool>("posted");
        QTest::newRow("shown") << true << false << true << true;
        QTest::newRow("refused") << false << false << true << false;
        QTest::newRow("refused, the database could not say") << false << true << true << true;
        QTest::newRow("not noted, the database could not say") << false << true << false << false;
    }
    void aRefusedBadgeGivesTheEventUp() {
        QFETCH(bool, employeeShown);
        QFETCH(bool, couldNotSay);
        QFETCH(bool, noted);
        QFETCH(bool, posted);
        ShiftEvents events([](const ShiftEvent&) {});
        const pending::Entry note{"line", QDateTime(QDate(2026, 3, 2), QTime(12, 0)), "04"};
        if (noted) events.noted(note);
        std::optional<pending::Entry> dropped;
        QCOMPARE(events.badgeAnswered(employeeShown, couldNotSay, dropped), posted);
        QCOMPARE(events.underWay(), posted);
        QCOMPARE(bool(events.note()), posted && noted);
        QCOMPARE(dropped, !posted && noted ? std::optional(note) : std::nullopt);
    }

    void theNoteIsTakenOnce() {
        ShiftEvents events([](const ShiftEvent&) {});
        const pending::Entry note{"line", QDateTime(QDate(2026, 3, 2), QTime(12, 0)), "04"};
        events.noted(note);
        QCOMPARE(events.takeNote(), std::optional(note));
        QVERIFY(!events.note());
        QVERIFY(!events.takeNote());
    }

    // The note is the posting the event will make at its Enter's time, with the names the lists
    // as read give, and where they lack the employee or the break code those of a code taken
    // without the database: marked provisional either way, its record written when recorded.
    void theNoteIsThePostingTheEventWillMake_data() {
        QTest::addColumn<bool>("listsRead");
        QTest::addColumn<QString>("employeeCode");
        QTest::addColumn<QString>("breakCode");
        QTest::addColumn<QStringList>("names");  // employee, department, operation
        QTest::newRow("all listed") << true << "04"
                                    << "09001" << QStringList{"Maria Lopez", "Time Clock", "Lunch"};
        QTest::newRow("a new hire") << true << "46"
                                    << "09001" << QStringList{"Employee 46", "Time Clock", "Lunch"};
        QTest::newRow("a break code not listed")
            << true << "04"
            << "09007" << QStringList{"Maria Lopez", "Department 09", "Operation 09007"};
        QTest::newRow("nothing read")
            << false << "04"
            << "09001" << QStringList{"Employee 04", "Department 09", "Operation 09001"};
    }
    void theNoteIsThePostingTheEventWillMake() {
        QFETCH(bool, listsRead);
        QFETCH(QString, employeeCode);
        QFETCH(QString, breakCode);
        QFETCH(QStringList, names);
        TestPlant plant(true);
        station::StationLists lists;
        station::Unread unread;
        if (listsRead) {
            QVERIFY(lists.readEmployees(plant.databaseFile(), unread));
            QVERIFY(lists.readDepartments(plant.databaseFile(), unread));
        }
        lists.takeBreakCodes({"09001", "09002", "09003", "09004", "9005"});
        const QDateTime at(QDate(2026, 3, 2), QTime(12, 0, 40));
        const pending::Entry note =
            ShiftEvents::noteOf({"Lunch", employeeCode, breakCode, at}, lists);
        const QString line =
            PostingLine::build({"0009005", names[0], names[1], names[2], at.time(), breakCode});
        QCOMPARE(note.line, line);
        QCOMPARE(note.at, at);
        QCOMPARE(note.employeeCode, employeeCode);
        QVERIFY(note.provisional);
        QVERIFY(!note.recordClosed);
    }

    // The number is an employee's as its badge would be: found, or while the database is held a
    // code the lists lack; nothing can say when the look-up failed.
    void theNumberIsAnEmployeesAsItsBadgeWouldBe_data() {
        QTest::addColumn<QString>("looked");  // found, none, failed
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("answer");
        QTest::newRow("found") << "found" << false << "04"
                               << "found";
        QTest::newRow("none") << "none" << false << "46"
                              << "none";
        QTest::newRow("none, held") << "none" << true << "46"
                                    << "found";
        QTest::newRow("zeros, held") << "none" << true << "00"
                                     << "none";
        QTest::newRow("failed") << "failed" << true << "46"
                                << "failed";
    }
    void theNumberIsAnEmployeesAsItsBadgeWouldBe() {
        QFETCH(QString, looked);
        QFETCH(bool, held);
        QFETCH(QString, code);
        QFETCH(QString, answer);
        using Employee = Found<lookups::Employee>;
        const Employee employee = looked == "found" ? Employee(lookups::Employee{"Maria Lopez", {}})
                                  : looked == "none" ? Employee::nothing()
                                                     : Employee::failure();
        const Found<Present> said = ShiftEvents::employeeConfirmed(employee, held, code);
        QCOMPARE(QString(said.found() ? "found" : said.none() ? "none" : "failed"), answer);
    }

    // A number refused says why in the title and the log: no employee's, or the event's code not
    // read yet.
    void aRefusedNumberSaysWhy_data() {
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("logged");
        using V = ShiftEvents::Verdict;
        QTest::newRow("no employee's") << int(V::NotAnEmployee) << "Sorry, Employee 46 Not Found."
                                       << "Lunch refused at its dialog: Sorry, Employee 46 Not "
                                          "Found.";
        QTest::newRow("codes unread")
            << int(V::CodesUnread)
            << "Sorry, The Lunch Code Is Not Read Yet: 46's Lunch Was Not Posted. Try Again In A "
               "Minute."
            << "Shift event refused: the break codes are not read yet (employee 46, Lunch).";
    }
    void aRefusedNumberSaysWhy() {
        QFETCH(int, why);
        QFETCH(QString, warning);
        QFETCH(QString, logged);
        const auto refusal = ShiftEvents::refusal(ShiftEvents::Verdict(why), "Lunch", "46");
        QCOMPARE(refusal.warning, warning);
        QCOMPARE(refusal.logged, logged);
    }

    // A posting not saved asks for its job scanned again, or a shift event's for the event
    // entered again, named as its button is.
    void aPostingNotSavedIsAskedForAgain_data() {
        QTest::addColumn<QString>("event");  // empty: a scan's posting
        QTest::addColumn<QString>("warning");
        QTest::newRow("a scan's") << ""
                                  << "Not saved: scan job 00012345 again";
        QTest::newRow("start") << "Start"
                               << "Not saved: enter the start of shift again";
        QTest::newRow("end") << "End"
                             << "Not saved: enter the end of shift again";
        QTest::newRow("lunch") << "Lunch"
                               << "Not saved: enter the lunch again";
        QTest::newRow("break") << "Break"
                               << "Not saved: enter the break again";
    }
    void aPostingNotSavedIsAskedForAgain() {
        QFETCH(QString, event);
        QFETCH(QString, warning);
        const ShiftEvent shift{event, "04", "09001", {}};
        QCOMPARE(ShiftEvents::notSavedWarning("00012345", event.isEmpty() ? nullptr : &shift),
                 warning);
    }

    // The note waits for the database as a scan's posting would only when nothing was kept
    // before it and the database was not found held.
    void theNoteIsRecordedAtOnceOnlyBehindNothing_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("keptBefore");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("free, nothing kept") << false << 0 << true;
        QTest::newRow("free, postings kept") << false << 2 << false;
        QTest::newRow("held, nothing kept") << true << 0 << false;
        QTest::newRow("held, postings kept") << true << 1 << false;
    }
    void theNoteIsRecordedAtOnceOnlyBehindNothing() {
        QFETCH(bool, held);
        QFETCH(int, keptBefore);
        QFETCH(bool, atOnce);
        QCOMPARE(ShiftEvents::recordsAtOnce(held, keptBefore), atOnce);
    }

    // Whatever the station is asked next, a lunch handed over before it is posted first, for
    // the employee who confirmed it.
    void everyVerbPostsTheEventHandedOverFirst_data() {
        QTest::addColumn<QString>("verb");
        for (const char* verb :
             {"scan", "Esc", "pick", "log off", "delete a posting", "shift button", "shift entered",
              "default department", "default operation", "default employee", "typed defaults",
              "defaults closed", "tick", "end", "leave folders", "take new folders"})
            QTest::newRow(verb) << QString::fromLatin1(verb);
    }
    void everyVerbPostsTheEventHandedOverFirst() {
        QFETCH(QString, verb);
        TestPlant plant(true);
        ServiceStation s(plant);
        s.startUp();
        s.station.shiftButtonPressed("Lunch");
        s.station.shiftEntered("Lunch", "04");
        QVERIFY(s.station.handedOverEvent());
        takeVerb(s.station, verb, plant);
        QVERIFY(!s.station.handedOverEvent() || verb == "shift entered");
        QCOMPARE(jobsPosted(plant).value(0), "00009005 04 09001");
        QCOMPARE(jobsPosted(plant).filter("09001").size(), 1);  // posted once
    }
};

QTEST_GUILESS_MAIN(TestShiftEventFlow)
#include "test_shift_event_flow.moc"
