/*
 * Drives the station window through its four shift events (start shift, end shift, lunch and
 * break) and checks the dialog each opens, what that dialog accepts, and what the station posts
 * afterwards. Each test builds its own StartedStation and opens a dialog with a cmdAction button,
 * a function key or a scanned code, then types an employee code and presses Return. A confirmed
 * code is handed to the station's service and is written to JOB and MODA only when the station's
 * Timer1_Timer runs or the station closes. Because of that, the tests call the ticks by hand in
 * the order they need. Time moves through Clock::advanceSeconds rather than by waiting.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include "common/clock.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "station/posting/pending_postings.h"
#include "station/window/frm_goto_lunch.h"
#include "station/window/frm_start_shift.h"
#include "station/window/shift_dialog.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

// Clicks the action button at index and returns the shift dialog that opened; the data rows below
// pair index 4 with Start Shift, 5 with End Shift, 0 with Lunch and 3 with Break.
ShiftDialog* pressShiftButton(Wexbury1& station, int index) {
    station.cmdAction.at(index)->click();
    return openShiftDialog();
}

// Typing with key clicks sends each character through the entry box's own filtering, as a keyboard
// would, before Return confirms.
void typeEntry(ShiftDialog* dialog, const QString& typed) {
    QTest::keyClicks(dialog->txtEntry, typed);
    QTest::keyClick(dialog->txtEntry, Qt::Key_Return);
}

// The data rows store the trigger as an int and cast it back, since the column type is int.
enum class Trigger { Button, FunctionKey, ScannedCode };

// Starts a shift event as the employee does: its button, its function key in the scan box, or
// its code scanned; then types the employee's code into the dialog.
void startShiftEvent(Wexbury1& station, Trigger trigger, int index, const QString& code) {
    switch (trigger) {
        case Trigger::Button:
            station.cmdAction.at(index)->click();
            break;
        case Trigger::FunctionKey:
            // The key name gives its number through mid(1): for "F7", 7 - 5 = 2, and Key_F5 + 2 is
            // Key_F7; this needs Qt's function key values to run in order.
            QTest::keyClick(station.txtEmpC, Qt::Key(Qt::Key_F5 + code.mid(1).toInt() - 5));
            break;
        case Trigger::ScannedCode:
            scan(station, code);
            break;
    }
    ShiftDialog* dialog = openShiftDialog();
    QVERIFY(dialog);
    // Every event here is confirmed by employee "04", the value the later row checks expect in the
    // Emplid column.
    typeEntry(dialog, "04");
}

// Each JOB row's fields are joined with '|' and the rows with newlines, in rowid order, so one
// comparison checks content and order; no rows gives an empty string.
QString jobRows(const TestPlant& plant) {
    return plant
        .column(
            "SELECT Job||'|'||Date||'|'||Emplid||'|'||LogInTime||'|'||Code FROM JOB "
            "ORDER BY rowid")
        .join('\n');
}

// Same for MODA, whose login time holds no seconds, as the expected "09:30" against JOB's
// "09:30:00" shows.
QString modaRows(const TestPlant& plant) {
    return plant
        .column(
            "SELECT DATE||'|'||EMPLID||'|'||SLOGINTIME||'|'||JOB||'|'||OPCODE FROM MODA "
            "ORDER BY rowid")
        .join('\n');
}

// A scan that the scanner has typed but the station has not yet read.
void queueScan(Wexbury1& station, const QString& code) {
    // Posting rather than sending leaves the key events in the queue until the next processEvents,
    // so a scan can sit unread behind a tick.
    auto post = [&](int key, const QString& text) {
        QCoreApplication::postEvent(station.txtEmpC,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };
    // Each character becomes Key_0 plus its digit value, so the code must hold digits only.
    for (QChar c : code) post(Qt::Key_0 + c.digitValue(), QString(c));
    // Return carrying "\r" ends the scan as the scanner's own Return would.
    post(Qt::Key_Return, QStringLiteral("\r"));
}

}  // namespace

// Each slot builds its own StartedStation, so no test sees another's rows, dialog or timers.
class TestShiftEvents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a button index with the dialog class it opens, the caption, the event name
    // the service reports, the picture label that must show, and the dialog size in twips.
    void buttonsOpenTheirDialog_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("gBreak");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("twips");
        QTest::newRow("Start Shift") << 4 << "frmStartShift"
                                     << "Start Shift"
                                     << "Start"
                                     << "Picture2" << QSize(6990, 2475);
        QTest::newRow("End Shift") << 5 << "frmStartShift"
                                   << "End Shift"
                                   << "End"
                                   << "Picture2" << QSize(6990, 2475);
        QTest::newRow("Lunch") << 0 << "frmGotoLunch"
                               << "Go To Lunch"
                               << "Lunch"
                               << "Picture1" << QSize(6930, 3015);
        QTest::newRow("Break") << 3 << "frmGotoLunch"
                               << "Go On Break"
                               << "Break"
                               << "Picture2" << QSize(6930, 3015);
    }
    // Checks the state straight after the press and before any tick: station timers stopped,
    // dialog timer at one second, countdown at 5, entry focused and OK hidden.
    void buttonsOpenTheirDialog() {
        QFETCH(int, index);
        QFETCH(QString, dialogClass);
        QFETCH(QString, caption);
        QFETCH(QString, gBreak);
        QFETCH(QString, picture);
        QFETCH(QSize, twips);
        StartedStation started;
        auto& [plant, running, station] = started;
        ShiftDialog* dialog = pressShiftButton(station, index);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), dialogClass);
        QCOMPARE(dialog->windowTitle(), caption);
        // The expected size goes through text::twipsToPixels, so the comparison is in pixels on
        // both sides.
        QCOMPARE(dialog->size(),
                 QSize(text::twipsToPixels(twips.width()), text::twipsToPixels(twips.height())));
        QCOMPARE(station.service().pressedShiftEvent(), gBreak);
        QVERIFY(station.service().shiftEventUnderWay());
        // Both station timers stop while the dialog is open, so no station tick runs while the
        // code is being typed.
        QVERIFY(!station.Timer1->isEnabled() && !station.Timer2->isEnabled());
        QVERIFY(dialog->Timer1->isTicking());
        QCOMPARE(dialog->Timer1->interval(), 1000);
        // The countdown shows 5 and the clock the time before the first tick.
        QCOMPARE(dialog->lblTimerCount->text(), QStringLiteral("Timer Countdown:  5"));
        QCOMPARE(dialog->lblStartTime->text(),
                 QStringLiteral("Start Time = ") + Clock::now().toString("HH:mm:ss"));
        QCOMPARE(dialog->focusWidget(), dialog->txtEntry);
        QVERIFY(!dialog->cmdOk->isVisible() && !dialog->cmdOk->isEnabled());
        // One picture shows the event: the lunch dialog has one for each of its two events.
        QVERIFY(dialog->findChild<QLabel*>(picture)->isVisible());
        // The cast is null for the shift dialog, which skips the check; on the lunch dialog
        // Picture1 shows for Lunch and hides for Break.
        if (auto* lunch = qobject_cast<frmGotoLunch*>(dialog))
            QCOMPARE(lunch->Picture1->isVisible(), gBreak == "Lunch");
    }

    // From "0a 4-x." only the digits 0 and 4 arrive; Backspace still removes one, and Escape
    // neither closes the dialog nor clears the entry.
    void entryTakesDigitsOnly() {
        StartedStation started;
        ShiftDialog* dialog = pressShiftButton(started.station, 4);
        QTest::keyClicks(dialog->txtEntry, "0a 4-x.");
        QCOMPARE(dialog->txtEntry->text(), QStringLiteral("04"));
        QTest::keyClick(dialog->txtEntry, Qt::Key_Backspace);
        QCOMPARE(dialog->txtEntry->text(), QStringLiteral("0"));
        QTest::keyClick(dialog->txtEntry, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->txtEntry->text(), QStringLiteral("0"));
    }

    // Countdown rows let the dialog run out, while close-box rows close it at once; two rows use
    // the shift dialog and two the lunch dialog.
    void closingWithoutConfirmationHandsNothingOver_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("countdown");
        QTest::newRow("shift dialog, countdown") << 4 << true;
        QTest::newRow("lunch dialog, countdown") << 0 << true;
        QTest::newRow("shift dialog, close box") << 5 << false;
        QTest::newRow("lunch dialog, close box") << 3 << false;
    }
    void closingWithoutConfirmationHandsNothingOver() {
        QFETCH(int, index);
        QFETCH(bool, countdown);
        StartedStation started;
        auto& [plant, running, station] = started;
        ShiftDialog* dialog = pressShiftButton(station, index);
        QTest::keyClicks(dialog->txtEntry, "04");
        // Six ticks, each one test second later, count the label from 5 down to 0 and leave the
        // dialog open; the seventh tick, below, ends it.
        for (int left = 5; countdown && left >= 0; --left) {
            Clock::advanceSeconds(1);
            dialog->Timer1_Timer();
            QCOMPARE(dialog->lblTimerCount->text(),
                     QStringLiteral("Timer Countdown:  %1").arg(left));
            QVERIFY(dialog->isVisible());
        }
        if (countdown)
            QCOMPARE(dialog->lblStartTime->text(), QStringLiteral("Start Time = 09:30:21"));
        // The QPointer turns null if the dialog is deleted, so the later comparison with the new
        // dialog holds whether or not the old one still exists.
        const QPointer<ShiftDialog> closing(dialog);
        // The void cast gives both branches of the conditional one type, since close returns bool
        // and Timer1_Timer returns nothing.
        countdown ? dialog->Timer1_Timer() : void(dialog->close());
        QVERIFY(!openShiftDialog());
        QVERIFY(station.isEnabled());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.focusWidget(), station.txtEmpC);
        QCOMPARE(station.txtEmpC->text(), QString());
        // With nothing confirmed, this tick finds no event under way and writes no MODA row.
        station.Timer1_Timer();
        QVERIFY(!station.service().shiftEventUnderWay());
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"0"});
        // A new opening starts a fresh dialog and countdown.
        ShiftDialog* again = pressShiftButton(station, index);
        QVERIFY(again && again != closing);
        // "Text1" in txtT shows a fresh dialog, whereas two ticks leave "2000" there, as the next
        // test shows.
        QCOMPARE(again->txtT->text(), QStringLiteral("Text1"));
    }

    // A second button while a dialog is open reuses it: the caption becomes End Shift, txtT keeps
    // "2000" from the two ticks, and the handed-over event takes the new event and the end-shift
    // code.
    void secondButtonRenamesTheOpenDialog() {
        StartedStation started;
        auto& [plant, running, station] = started;
        ShiftDialog* dialog = pressShiftButton(station, 4);
        dialog->Timer1_Timer();
        dialog->Timer1_Timer();
        QCOMPARE(pressShiftButton(station, 5), dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("End Shift"));
        QCOMPARE(dialog->txtT->text(), QStringLiteral("2000"));
        typeEntry(dialog, "04");
        QCOMPARE(station.service().handedOverEvent(),
                 station::ShiftEvent(
                     {"End", "04", station.service().breakCodes().endShift, Clock::now()}));
    }

    // The event waits apart from the display, which shows what it showed.
    void enterHandsTheEventToTheStation() {
        // After Return the dialog hides and the event holds the event name, employee, start-shift
        // code and time. Nothing is posted yet, so txtDept and txtEmpl keep their placeholder text
        // until a tick.
        StartedStation started;
        auto& [plant, running, station] = started;
        ShiftDialog* dialog = pressShiftButton(station, 4);
        typeEntry(dialog, "04");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(station.txtEmpC->text(), QString());
        QCOMPARE(station.service().handedOverEvent(),
                 station::ShiftEvent(
                     {"Start", "04", station.service().breakCodes().startShift, Clock::now()}));
        QCOMPARE(station.txtDept->text(), QStringLiteral("xxxxx"));
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("xxxxx xxxxxx"));
        QVERIFY(station.service().shiftEventUnderWay());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.focusWidget(), station.txtEmpC);
    }

    // Any other number closes the dialog with its reason on the station's title, and the next
    // person's badge, typed at once, is a scan of its own.
    void onlyAnEmployeeCodeIsHandedOver_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");  // empty: the station's own
        // Refused codes change the title, beep and write a log line; the empty and "00" rows close
        // quietly with the title left as it was.
        QTest::newRow("three digits") << "041"
                                      << "Sorry, Employee 041 Not Found.";
        QTest::newRow("one digit") << "4"
                                   << "Sorry, Employee 4 Not Found.";
        QTest::newRow("nobody's code") << "19"
                                       << "Sorry, Employee 19 Not Found.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("zeros") << "00"
                               << "";
    }
    void onlyAnEmployeeCodeIsHandedOver() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        StartedStation started;
        auto& [plant, running, station] = started;
        // The lunch dialog makes "Lunch refused" the log text looked for when a code is refused.
        ShiftDialog* dialog = pressShiftButton(station, 0);  // Lunch
        typeEntry(dialog, typed);
        QVERIFY(!openShiftDialog());
        QCOMPARE(station.Label9->text(), title.isEmpty() ? kStationTitle : title);
        // A refusal beeps three times; a quiet close does not beep.
        QCOMPARE(ui::beepCount(), title.isEmpty() ? 0 : 3);
        QCOMPARE(QString::fromUtf8(plant.read("JobTracking.log")).contains("Lunch refused"),
                 !title.isEmpty());
        QVERIFY(!station.service().handedOverEvent());
        QVERIFY(station.Timer1->isEnabled());
        QCoreApplication::processEvents();  // the station window takes the keyboard back
        QWidget* typedInto = QApplication::focusWidget();
        QCOMPARE(typedInto, station.txtEmpC);
        // "05" typed straight after goes to the station's scan box as a scan of its own and fills
        // the employee name for that code.
        QTest::keyClicks(typedInto, "05");
        QTest::keyClick(typedInto, Qt::Key_Return);
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Tom Becker"));
        // After a refusal the tick posts nothing and ends the event under way.
        station.Timer1_Timer();
        QCOMPARE(plant.rowCount("MODA"), 0);
        QVERIFY(!station.service().shiftEventUnderWay());
    }

    // Crosses the four events with the three triggers into twelve rows, each carrying the button
    // index, the function key name and the operation code expected in the posted rows.
    void eachShiftEventPostsItsRows_data() {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");
        const struct {
            const char* name;
            int index;
            const char* key;
            const char* code;
        } events[] = {{"Start Shift", 4, "F5", "09003"},
                      {"End Shift", 5, "F6", "09004"},
                      {"Lunch", 0, "F7", "09001"},
                      {"Break", 3, "F8", "09002"}};
        const struct {
            const char* name;
            Trigger trigger;
        } triggers[] = {{"button", Trigger::Button},
                        {"function key", Trigger::FunctionKey},
                        {"scanned code", Trigger::ScannedCode}};
        for (const auto& event : events)
            for (const auto& trigger : triggers)
                QTest::addRow("%s by %s", event.name, trigger.name)
                    << int(trigger.trigger) << event.index << event.key << event.code;
    }
    // Nothing is posted before the station's tick; the tick then writes one JOB row and one MODA
    // row for the shift job, employee 04 and the event's code. It also clears the display.
    void eachShiftEventPostsItsRows() {
        QFETCH(int, trigger);
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, code);
        StartedStation started;
        auto& [plant, running, station] = started;
        // The key name goes in as the code argument; the Button trigger does not use it.
        startShiftEvent(station, Trigger(trigger), index, key);
        QVERIFY(!openShiftDialog());
        QCOMPARE(jobRows(plant), QString());
        station.Timer1_Timer();
        QCOMPARE(jobRows(plant), "00009005|2026-12-14|04|09:30:00|" + code);
        QCOMPARE(modaRows(plant), "2026-12-14|04|09:30|00009005|" + code);
        QVERIFY(!station.service().shiftEventUnderWay());
        QCOMPARE(station.txtEmpC->text(), QString());
        for (QLineEdit* box :
             {station.txtDept, station.txtOper, station.txtEmpl, station.txtEmplCode})
            QCOMPARE(box->text(), QString());
        // A second tick adds no second MODA row, so each event posts once.
        station.Timer1_Timer();
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"1"});
    }

    // The employee is still on a job: scanning in removes that posting and lets pending events
    // run, and a clock tick then must not end the shift event under way.
    void shiftEventOfAnEmployeeOnAJob() {
        // Employee 04 is first put on job 00012345 with operation 03004, leaving one line in
        // lstJob.
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"04", "03004", "00012345"});
        QCOMPARE(station.lstJob->count(), 1);
        startShiftEvent(station, Trigger::Button, 0, "F7");
        // The queued tick waits in the event queue while the direct tick runs; when the direct
        // tick lets pending events run, the queued tick runs inside it and must not end the shift
        // event under way.
        QMetaObject::invokeMethod(&station, &Wexbury1::Timer1_Timer, Qt::QueuedConnection);
        station.Timer1_Timer();
        // The job's row stays first and the lunch row of the shift job follows; lstJob then shows
        // only the shift job.
        QCOMPARE(plant.column("SELECT Job || ' ' || Code FROM JOB ORDER BY rowid"),
                 (QStringList{"00012345 03004", "00009005 09001"}));
        QCOMPARE(station.lstJob->count(), 1);
        QVERIFY(station.lstJob->item(0)->text().startsWith("00009005 Maria Lopez"));
    }

    // Without the refresh a job opened after the event would be refused as not active.
    void pickerRefreshResumesAfterAShiftEvent_data() {
        QTest::addColumn<bool>("individual");
        QTest::newRow("global dedicated") << false;
        QTest::newRow("individual") << true;
    }
    // Timer2 stops while a shift event runs; after the tick posts it, Timer2 runs again in global
    // dedicated mode but stays off in individual mode.
    void pickerRefreshResumesAfterAShiftEvent() {
        QFETCH(bool, individual);
        StartedStation started;
        auto& [plant, running, station] = started;
        if (individual) station.mnuIndividual->trigger();
        startShiftEvent(station, Trigger::Button, 4, "F5");
        QVERIFY(!station.Timer2->isEnabled());
        station.Timer1_Timer();
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"1"});
        QCOMPARE(station.Timer2->isEnabled(), !individual);
        if (individual) return;
        // A job inserted into JOBLOG with status 0 after the event is read by one Timer2 tick, so
        // the later scan of that job is accepted and posted last.
        plant.exec("INSERT INTO JOBLOG (Job, Status) VALUES ('00012399', 0)");
        station.Timer2_Timer();
        scanAll(station, {"04", "03004", "00012399"});
        QCOMPARE(plant.column("SELECT Job FROM JOB ORDER BY rowid").last(), "00012399");
    }

    // The employee of a shift event is on a job, so handing the event over lets pending events
    // run; a second employee's scan read then is a scan of its own, and the event stays with
    // the employee who confirmed it.
    void shiftEventStaysWithItsEmployee() {
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"04", "03004", "00012345"});
        station.cmdAction.at(0)->click();  // Lunch
        ShiftDialog* dialog = openShiftDialog();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->txtEntry, "04");
        QTest::keyClick(dialog->txtEntry, Qt::Key_Return);
        // The "05" scan is queued before the tick, so it is read while pending events run, after
        // employee 04's event was handed over.
        queueScan(station, "05");
        station.Timer1_Timer();
        QCoreApplication::processEvents();
        // Both rows belong to 04; the queued scan takes no part in the event.
        QCOMPARE(plant.column("SELECT Emplid || ' ' || Job || ' ' || Code FROM JOB ORDER BY rowid"),
                 (QStringList{"04 00012345 03004", "04 00009005 09001"}));
        QCOMPARE(station.txtEmplCode->text(), "05");  // read after the event, not lost
    }

    // Closing the station posts the event it was handed, without waiting for a tick.
    void closingTheStationPostsTheEventHandedOver() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // The Button trigger ignores "F7"; button 0 opens Lunch.
        startShiftEvent(station, Trigger::Button, 0, "F7");
        QVERIFY(!openShiftDialog());
        QCOMPARE(jobRows(plant), QString());
        QVERIFY(station.close());
        QCOMPARE(jobRows(plant), "00009005|2026-12-14|04|09:30:00|09001");
        // Nothing is left in the pending file once the event is posted on close.
        QCOMPARE(plant.read(pending::kFileName), QByteArray());
    }

    // The End Shift dialog shows its picture from the start, and pressing Start Shift swaps the
    // picture on the same dialog. The Lunch and Break dialogs then each show the time, a countdown
    // of 5 and only their own picture.
    void shiftDialogsShowTheirEventFromTheFirstMoment() {
        StartedStation started;
        Wexbury1& station = started.station;
        station.cmdAction.at(5)->click();  // End Shift
        auto* endShift = dynamic_cast<frmStartShift*>(openShiftDialog());
        QVERIFY(endShift);
        QCOMPARE(endShift->Picture2->pixmap().toImage(),
                 ShiftDialog::eventPicture(art::ShiftButton::EndShift).toImage());
        station.cmdAction.at(4)->click();  // Start Shift, the open dialog re-captioned
        QCOMPARE(endShift->Picture2->pixmap().toImage(),
                 ShiftDialog::eventPicture(art::ShiftButton::StartShift).toImage());
        endShift->close();

        // The time is read once before the loop and the clock is not advanced, so both dialogs
        // must show that same start time.
        const QString now = Clock::now().toString("HH:mm:ss");
        for (int button : {0, 3}) {  // Lunch, Break
            station.cmdAction.at(button)->click();
            auto* dialog = dynamic_cast<frmGotoLunch*>(openShiftDialog());
            QVERIFY(dialog);
            QCOMPARE(dialog->lblStartTime->text(), "Start Time = " + now);
            QCOMPARE(dialog->lblTimerCount->text(), "Timer Countdown:  5");
            // isVisibleTo judges the picture's visibility relative to the dialog alone.
            QCOMPARE(dialog->Picture1->isVisibleTo(dialog), button == 0);
            QCOMPARE(dialog->Picture2->isVisibleTo(dialog), button == 3);
            dialog->close();
        }
    }
};

// QTEST_MAIN builds a QApplication, which the widgets, focus checks and posted key events need.
QTEST_MAIN(TestShiftEvents)
#include "test_shift_events.moc"
