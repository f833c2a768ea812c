/*
 * Checks the station window's defaults frame by driving its widgets the way a user would, then
 * reading the widgets, the station's service, the plant database and its Interval.dat file. The
 * station window's tests receive a fresh `OpenFrame` from `init` and drop it in `cleanup`, so no
 * state carries from one test to the next. Department must be chosen before operation, because the
 * operation list and code follow the department. The hold test drops the shared frame and builds
 * its own plant and station so that it can start the station while another connection holds the
 * database.
 */
#include <QAccessible>
#include <QTest>

#include "common/database.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "database_holder.h"
#include "posting_columns.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "widget_text.h"

using postingcolumns::jobsPosted;

namespace {

// The title `Label9` shows once a typed default is accepted; a refused default replaces it with a
// warning.
const char* const kTitle = "J O B   T R A C K I N G";

// A station in Individual mode with its defaults frame open.
struct OpenFrame : StartedStation {
    // Runs after the `StartedStation` base is built, so every test that uses the fixture begins
    // with the frame already open and its timers paused.
    OpenFrame() { openDefaults(station); }
};

// Department first: choosing the operation only works from the operation list that the department
// fills.
void chooseStitching(Wexbury1& station) {
    choose(station.cboDept, "Bindery");
    choose(station.cboOper, "Stitching");
}

// Ordered by job so that `jobs[0]` and `jobs[1]` name the same open jobs in every run; the tests
// that use it index two entries.
QStringList openJobs(const TestPlant& plant) {
    return plant.column("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job");
}

// Department, operation and employee typed into the frame's boxes from the first, Tab between
// them, Enter after the last (which presses Exit).
void typeDefaults(Wexbury1& station, const QStringList& typed) {
    // Each box is checked to hold the focus before it is typed into, so a Tab that failed to move
    // on fails the test instead of typing into the wrong box.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QWidget* box = station.focusWidget();
        QCOMPARE(box, (QList<QWidget*>{station.cboDept, station.cboOper, station.cboEmpl}[i]));
        QTest::keyClicks(box, typed[i]);
        // With three entries the keys are Tab, Tab, Return; a shorter list ends with Return in an
        // earlier box.
        QTest::keyClick(box, i + 1 < typed.size() ? Qt::Key_Tab : Qt::Key_Return);
    }
}

}  // namespace

// The fixture is held in an optional so that it can be built per test and so that one test can
// reset it and run a station of its own.
class TestStationDefaults : public QObject {
    Q_OBJECT
    std::optional<OpenFrame> frame_;

private Q_SLOTS:
    void init() { frame_.emplace(); }
    void cleanup() { frame_.reset(); }

    // Opening the frame pauses both timers and hides the job list behind it; the expected position
    // is given in twips and converted, as the frame's layout is.
    void openingPausesTheStationAndCoversTheList() {
        auto& [plant, running, station] = *frame_;
        QVERIFY(station.fraDefaults->isVisible());
        QCOMPARE(station.fraDefaults->pos(),
                 QPoint(text::twipsToPixels(350), text::twipsToPixels(3840)));
        for (QWidget* list :
             {static_cast<QWidget*>(station.lstJob), static_cast<QWidget*>(station.lblJob),
              static_cast<QWidget*>(station.picJob)})
            QVERIFY(!list->isVisible());
        QVERIFY(!station.Timer1->isEnabled() && !station.Timer2->isEnabled());
        QCOMPARE(station.focusWidget(), station.cboDept);
    }

