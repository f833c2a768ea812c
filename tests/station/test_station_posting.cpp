// The station driven like a scanner: codes typed into the scan box and ended with Enter.

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include "accessibility_events.h"
#include "app/running_station.h"
#include "common/clock.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "posting_columns.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting_line.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Drives the job-tracking station the way a scanner would, typing codes into the scan box and
// ending each with Enter, then checks what every sequence leaves behind: the monthly WX files, the
// open-postings file LogFile.Dat, the JOB and MODA rows, the title label and its colour, the beep
// count and the message boxes. Each test builds a TestPlant, fixes the Clock so times and file
// names come out predictable, and starts a station on it. A posting is usually scanned as
// employee, then operation, then job, and the refusals show what happens when that order is
// broken. kTitle is the text the title label holds while no warning stands.
const char* const kTitle = "J O B   T R A C K I N G";

// Builds one open-posting record for the given job and employee, with Press, Running, {8, 0} and
// 02002 fixed, so tests can seed LogFile.Dat and compare records without spelling out the record
// layout.
QString line(const QString& job, const QString& employee) {
    return PostingLine::build({job, employee, "Press", "Running", {8, 0}, "02002"});
}

QString modaRow(const TestPlant& plant) {
    return postingcolumns::modaRows(plant);
}

QString jobRows(const TestPlant& plant) {
    return postingcolumns::jobRows(plant);
}

// Reads the colour Label9 paints its text with; the tests expect white for the plain title and red
// while a refusal or warning stands.
QColor titleColour(const Wexbury1& station) {
    return station.Label9->palette().color(QPalette::WindowText);
}

// A station started on a plant prepared first, with beeps and messages of the start-up
// forgotten.
struct Station {
    // Start-up runs before the counters are reset, so only the beeps and message boxes caused by
    // the test itself are counted.
    explicit Station(const TestPlant& plant) : running(plant.programFolder()) {
        window.startUp();
        ui::resetBeepCount();
        MessageBox::clearShown();
    }
    app::RunningStation running;
    // Initialised from running, so it must stay declared after running: members are built in
    // declaration order, and the reference would otherwise bind to an unbuilt object.
    Wexbury1& window = running.window();
};

}  // namespace

