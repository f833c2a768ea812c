// A shift event on its way through the station: the event handed over is posted once, before
// whatever the station does next, by every verb of the service.

#include <QTest>

#include "common/program_state.h"
#include "posting_columns.h"
#include "service_station.h"
#include "station/shift_event_flow.h"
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

    void theNoteIsTakenOnce() {
        ShiftEvents events([](const ShiftEvent&) {});
        const pending::Entry note{"line", QDateTime(QDate(2026, 3, 2), QTime(12, 0)), "04"};
        events.noted(note);
        QCOMPARE(events.takeNote(), std::optional(note));
        QVERIFY(!events.note());
        QVERIFY(!events.takeNote());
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