    void departmentThenOperationGiveTheOperationCode() {
        auto& [plant, running, station] = *frame_;
        choose(station.cboDept, "Press");
        choose(station.cboOper, "Running");
        // The operation code begins with its department's id, here `02`; Bindery's `03` leads to
        // `03004` below.
        QCOMPARE(station.service().display().operation.code, QStringLiteral("02002"));

        choose(station.cboDept, "Bindery");
        QCOMPARE(station.txtDept->text(), QStringLiteral("Bindery"));
        // Choosing a department replaces the operation list with that department's operations and
        // clears any operation chosen before.
        QCOMPARE(station.service().defaults().departmentId, QStringLiteral("03"));
        QCOMPARE(items(station.cboOper), QStringList({"Cutting", "Folding", "Collating",
                                                      "Stitching", "Drilling", "Padding"}));
        // No operation is chosen for the new department: neither the display nor the code shows
        // the old one.
        QCOMPARE(station.txtOper->text(), QString());
        QCOMPARE(station.service().display().operation.code, QString());
        QCOMPARE(station.cboOper->currentText(), QString());

        choose(station.cboOper, "Stitching");
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
        QCOMPARE(station.service().display().operation.code, QStringLiteral("03004"));
        QVERIFY(station.fraDefaults->isVisible());
    }

    void operationOfAnotherDepartmentIsRefused() {
        auto& [plant, running, station] = *frame_;
        choose(station.cboDept, "Bindery");
        station.cboOper->addItem("Running");  // left in the list by a scan of a Press operation
        choose(station.cboOper, "Running");
        // An item that is not in the chosen department's operations is refused with one beep and
        // leaves the box, the display and the code all empty.
        QCOMPARE(ui::beepCount(), 1);
        QCOMPARE(station.txtOper->text(), QString());
        QCOMPARE(station.cboOper->currentText(), QString());
        QCOMPARE(station.service().display().operation.code, QString());
    }