class TestStationPosting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One complete posting by employee 02, checked in every place it lands, after renaming a
    // department and an operation so their names must be cut short.
    void pressCrewPostsEverywhere() {
        TestPlant plant(true);
        // "Press Room" and "Fold 11x17" are too long for the posted line, which shows them as
        // "Press Roo" and "Fold 11x1".
        plant.exec("UPDATE DEPTS SET Dept = 'Press Room' WHERE DeptID = '03'");
        plant.exec("UPDATE OPN SET \"Desc\" = 'Fold 11x17' WHERE OpCode = '03004'");
        // The fixed time 2026-12-14 14:05:09 picks the month file WX2612.dat and puts "14 " in
        // front of its line.
        Clock::setFixed({{2026, 12, 14}, {14, 5, 9}});
        Station s(plant);
        Wexbury1& station = s.window;
        // The clock is stopped so no tick acts between the scans; the assertion that Timer1 is
        // enabled again shows that the posting itself restarts it.
        station.Timer1->setEnabled(false);
        scanAll(station, {"02", "03004", "00012345"});

        const QString posted = "00012345 Press Crew    Press Roo, Fold 11x1 14:05:09     03004";
        // The monthly file gets the day, the record and CRLF, while LogFile.Dat holds the same
        // record with no line end.
        QCOMPARE(plant.read("WX2612.dat"), "14 " + posted.toLatin1() + "\r\n");
        QCOMPARE(plant.read("LogFile.Dat"), posted.toLatin1());
        QCOMPARE(listed(station.lstJob), QStringList{posted});
        // JOB keeps the start time to the minute (14:05:09 becomes 14:05:00), while the MODA row
        // keeps 14:05:09 in its third column.
        QCOMPARE(jobRows(plant), "00012345|2026-12-14|02|14:05:00|14:05:00|00:00|03004|null");
        QCOMPARE(modaRow(plant),
                 "2026-12-14|02|14:05:09|14:05:00|14:05|14:05|00:00|00012345|03004|0|"
                 "46370.58690972|0|0");
        QCOMPARE(station.Label9->text(), kTitle);
        QCOMPARE(titleColour(station), QColor(Qt::white));
        QVERIFY(station.Timer1->isEnabled());
        // After the posting the scan box, the picker and all four display boxes are empty, ready
        // for the next person.
        QCOMPARE(station.txtEmpC->text(), QString());
        QCOMPARE(station.cboJobs->currentText(), QString());
        for (QLineEdit* box :
             {station.txtDept, station.txtOper, station.txtEmpl, station.txtEmplCode})
            QCOMPARE(box->text(), QString());
        QCOMPARE(ui::beepCount(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The employee name is cut to 13 characters in the posted line ("Maintenance Crew" becomes
    // "Maintenance C"), yet both tables record employee 03 by its id.
    void maintenanceCrewIsKnownByThirteenCharacters() {
        TestPlant plant(true);
        plant.exec("UPDATE OPN SET \"Desc\" = 'Run' WHERE OpCode = '02001'");
        // No seconds are given, so the line shows 07:30:00.
        Clock::setFixed({{2026, 12, 14}, {7, 30}});
        Station s(plant);
        scanAll(s.window, {"03", "02001", "00012345"});
        const QString posted = "00012345 Maintenance C Press, Run           07:30:00     02001";
        QCOMPARE(plant.read("LogFile.Dat"), posted.toLatin1());
        QCOMPARE(plant.column("SELECT Emplid FROM JOB"), QStringList{"03"});
        QCOMPARE(plant.column("SELECT EMPLID FROM MODA"), QStringList{"03"});
    }

    // The rows take the date of the posting itself, even while the station's date box lags.
    void monthEndPostsIntoTwoMonths() {
        // The two postings fall one second before and one second after midnight at the end of
        // March.
        TestPlant plant(true);
        Clock::setFixed({{2026, 3, 31}, {23, 59, 59}});
        Station s(plant);
        Wexbury1& station = s.window;
        station.Timer1->setEnabled(false);
        // The date box is set a day behind the clock to show that the rows ignore it.
        station.txtDate->setText("03/30/26");
        scanAll(station, {"02", "02002", "00012345"});
        Clock::setFixed({{2026, 4, 1}, {0, 0, 1}});
        scanAll(station, {"04", "03001", "00012346"});
        // Each posting goes to the file of its own month (WX2603 with day 31, WX2604 with day 01),
        // and the JOB and MODA dates follow the clock rather than the date box.
        QCOMPARE(plant.read("WX2603.dat"),
                 "31 00012345 Press Crew    Press, Running       23:59:59     02002\r\n");
        QCOMPARE(plant.read("WX2604.dat"),
                 "01 00012346 Maria Lopez   Bindery, Cutting     00:00:01     03001\r\n");
        QCOMPARE(plant.column("SELECT Date FROM JOB ORDER BY rowid"),
                 (QStringList{"2026-03-31", "2026-04-01"}));
        QCOMPARE(plant.column("SELECT DATE || ' ' || LOGINTIME FROM MODA ORDER BY rowid"),
                 (QStringList{"2026-03-31 23:59:59", "2026-04-01 00:00:01"}));
    }

    // escapeFirst presses Esc before the scans, codes are the scans in order, title is the
    // expected label text and beeps the expected count. A posting refused for a missing department
    // or employee beeps 100 times, and a bad job code beeps 3 times.
    void refusals_data() {
        QTest::addColumn<bool>("escapeFirst");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("beeps");
        QTest::newRow("department")
            << true << QStringList{"00012345"} << "You Are Missing the Department!!!" << 100;
        // The unknown operation's own refusal, then the posting's.
        QTest::newRow("unknown operation") << true << QStringList{"03999", "00012345"}
                                           << "You Are Missing the Department!!!" << 103;
        QTest::newRow("employee") << true << QStringList{"03004", "00012345"}
                                  << "You Are Missing the Employee!!!" << 100;
        // The unknown code's own warning and beeps, then the posting's refusal.
        QTest::newRow("unknown employee") << true << QStringList{"03004", "77", "00012345"}
                                          << "You Are Missing the Department!!!" << 103;
        // Without Esc the display still holds its start-up text, so the job scan is dropped with
        // no title change and no beep.
        QTest::newRow("placeholders") << false << QStringList{"02", "00012345"} << kTitle << 0;
        QTest::newRow("closed job") << false << QStringList{"02", "03004", "00012340"}
                                    << "Sorry, 00012340 Is Not Active." << 3;
        // Nine characters are refused even though the last eight, 00012345, are an open job.
        QTest::newRow("nine characters") << false << QStringList{"02", "03004", "000123450"}
                                         << "Sorry, 000123450 Is Not A Valid Code." << 3;
        // A job number of all zeros is refused as a code and is not looked up as a job.
        QTest::newRow("zero job") << false << QStringList{"02", "03004", "00000000"}
                                  << "Sorry, 00000000 Is Not A Valid Code." << 3;
        // A 120-character scan appears in the refusal as its first twelve characters followed by
        // "...".
        QTest::newRow("very long scan") << false << QStringList{"02", "03004", QString(120, u'7')}
                                        << "Sorry, 777777777777... Is Not A Valid Code." << 3;
    }
    // Every row must leave nothing recorded anywhere: no JOB or MODA rows, an empty LogFile.Dat,
    // no month file and no message box.
    void refusals() {
        QFETCH(bool, escapeFirst);
        QFETCH(QStringList, codes);
        QFETCH(QString, title);
        QFETCH(int, beeps);
        StartedStation started;
        auto& [plant, running, station] = started;
        // Esc first replaces the start-up display, as escapeShowsTheDefaultsAndEmptiesTheBox
        // shows, so these rows reach the checks for a missing department or employee instead of
        // being dropped.
        if (escapeFirst) QTest::keyClick(station.txtEmpC, Qt::Key_Escape);
        scanAll(station, codes);
        QCOMPARE(station.Label9->text(), title);
        QCOMPARE(ui::beepCount(), beeps);
        QCOMPARE(plant.rowCount("JOB") + plant.rowCount("MODA"), 0);
        QCOMPARE(plant.read("LogFile.Dat"), QByteArray());
        QVERIFY(!QFile::exists(plant.file("WX2612.dat")));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // A closed job leaves a red, scrolling warning but keeps the employee and operation on the
    // display, so the next job scan posts without scanning them again. The saved posting brings
    // back the white title and stops the scrolling.
    void jobNotActiveThenActive() {
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"02", "03004", "00012340"});
        QCOMPARE(titleColour(station), QColor(Qt::red));
        QCOMPARE(station.service().warning(), "Sorry, 00012340 Is Not Active.");
        QVERIFY(station.service().warningScrolls());
        QCOMPARE(station.txtEmpl->text(), "Press Crew");
        QCOMPARE(station.txtOper->text(), "Stitching");
        scan(station, "00012345");
        QCOMPARE(plant.rowCount("JOB"), 1);
        QCOMPARE(station.Label9->text(), kTitle);
        QCOMPARE(titleColour(station), QColor(Qt::white));
        QVERIFY(!station.service().warningScrolls());
    }

    // A posting refused as it stands (its employee deleted after the badge was read): its
    // message goes with the next key, the red refusal stays in the title through the next
    // person's scans and the clock's ticks until a posting is saved.
    void refusedPostingStaysInTheTitleUntilAPostingIsSaved() {
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"02", "03004"});
        // The employee is deleted after the badge was read, so the posting fails when it is saved
        // rather than when it is scanned.
        plant.exec("DELETE FROM EMPLOYEES WHERE EmplID = ?", {"02"});
        // Listening for accessibility notices starts here, so only notices caused by the refused
        // posting and what follows it are counted.
        AccessibilityEvents told;
        scan(station, "00012345");
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.startsWith("The posting was NOT saved."));
        const QString refusal = "Not saved: scan job 00012345 again";
        QCOMPARE(station.Label9->text(), refusal);
        QCOMPARE(titleColour(station), QColor(Qt::red));

        // Another person's employee and operation scans, and then a clock tick, must not replace
        // the standing refusal.
        scanAll(station, {"04", "03001"});
        // Calling the tick handler directly stands in for Timer1 firing.
        station.Timer1_Timer();
        QCOMPARE(station.service().warning(), refusal);
        QVERIFY(station.Label9->text().contains("scan job 00012345"));
        QCOMPARE(titleColour(station), QColor(Qt::red));
        // A screen reader heard it once, not again as the title scrolls and the scans go on.
        QCOMPARE(told.notified(&station), QStringList{refusal});
        scan(station, "00012346");
        // The next saved posting, employee 04 on job 00012346, is what clears the refusal.
        QCOMPARE(plant.column("SELECT Job || Emplid FROM JOB"), QStringList{"0001234604"});
        QCOMPARE(station.Label9->text(), kTitle);
        QCOMPARE(titleColour(station), QColor(Qt::white));
    }

    void reservedJobNeedsNoOpenList() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // Job 00099999 has no JOBLOG row at all, yet after a refused closed job it posts using the
        // employee and operation still shown.
        QCOMPARE(plant.column("SELECT Status FROM JOBLOG WHERE Job = '00099999'"), QStringList{});
        scanAll(station, {"02", "03004", "00012340"});
        QCOMPARE(station.Label9->text(), "Sorry, 00012340 Is Not Active.");
        scan(station, "00099999");
        QCOMPARE(plant.column("SELECT Job FROM JOB"), QStringList{"00099999"});
    }

    // Short numbers typed into the picker are padded with zeros to eight characters, so "123"
    // posts as job 00000123.
    void jobPicker_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("job");
        QTest::newRow("without leading zeros") << "123"
                                               << "00000123";
        QTest::newRow("eight characters") << "00012345"
                                          << "00012345";
    }
    void jobPicker() {
        QFETCH(QString, typed);
        QFETCH(QString, job);
        TestPlant plant(true);
        // Gives the station a JOBLOG row for 00000123, so the padded number has a job to match.
        plant.exec("INSERT INTO JOBLOG (Job, Status) VALUES ('00000123', 0)");
        Station s(plant);
        scanAll(s.window, {"02", "03004"});
        QTest::keyClicks(s.window.cboJobs, typed);
        QTest::keyClick(s.window.cboJobs, Qt::Key_Return);
        QCOMPARE(plant.column("SELECT Job FROM JOB"), QStringList{job});
        // The picker is emptied after the posting, just as the scan box is.
        QCOMPARE(s.window.cboJobs->currentText(), QString());
    }

    // A job number typed from a worn work order with a digit too many is refused as the scan box
    // refuses it: its last eight characters are another job's number.
    void jobPickerRefusesMoreThanEightCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nine digits") << "100012345";
        QTest::newRow("eleven digits") << "77700012345";
        QTest::newRow("nine, zero in front") << "000012345";
    }
    void jobPickerRefusesMoreThanEightCharacters() {
        QFETCH(QString, typed);
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"02", "03004"});
        // Beeps are reset here so the count reflects only the picker's refusal.
        ui::resetBeepCount();
        QTest::keyClicks(station.cboJobs, typed);
        QTest::keyClick(station.cboJobs, Qt::Key_Return);
        QCOMPARE(station.Label9->text(), "Sorry, " + typed + " Is Not A Valid Code.");
        QVERIFY(ui::beepCount() > 0);
        QCOMPARE(plant.rowCount("JOB"), 0);
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(plant.read("LogFile.Dat"), QByteArray());
        // The picker is emptied even when its number is refused.
        QCOMPARE(station.cboJobs->currentText(), QString());
        scan(station, typed);  // the scan box says the same
        QCOMPARE(station.Label9->text(), "Sorry, " + typed + " Is Not A Valid Code.");
        scan(station, "00012345");  // the display still holds the employee and operation
        QCOMPARE(plant.column("SELECT Job FROM JOB"), QStringList{"00012345"});
    }

    // Only Return makes a choice: typed text left behind when focus moves away posts nothing.
    void leavingTheJobPickerIsNotAChoice() {
        StartedStation started;
        auto& [plant, running, station] = started;
        scanAll(station, {"02", "03004"});
        QTest::keyClicks(station.cboJobs, "00012345");
        leaveBox(station.cboJobs->lineEdit());
        QCOMPARE(plant.rowCount("JOB"), 0);
    }

    void jobPickerHandsCodesToTheScanBox() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // With nothing scanned yet, "05" typed in the picker is taken as an employee code and
        // "03004" as an operation, as if they had come from the scan box.
        QTest::keyClicks(station.cboJobs, "05");
        QTest::keyClick(station.cboJobs, Qt::Key_Return);
        QCOMPARE(station.txtEmpl->text(), "Tom Becker");
        QCOMPARE(station.txtEmplCode->text(), "05");
        QTest::keyClicks(station.cboJobs, "03004");
        QTest::keyClick(station.cboJobs, Qt::Key_Return);
        QCOMPARE(station.txtOper->text(), "Stitching");
        // Choosing a listed job then posts it for employee 05, the code the picker handed over.
        choose(station.cboJobs, "00012346");
        QCOMPARE(plant.column("SELECT Job || Emplid FROM JOB"), QStringList{"0001234605"});
        QVERIFY(station.Timer1->isEnabled());  // the clock runs on while a job is picked
        // Timer2 stays off because the picker still has focus.
        QVERIFY(!station.Timer2->isEnabled());
    }

    // The picker's list stays still while a person picks; the clock runs on.
    void focusInTheJobPickerPausesTheRefresh_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("paused");
        QTest::newRow("clicked") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("tabbed") << int(Qt::TabFocusReason) << true;
        QTest::newRow("its list closed") << int(Qt::PopupFocusReason) << false;
        QTest::newRow("window came back") << int(Qt::ActiveWindowFocusReason) << false;
    }
    void focusInTheJobPickerPausesTheRefresh() {
        QFETCH(int, reason);
        QFETCH(bool, paused);
        StartedStation started;
        auto& [plant, running, station] = started;
        QVERIFY(station.Timer1->isEnabled() && station.Timer2->isEnabled());
        // The opposite state is set first, so the assertions show that focus-in hides the defaults
        // frame and shows the job list.
        station.fraDefaults->show();
        station.lstJob->hide();
        // The event is sent directly so the focus reason is exactly the one in the row.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::FocusReason(reason));
        QApplication::sendEvent(station.cboJobs, &focusIn);
        QVERIFY(station.Timer1->isTicking());
        // Only a mouse or tab focus pauses Timer2 and swaps the panels; Timer1 keeps ticking for
        // every reason.
        QCOMPARE(station.Timer2->isEnabled(), !paused);
        QCOMPARE(station.fraDefaults->isHidden(), paused);
        QCOMPARE(station.lstJob->isHidden(), !paused);
    }

    // A job refused in the picker leaves the clock running: kept postings and shift events
    // wait for its tick. While a person types there, the tick leaves the keys where they are.
    void jobRefusedInThePickerLeavesTheClockRunning_data() {
        QTest::addColumn<bool>("individual");
        QTest::newRow("global dedicated") << false;
        QTest::newRow("individual") << true;
    }
    void jobRefusedInThePickerLeavesTheClockRunning() {
        QFETCH(bool, individual);
        StartedStation started;
        auto& [plant, running, station] = started;
        // Individual mode is switched on through its menu item before the scans.
        if (individual) station.mnuIndividual->trigger();
        scanAll(station, {"02", "03004"});
        QCoreApplication::processEvents();  // the window is shown and takes the keyboard
        QVERIFY(station.isActiveWindow() && station.cboJobs->isEnabled());
        // The click gives the picker focus, which pauses Timer2.
        QTest::mouseClick(station.cboJobs->lineEdit(), Qt::LeftButton);
        QVERIFY(!station.Timer2->isEnabled());
        // A partial number is typed, and the tick that follows must leave the text, the focus and
        // the paused refresh as they are.
        QTest::keyClicks(station.cboJobs, "0001234");
        station.Timer1_Timer();
        QCOMPARE(station.cboJobs->currentText(), "0001234");
        QCOMPARE(station.focusWidget(), station.cboJobs);
        QVERIFY(!station.Timer2->isEnabled());  // the list stays as the person reads it
        // The final "0" completes 00012340, a closed job, so Return brings the not-active refusal.
        QTest::keyClicks(station.cboJobs, "0");
        QTest::keyClick(station.cboJobs, Qt::Key_Return);
        QCOMPARE(station.Label9->text(), "Sorry, 00012340 Is Not Active.");
        QCOMPARE(plant.rowCount("JOB"), 0);
        QVERIFY(station.Timer1->isTicking());
        // After the refusal, focus is back in the scan box.
        QCOMPARE(station.focusWidget(), station.txtEmpC);
        station.Timer1_Timer();
        // The next tick resumes the refresh only in Global Dedicated mode; in individual mode
        // Timer2 stays off.
        QCOMPARE(station.Timer2->isEnabled(), !individual);
    }

    // A shift event handed over by a dialog: the employee's code, then the break's code as an
    // operation and the shift job as the job, never refused as not open.
    void shiftEventPostsTheShiftJob() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // The clock is stopped so the shift event waits for the explicit tick instead of running
        // at once.
        station.Timer1->setEnabled(false);
        scanAll(station, {"02", "03004", "00012345"});
        QCOMPARE(station.lstJob->count(), 1);
        confirmShiftEvent(station, 4, "02");  // Start Shift
        station.Timer1_Timer();
        // The tick posts shift job 00009005 with operation 09003 after the earlier posting, and
        // the open list then shows only the shift posting, in place of the line for 00012345.
        QCOMPARE(postingcolumns::jobsPosted(plant),
                 (QStringList{"00012345 02 03004", "00009005 02 09003"}));
        QCOMPARE(plant.column("SELECT JOB || ' ' || OPCODE FROM MODA ORDER BY rowid").last(),
                 "00009005 09003");
        // Once posted, the shift event is no longer marked as under way.
        QVERIFY(!station.service().shiftEventUnderWay());
        QCOMPARE(listed(station.lstJob),
                 QStringList{"00009005 Press Crew    Time Cloc, Start Shi 09:30:15     09003"});
        for (QLineEdit* box :
             {station.txtDept, station.txtOper, station.txtEmpl, station.txtEmplCode})
            QCOMPARE(box->text(), QString());
    }

    void escapeShowsTheDefaultsAndEmptiesTheBox() {
        StartedStation started;
        auto& [plant, running, station] = started;
        openDefaults(station);
        QVERIFY(choose(station.cboDept, "Press"));
        QVERIFY(choose(station.cboOper, "Running"));
        QVERIFY(choose(station.cboEmpl, "Maria Lopez"));
        scan(station, "03004");  // the display shows another operation until Esc
        // A partial "0x" is typed so the test shows that Esc throws it away.
        QTest::keyClicks(station.txtEmpC, "0x");
        QTest::keyClick(station.txtEmpC, Qt::Key_Escape);
        QCOMPARE(station.txtEmpC->text(), QString());
        QCOMPARE(station.txtDept->text(), "Press");
        QCOMPARE(station.txtOper->text(), "Running");
        QCOMPARE(station.txtEmpl->text(), "Maria Lopez");
        // "04" is Maria Lopez's code, and it is the employee the posting that follows takes.
        QCOMPARE(station.txtEmplCode->text(), "04");
        scan(station, "00012345");
        QCOMPARE(plant.column("SELECT Emplid FROM JOB"), QStringList{"04"});
    }

    // With a default employee, the display returns to Press, Running, Maria Lopez and 04 after a
    // posting. Without one, the employee boxes are blank and the scanned operation's Bindery and
    // Stitching stay on the display.
    void afterAPostingTheDisplayReturnsToTheDefaults_data() {
        QTest::addColumn<QString>("defaultEmployee");
        QTest::addColumn<QStringList>("display");
        QTest::newRow("default employee")
            << "Maria Lopez" << QStringList{"Press", "Running", "Maria Lopez", "04"};
        QTest::newRow("no default employee") << "" << QStringList{"Bindery", "Stitching", "", ""};
    }
    void afterAPostingTheDisplayReturnsToTheDefaults() {
        QFETCH(QString, defaultEmployee);
        QFETCH(QStringList, display);
        StartedStation started;
        auto& [plant, running, station] = started;
        openDefaults(station);
        QVERIFY(choose(station.cboDept, "Press"));
        QVERIFY(choose(station.cboOper, "Running"));
        // cmdExit closes the defaults with no employee chosen.
        if (defaultEmployee.isEmpty())
            station.cmdExit->click();
        else
            QVERIFY(choose(station.cboEmpl, defaultEmployee));
        scanAll(station, {"02", "03004", "00012345"});
        // "0203004" is employee 02 with operation 03004, which are the scanned values rather than
        // the defaults.
        QCOMPARE(plant.column("SELECT Emplid || Code FROM JOB"), QStringList{"0203004"});
        QCOMPARE((QStringList{station.txtDept->text(), station.txtOper->text(),
                              station.txtEmpl->text(), station.txtEmplCode->text()}),
                 display);
    }

    // The function key and the same text typed as a scan each click one cmdAction button: F5
    // clicks index 4, F6 index 5, F7 index 0 and F8 index 3.
    void functionKeysAndScannedShiftCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("button");
        QTest::newRow("F5") << int(Qt::Key_F5) << "F5" << 4;
        QTest::newRow("F6") << int(Qt::Key_F6) << "F6" << 5;
        QTest::newRow("F7") << int(Qt::Key_F7) << "F7" << 0;
        QTest::newRow("F8") << int(Qt::Key_F8) << "F8" << 3;
    }
    void functionKeysAndScannedShiftCodes() {
        QFETCH(int, key);
        QFETCH(QString, code);
        QFETCH(int, button);
        StartedStation started;
        auto& [plant, running, station] = started;
        // The spy counts clicks on the button at the row's index, so a click on any other button
        // would leave the count short.
        QSignalSpy clicks(station.cmdAction.at(button), &QPushButton::clicked);
        QTest::keyClick(station.txtEmpC, Qt::Key(key));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(station.txtEmpC->text(), QString());
        scan(station, code);
        // The scanned code gives the second click, and the box is emptied after both the key and
        // the scan.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(station.txtEmpC->text(), QString());  // the next scan starts afresh
    }

    void operationLookups() {
        StartedStation started;
        auto& [plant, running, station] = started;
        openDefaults(station);
        QVERIFY(choose(station.cboDept, "Press"));
        QVERIFY(choose(station.cboOper, "Running"));
        // The defaults are closed holding Press and Running, and the messages of that step are
        // forgotten.
        station.cmdExit->click();
        MessageBox::clearShown();
        scan(station, "03004");
        // The same operation is scanned twice in a row, and the display shows it as Bindery and
        // Stitching.
        scan(station, "03004");
        QCOMPARE(station.txtDept->text(), "Bindery");
        QCOMPARE(station.txtOper->text(), "Stitching");
        QCOMPARE(station.service().display().operation.code, "03004");
        // The combo lists six operations; its item 3, Stitching, lines up with the service's
        // operation 3, code 03004, while its own selection stays the default Running.
        QCOMPARE(station.cboOper->count(), 6);
        QCOMPARE(station.cboOper->itemText(3), "Stitching");
        QCOMPARE(station.service().operations().at(3).code, "03004");
        QCOMPARE(station.cboOper->currentText(), "Running");
        scan(station, "03999");  // known department, unknown operation: refused, no name stays
        QCOMPARE(station.Label9->text(), "Sorry, Operation 03999 Not Found.");
        QCOMPARE(station.txtOper->text(), QString());
        QCOMPARE(station.service().display().operation.code, QString());
        QVERIFY(MessageBox::shown().isEmpty());

        // A code whose department part names no department, or is not a number at all, raises a
        // message box under the program title and empties the department box.
        for (const QString code : {"99001", "12ABC"}) {
            MessageBox::clearShown();
            scan(station, code);
            QCOMPARE(messages(), QStringList{"No Department with that Number"});
            QCOMPARE(MessageBox::shown().first().title, QString(kProgramTitle));
            QCOMPARE(station.txtDept->text(), QString());
        }
        MessageBox::clearShown();
        scan(station, "AB001");  // value 0: discarded
        QVERIFY(MessageBox::shown().isEmpty());

        // The database is renamed away, so the next lookup fails with a critical "Warning" box and
        // the display fills with x placeholders.
        QVERIFY(QFile::rename(plant.databaseFile(), plant.file("gone.dud")));
        scan(station, "03004");
        QCOMPARE(messages(),
                 QStringList{"No Operations and/or Departments. Load First before proceeding."});
        QCOMPARE(MessageBox::shown().first().title, "Warning");
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Critical);
        QCOMPARE(station.txtDept->text(), "xxxxx");
        QCOMPARE(station.txtOper->text(), "xxxxxxxxxx");
    }

    // A refused badge leaves nobody on the display: the next scans would read as the previous
    // employee's.
    void unknownEmployeeClearsTheNameShown_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("no such employee") << "77";
        QTest::newRow("value 0") << "00";
        QTest::newRow("f1 in lower case") << "f1";
    }
    void unknownEmployeeClearsTheNameShown() {
        QFETCH(QString, code);
        StartedStation started;
        auto& [plant, running, station] = started;
        openDefaults(station);
        QVERIFY(choose(station.cboDept, "Press"));
        QVERIFY(choose(station.cboOper, "Running"));
        station.cmdExit->click();
        MessageBox::clearShown();
        // The third scan is the refused badge after employee 04 and operation 03004. The display
        // falls back to Press and Running with no employee, and lower-case f1 ends the same way as
        // an unknown badge.
        scanAll(station, {"04", "03004", code});
        QCOMPARE(station.txtEmpl->text(), QString());
        QCOMPARE(station.txtEmplCode->text(), QString());
        QCOMPARE(station.txtDept->text(), "Press");
        QCOMPARE(station.txtOper->text(), "Running");
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(station.txtEmpC->text(), QString());
    }

    void scanningInRemovesTheOpenPosting() {
        TestPlant plant(true);
        plant.write("LogFile.Dat", openpostings::content({line("00012345", "Press Crew"),
                                                          line("00012346", "Maria Lopez")}));
        Station s(plant);
        // Employee 02, Press Crew, scanning in removes its own open posting from both the list and
        // the file, leaving Maria Lopez's.
        scan(s.window, "02");
        const QStringList left{line("00012346", "Maria Lopez")};
        QCOMPARE(listed(s.window.lstJob), left);
        QCOMPARE(plant.read("LogFile.Dat"), openpostings::content(left));
    }

    // display is the employee name shown when F1 is scanned, and left is the records that remain.
    // With Crew shown, Crew's record and the blank one go while Crew Lead stays. After a refused
    // badge only the blank record goes, and the start-up text removes nothing.
    void logOff_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"Crew", "", "Crew Lead", "Bindery"};
        QTest::newRow("Crew") << "Crew" << QStringList{"Crew Lead", "Bindery"};
        QTest::newRow("empty display") << "" << QStringList{"Crew", "Crew Lead", "Bindery"};
        QTest::newRow("design text") << "xxxxx xxxxxx" << all;
    }
    void logOff() {
        QFETCH(QString, display);
        QFETCH(QStringList, left);
        TestPlant plant(true);
        auto records = [](const QStringList& names) {
            QStringList out;
            for (const QString& name : names)
                out << (name.isEmpty() ? QString(62, u' ') : line("00012345", name));
            return out;
        };
        plant.write("LogFile.Dat",
                    openpostings::content(records({"Crew", "", "Crew Lead", "Bindery"})));
        // Employee 31 "Crew" is added so it can be chosen as the default employee.
        plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('31', 'Crew')");
        Station s(plant);
        Wexbury1& station = s.window;
        // The display as a user brings it there: the default employee, a refused badge, or the
        // display as the station starts.
        if (display == "Crew") {
            openDefaults(station);
            QVERIFY(choose(station.cboEmpl, display));
            station.mnuGlobal->trigger();
        } else if (display.isEmpty()) {
            scan(station, "77");
        }
        QCOMPARE(station.txtEmpl->text(), display);
        MessageBox::clearShown();
        // F1 scanned as a code triggers the log-off for whoever the display shows.
        scan(station, "F1");
        QCOMPARE(plant.read("LogFile.Dat"), openpostings::content(records(left)));
        // The log-off over, the station runs on (Global Dedicated: clock and picker refresh).
        QVERIFY(station.Timer1->isEnabled());
        QVERIFY(station.Timer2->isEnabled());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void doubleClickDeletesAfterConfirmation() {
        TestPlant plant(true);
        const QString crew = line("00012345", "Crew");
        const QString bindery = line("00012345", "Bindery");
        const QString binderyOther = line("00012346", "Bindery");
        plant.write("LogFile.Dat", openpostings::content({crew, bindery, binderyOther, bindery}));
        Station s(plant);
        Wexbury1& station = s.window;
        // The first confirmation is answered No, and the list keeps all four rows.
        MessageBox::setNextAnswer(QMessageBox::No);
        clickRow(station.lstJob, 1, true);
        QCOMPARE(station.lstJob->count(), 4);
        const MessageBox::Shown question = MessageBox::shown().first();
        QCOMPARE(question.text, "Are you sure you wish to Delete\r\nThis Posting?");
        QCOMPARE(question.title, "Job Removal");
        QCOMPARE(question.icon, QMessageBox::Critical);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);

        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Yes removes row 1 together with the identical record at row 3, but keeps the same
        // employee's record for job 00012346. The display then shows the name as stored, padded to
        // 13 characters.
        clickRow(station.lstJob, 1, true);
        QCOMPARE(listed(station.lstJob), (QStringList{crew, binderyOther}));
        QCOMPARE(plant.read("LogFile.Dat"), openpostings::content({crew, binderyOther}));
        QCOMPARE(station.txtEmpl->text(), "Bindery      ");
    }

    void cleanJobListingDropsRecordsWithoutAPosting() {
        TestPlant plant(true);
        const QStringList kept{line("00012345", "Crew"), line("00012346", "Bindery")};
        // A blank 62-space record sits between two postings, and the listings menu item rewrites
        // the file without it.
        plant.write("LogFile.Dat", openpostings::content({kept[0], QString(62, u' '), kept[1]}));
        Station s(plant);
        s.window.mnuListings->trigger();
        QCOMPARE(listed(s.window.lstJob), kept);
        QCOMPARE(plant.read("LogFile.Dat"), openpostings::content(kept));
    }

    // The scanned code names the employee, not the first name alike in 13 characters; a name that
    // begins another ("Crew", "Crew Lead") is its own in the open postings. Two employees whose
    // names the station's files hold alike (a pair from before the employees window refused it)
    // cannot be told apart there: their badges are refused, naming both, and close nothing.
    void namesakesAndPrefixNamesScanInTurn() {
        TestPlant plant(true);
        plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('11', 'Maria Gonzales'), "
            "('12', 'Maria Gonzalez'), ('13', 'Crew'), ('14', 'Crew Lead')");
        plant.write("LogFile.Dat", openpostings::content({line("00012345", "Maria Gonzalez")}));
        Station s(plant);
        Wexbury1& station = s.window;
        // Reads the name field of each open posting with its padding trimmed, so names compare as
        // people see them.
        const auto open = [&plant] {
            QStringList names;
            for (const QString& record : openpostings::records(plant.read("LogFile.Dat")))
                names << PostingLine::nameFieldOf(record).trimmed();
            return names;
        };
        // Crew (13) and Crew Lead (14) each post a job, and the seeded Maria Gonzalez posting
        // appears cut to "Maria Gonzale".
        scanAll(station, {"13", "03004", "00012345", "14", "03004", "00012346"});
        QCOMPARE(plant.column("SELECT Emplid FROM JOB ORDER BY rowid"), (QStringList{"13", "14"}));
        QCOMPARE(open(), (QStringList{"Maria Gonzale", "Crew", "Crew Lead"}));
        scan(station, "13");  // Crew scans in again: Crew Lead's posting stays open
        QCOMPARE(open(), (QStringList{"Maria Gonzale", "Crew Lead"}));
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Crew"));
        // Each namesake badge is refused naming both codes, the display is not left showing a
        // Maria, and the open postings stay as they were.
        for (const auto& [code, other] : {std::pair{"11", "12"}, std::pair{"12", "11"}}) {
            scan(station, code);
            QCOMPARE(station.Label9->text(),
                     QStringLiteral("Sorry, Employees %1 And %2 Are Both \"Maria Gonzale\" To The "
                                    "Station. Ask The Office To Tell Their Names Apart.")
                         .arg(code, other));
            QVERIFY(!station.txtEmpl->text().startsWith(QLatin1String("Maria")));
            QCOMPARE(open(), (QStringList{"Maria Gonzale", "Crew Lead"}));
        }
        // Crew Lead's scan closes only its own posting.
        scan(station, "14");
        QCOMPARE(open(), QStringList{"Maria Gonzale"});
        // Both MODA rows come from the two postings made at the start; the refused badges and
        // scan-ins add none.
        QCOMPARE(plant.rowCount("MODA"), 2);
    }

    void quotesInNamesAreStored() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // Employee 08's name holds an apostrophe, and it reaches the JOB row and the open list,
        // padded to 13 characters as "Ellen O'Hara ".
        scanAll(station, {"08", "03004", "00012345"});
        QCOMPARE(plant.column("SELECT Emplid FROM JOB"), QStringList{"08"});
        QCOMPARE(PostingLine::nameFieldOf(listed(station.lstJob).value(0)), "Ellen O'Hara ");
    }

    // Another station holds the database and the file of kept postings cannot be rewritten (a
    // folder stands where it goes, as a file of another user's would): it is moved aside, the
    // posting is kept without a message, and recorded once the database is free.
    void lockedDatabaseKeepsThePostingPastAFileInTheWay() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // The first posting is recorded normally, before any obstacle is set up.
        scanAll(station, {"02", "03004", "00012345"});
        // The posting left the file empty behind it; a folder in its place cannot be written.
        QVERIFY(QFile::remove(plant.file("Pending.Dat")));
        QVERIFY(QDir(plant.dataFolder()).mkpath("Pending.Dat/in the way"));

        scanAll(station, {"04", "03001"});
        // A second connection takes an exclusive lock so the station's write fails. It is rolled
        // back and closed before the tick so the lock is released.
        std::optional<Database> otherStation(Database::open(plant.databaseFile()));
        QVERIFY(otherStation->execute("BEGIN EXCLUSIVE"));
        scan(station, "00012346");
        otherStation->execute("ROLLBACK");
        otherStation.reset();

        QVERIFY(MessageBox::shown().isEmpty());
        // Only the first posting reached MODA, and the title reports one posting kept.
        QCOMPARE(plant.rowCount("MODA"), 1);
        QVERIFY2(station.Label9->text().contains("1 posting kept"),
                 qPrintable(station.Label9->text()));
        // The blocking Pending.Dat is moved aside under a Pending-replaced- name, and the move is
        // noted in JobTracking.log.
        QCOMPARE(QDir(plant.dataFolder()).entryList({"Pending-replaced-*"}).size(), 1);
        QVERIFY(plant.read("JobTracking.log").contains("Pending.Dat could not be rewritten"));

        // With the database free, the tick records the kept posting: both jobs are in JOB, the
        // list holds two rows and the title is back to normal.
        station.Timer1_Timer();
        QCOMPARE(plant.column("SELECT Job || Emplid FROM JOB ORDER BY rowid"),
                 (QStringList{"0001234502", "0001234604"}));
        QCOMPARE(station.lstJob->count(), 2);
        QCOMPARE(station.Label9->text(), kTitle);
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, feeding every
// _data slot's rows to the test of the same name.
QTEST_MAIN(TestStationPosting)
#include "test_station_posting.moc"