    void employeeChoiceClosesTheFrame() {
        auto& [plant, running, station] = *frame_;
        chooseStitching(station);
        choose(station.cboEmpl, "Maria Lopez");
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Maria Lopez"));
        // The chosen employee's code `04` must appear in the scan display, in the default code box
        // and in the service's defaults alike.
        for (QString text : {station.txtEmplCode->text(), station.txtDefaultEmplCode->text(),
                             station.service().defaults().employeeCode})
            QCOMPARE(text, QStringLiteral("04"));
        // Choosing the employee closes the frame and restarts `Timer1` only; focus returns to the
        // scan box `txtEmpC`.
        QVERIFY(!station.fraDefaults->isVisible());
        QVERIFY(station.lstJob->isVisible() && station.lblJob->isVisible() &&
                station.picJob->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        QVERIFY(!station.Timer2->isEnabled());
        QCOMPARE(station.focusWidget(), station.txtEmpC);
        QCOMPARE(station.txtDept->text(), QStringLiteral("Bindery"));
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
    }

    void exitFillsOnlyEmptyDisplayBoxes() {
        auto& [plant, running, station] = *frame_;
        chooseStitching(station);
        // A refused badge empties the employee, an operation of another department shows that
        // department, an unknown operation empties the operation.
        scanAll(station, {"77", "02002", "02999"});
        station.cboEmpl->setEditText("Tom Becker");
        station.cmdExit->click();
        QCOMPARE(station.txtDept->text(), QStringLiteral("Press"));
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Tom Becker"));
        QVERIFY(!station.fraDefaults->isVisible());
        QVERIFY(station.Timer1->isEnabled());
    }

    void enterPressesExitUnlessAButtonHasTheFocus() {
        auto& [plant, running, station] = *frame_;
        plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('44', 'New Hire')");
        // Return on a focused button presses that button: Reload re-reads the employees and keeps
        // the frame open. Return from the department's line edit presses Exit.
        QTest::keyClick(station.cmdReload, Qt::Key_Return);
        QVERIFY(station.fraDefaults->isVisible());
        QVERIFY(station.cboEmpl->findText("New Hire") >= 0);
        QTest::keyClick(station.cboDept->lineEdit(), Qt::Key_Return);
        QVERIFY(!station.fraDefaults->isVisible());
        QVERIFY(station.Timer1->isEnabled());
    }

    void reloadKeepsTheDepartmentAndDropsTheEmployee() {
        auto& [plant, running, station] = *frame_;
        chooseStitching(station);
        station.cboEmpl->setEditText("Tom Becker");
        // Reload re-reads the job list as well, so a job inserted now appears in `cboJobs`. It
        // keeps the chosen department, clears the employee and leaves `Timer1` paused while the
        // frame is open.
        plant.exec("INSERT INTO JOBLOG (Job, Status) VALUES ('00012399', 0)");
        station.cmdReload->click();
        QVERIFY(station.cboJobs->findText("00012399") >= 0);
        QCOMPARE(station.cboDept->currentText(), QStringLiteral("Bindery"));
        QCOMPARE(station.cboEmpl->currentText(), QString());
        QVERIFY(!station.Timer1->isEnabled());
        // Leaving the department picker chooses nothing: the default operation stays.
        leaveBox(station.cboDept->lineEdit());
        QCOMPARE(station.service().display().operation.code, QStringLiteral("03004"));
    }

    // From the keyboard: Tab reaches every control of the frame, each box is read by its own
    // caption, and Esc leaves the frame as Exit does.
    void keyboardReachesEveryControlAndEscLeaves() {
        auto& [plant, running, station] = *frame_;
        const std::pair<QWidget*, const char*> named[] = {
            {station.cboDept, "Dept"},
            {station.cboOper, "Oper"},
            {station.cboEmpl, "Empl"},
            {station.txtInterval, "Load Interval (Minutes)"}};
        // The colon is removed from each name, so a caption such as "Dept:" still matches "Dept".
        for (const auto& [box, name] : named) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
            QVERIFY(read);
            QCOMPARE(read->text(QAccessible::Name).remove(u':'), QString::fromLatin1(name));
        }
        QList<QWidget*> reached;
        // Six Tabs from the department box are enough to reach the six other controls once each;
        // the order they are reached in is not checked.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(station.focusWidget(), Qt::Key_Tab);
            reached << station.focusWidget();
        }
        for (QWidget* control :
             std::initializer_list<QWidget*>{station.cboOper, station.cboEmpl, station.txtInterval,
                                             station.chkClosed, station.cmdReload, station.cmdExit})
            QVERIFY2(reached.contains(control), qPrintable(control->objectName()));
        QVERIFY(station.fraDefaults->isVisible());
        QTest::keyClick(station.focusWidget(), Qt::Key_Escape);
        QVERIFY(!station.fraDefaults->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.focusWidget(), station.txtEmpC);
    }

    // `timer2` is the interval in milliseconds, minutes × 60000: 0.5 gives 30000 and .25 gives
    // 15000. Values above one minute, negative values and non-numbers are corrected to 1. `stored`
    // holds the interval line and then the closed-jobs flag line, each ended by CRLF.
    void loadIntervalIsCorrectedAndStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("timer2");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("half a minute")
            << "0.5" << true << "0.5" << 30000 << QByteArray("0.5\r\n1\r\n");
        QTest::newRow("above a minute") << "2" << true << "1" << 60000 << QByteArray("1\r\n1\r\n");
        QTest::newRow("letters") << "abc" << true << "1" << 60000 << QByteArray("1\r\n1\r\n");
        QTest::newRow("negative") << "-0.5" << true << "1" << 60000 << QByteArray("1\r\n1\r\n");
        QTest::newRow("quarter, unticked")
            << ".25" << false << ".25" << 15000 << QByteArray(".25\r\n 0 \r\n");
        // 0.000001 minutes × 60000 = 0.06 ms, which rounds to an interval of 0; the typed text is
        // still kept and stored as typed.
        QTest::newRow("rounds to no interval")
            << "0.000001" << true << "0.000001" << 0 << QByteArray("0.000001\r\n1\r\n");
    }
    void loadIntervalIsCorrectedAndStored() {
        QFETCH(QString, typed);
        QFETCH(bool, ticked);
        QFETCH(QString, box);
        QFETCH(int, timer2);
        QFETCH(QByteArray, stored);
        auto& [plant, running, station] = *frame_;
        station.chkClosed->setChecked(ticked);
        station.txtInterval->setText(typed);
        leaveBox(station.txtInterval);
        QCOMPARE(station.txtInterval->text(), box);
        QCOMPARE(station.Timer2->interval(), timer2);
        QCOMPARE(plant.read("Interval.dat"), stored);
        // `Timer2` is only started in Global mode, so the frame's Individual station is switched
        // before checking whether it ticks.
        station.mnuGlobal->trigger();
        QCOMPARE(station.Timer2->isTicking(), timer2 > 0);  // an interval of 0 never ticks
    }

    // Ticking or clearing the box rewrites Interval.dat at once with the box's current text,
    // without leaving the interval box. The 30000 shows the text is also applied to `Timer2`.
    void listClosedJobsFlagIsStoredWithTheInterval() {
        auto& [plant, running, station] = *frame_;
        station.txtInterval->setText("0.5");
        station.chkClosed->setChecked(false);
        QCOMPARE(plant.read("Interval.dat"), QByteArray("0.5\r\n0\r\n"));
        station.chkClosed->setChecked(true);
        QCOMPARE(plant.read("Interval.dat"), QByteArray("0.5\r\n1\r\n"));
        QCOMPARE(station.Timer2->interval(), 30000);
    }

    void switchingWindowsIsNotLeavingTheBox() {
        auto& [plant, running, station] = *frame_;
        const QByteArray before = plant.read("Interval.dat");
        station.txtInterval->setText("0.5");
        // Focus lost to another window or a popup is not a leave: nothing is stored, and `Timer2`
        // keeps its 60000 (one minute).
        leaveBox(station.txtInterval, Qt::ActiveWindowFocusReason);
        leaveBox(station.txtInterval, Qt::PopupFocusReason);
        QCOMPARE(plant.read("Interval.dat"), before);
        QCOMPARE(station.Timer2->interval(), 60000);
    }

    // With the defaults chosen, scanning the job alone posts them.
    void defaultsArePostedWithTheJob() {
        auto& [plant, running, station] = *frame_;
        chooseStitching(station);
        choose(station.cboEmpl, "Maria Lopez");
        scan(station, "00012345");
        // The JOB row joins the default employee's code and the default operation's code; MODA
        // gets the same operation code.
        QCOMPARE(plant.column("SELECT Emplid || ' ' || Code FROM JOB"), QStringList{"04 03004"});
        QCOMPARE(plant.column("SELECT OPCODE FROM MODA"), QStringList{"03004"});
    }

    // Typed into its box rather than picked, a default is the listed one of that name, in
    // another case too: the frame shows its code, and a job scanned alone or after Esc posts it.
    // A name the list lacks is refused with a word and leaves no default employee.
    void typedDefaultsAreTakenAsPicked_data() {
        // One entry per box, in focus order.
        QTest::addColumn<QStringList>("typed");  // department, operation, employee
        QTest::addColumn<QString>("code");       // the default employee's; empty: refused
        QTest::addColumn<QString>("title");
        QTest::newRow("as listed")
            << QStringList{"Bindery", "Stitching", "Maria Lopez"} << "04" << kTitle;
        QTest::newRow("in another case")
            << QStringList{"bindery", "STITCHING", "maria lopez"} << "04" << kTitle;
        QTest::newRow("an employee by code")
            << QStringList{"Bindery", "Stitching", "04"} << "04" << kTitle;
        // A misspelt name matches no listed employee, so no default employee is set and the title
        // shows the refusal.
        QTest::newRow("an employee not on file")
            << QStringList{"Bindery", "Stitching", "Maria Lopz"} << ""
            << "Sorry, Employee Maria Lopz Not Found: Choose The Default From Its List.";
    }
    void typedDefaultsAreTakenAsPicked() {
        QFETCH(QStringList, typed);
        QFETCH(QString, code);
        QFETCH(QString, title);
        auto& [plant, running, station] = *frame_;
        // Read before typing so that the two jobs scanned below are known open jobs.
        const QStringList jobs = openJobs(plant);
        typeDefaults(station, typed);
        QVERIFY(!station.fraDefaults->isVisible());
        QCOMPARE(station.Label9->text(), title);
        QCOMPARE(station.txtDefaultEmplCode->text(), code);
        // An accepted name typed in another case, or given as a code, is replaced in the box by
        // the listed name.
        QCOMPARE(station.cboEmpl->currentText(), code.isEmpty() ? "" : "Maria Lopez");
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
        scan(station, jobs[0]);
        // Badge `02` is scanned between the two jobs. Esc then returns the display to the
        // defaults, so `jobs[1]` is posted under `04` again and not under `02`.
        scan(station, "02");
        QTest::keyClick(station.txtEmpC, Qt::Key_Escape);
        scan(station, jobs[1]);
        if (code.isEmpty()) {
            QCOMPARE(jobsPosted(plant), QStringList{});
            QCOMPARE(station.Label9->text(), QStringLiteral("You Are Missing the Employee!!!"));
            return;
        }
        QCOMPARE(jobsPosted(plant), (QStringList{jobs[0] + " 04 03004", jobs[1] + " 04 03004"}));
    }

    // Chosen while another program holds the database, the frame answers from the lists as
    // read, as the scan box does: the department offers its operations and each choice, picked
    // or typed, takes its code; the job posted with them is kept and recorded once the database
    // is free. At a running station, and at one started during the hold from the lists its last
    // run kept.
    void defaultsChosenDuringAHoldAnswerFromTheLists_data() {
        QTest::addColumn<bool>("restarted");
        QTest::addColumn<bool>("typed");
        QTest::newRow("running, picked") << false << false;
        QTest::newRow("running, typed") << false << true;
        QTest::newRow("started in the hold, picked") << true << false;
        QTest::newRow("started in the hold, typed") << true << true;
    }
    void defaultsChosenDuringAHoldAnswerFromTheLists() {
        QFETCH(bool, restarted);
        QFETCH(bool, typed);
        // Dropped first, so that only the plant and station built here are alive during the hold.
        frame_.reset();
        TestPlant plant(true);
        const QStringList jobs = openJobs(plant);
        // A short busy timeout makes each database call fail quickly while `other` holds the file.
        Database::setBusyTimeoutMs(300);
        auto running = std::make_unique<app::RunningStation>(plant.programFolder());
        running->window().startUp();
        DatabaseHolder other(plant.databaseFile());
        // A station started during the hold cannot read the database and starts from the lists its
        // last run kept, which `hasUnread` reports.
        if (restarted) {
            running.reset();
            running = std::make_unique<app::RunningStation>(plant.programFolder());
            running->window().startUp();
            QVERIFY(running->window().service().hasUnread());
        }
        Wexbury1& station = running->window();
        openDefaults(station);
        if (typed) {
            typeDefaults(station, {"Bindery", "Stitching", "Maria Lopez"});
        } else {
            choose(station.cboDept, "Bindery");
            QCOMPARE(items(station.cboOper), QStringList({"Cutting", "Folding", "Collating",
                                                          "Stitching", "Drilling", "Padding"}));
            choose(station.cboOper, "Stitching");
            choose(station.cboEmpl, "Maria Lopez");
        }
        QVERIFY(!station.fraDefaults->isVisible());
        QCOMPARE(station.service().display().operation.code, QStringLiteral("03004"));
        QCOMPARE(station.txtDefaultEmplCode->text(), QStringLiteral("04"));
        scan(station, jobs[0]);
        // The database is held, so the posting is kept by the service instead of written.
        QCOMPARE(station.service().keptPostings(), 1);

        other.release();
        // The normal timeout is restored before the timer tick is called directly, which writes
        // the kept posting now that the database is free.
        Database::setBusyTimeoutMs(5000);
        station.Timer1_Timer();
        QCOMPARE(jobsPosted(plant), QStringList{jobs[0] + " 04 03004"});
        QCOMPARE(station.service().defaults().employeeCode, QStringLiteral("04"));
    }

    void departmentWithoutOperationIsNotPosted() {
        auto& [plant, running, station] = *frame_;
        choose(station.cboDept, "Press");
        choose(station.cboOper, "Running");
        // Changing the department after the operation clears the operation, so the scan below is
        // refused and writes to neither table.
        choose(station.cboDept, "Bindery");
        choose(station.cboEmpl, "Maria Lopez");
        scan(station, "00012345");
        QCOMPARE(station.Label9->text(), QStringLiteral("You Are Missing the Operation!!!"));
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"0"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"0"});
    }
};

// The moc include is needed because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(TestStationDefaults)
#include "test_station_defaults.moc"
