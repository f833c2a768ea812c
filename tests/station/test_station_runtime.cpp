/*
 * Drives a Wexbury1 station window through its menus, mode icon, timers, title label and recovery
 * controls, and checks the title, accessible names, menu and timer states and message boxes each
 * step leaves. Most tests start from StartedStation, which yields the plant, the running
 * composition and the window. Two tests build a station::Station service directly and show windows
 * over it, to check that the service outlives a window and that only a station wired by the
 * composition hears the gate window. PausingWindow imitates a window that pauses the station while
 * it is open. Message boxes are checked through the list MessageBox::shown keeps rather than on
 * screen.
 */
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <tuple>

#include "accessibility_events.h"
#include "app/composition.h"
#include "common/clock.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "gate_driver.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

// The caption the title label shows when no warning scrolls; clicking the title during a scroll
// brings it back.
const QString kIdleTitle = "J O B   T R A C K I N G";

// A window opened over the station as the pause table pauses it: Timer1, and Timer2 when
// asked, off as it opens, the station resumed with SetTimer as it closes.
class PausingWindow : public QWidget {
public:
    // Timers go off before enableInIndividualMode, so the station is left enabled only in
    // Individual mode and Timer2 keeps its state unless stopsRefresh is set.
    PausingWindow(Wexbury1& station, bool stopsRefresh) : station_(station) {
        station.switchTimer1(false);
        if (stopsRefresh) station.switchTimer2(false);
        station.enableInIndividualMode();
    }

protected:
    // Only SetTimer runs here: Timer1 and the station come back at once, and Timer2 is not
    // touched, so the picker refresh waits for the station's next Timer1 tick.
    void closeEvent(QCloseEvent* event) override {
        station_.SetTimer();
        event->accept();
    }

private:
    // Held by reference, so this window must be closed before the station it pauses is destroyed.
    Wexbury1& station_;
};

// What a screen reader reads as the name of `widget`.
QString nameRead(QWidget* widget) {
    // Gives an empty string when Qt has no accessible interface for the widget.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
    return read ? read->text(QAccessible::Name) : QString();
}

// Delivers FocusIn straight to the widget without moving real focus, so a control that reacts to
// the event itself can be checked apart from Tab order.
void sendFocusIn(QWidget* widget) {
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &focus);
}

}  // namespace

class TestStationRuntime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row runs the test once through the two menu actions and once by clicking the Picture1
    // icon.
    void modeSwitches_data() {
        QTest::addColumn<bool>("byIcon");
        QTest::newRow("menu items") << false;
        QTest::newRow("icon") << true;
    }
    void modeSwitches() {
        QFETCH(bool, byIcon);
        StartedStation started;
        auto& [plant, running, station] = started;
        // With byIcon, both lambdas make the same click, because the icon toggles the mode; the
        // test calls them in the order Individual, then Global.
        auto toIndividual = [&] {
            byIcon ? QTest::mouseClick(station.Picture1, Qt::LeftButton)
                   : station.mnuIndividual->trigger();
        };
        auto toGlobal = [&] {
            byIcon ? QTest::mouseClick(station.Picture1, Qt::LeftButton)
                   : station.mnuGlobal->trigger();
        };
        AccessibilityEvents told;  // a screen reader hears the new mode's caption as it comes
        // value(0) gives the first caption announced for the station, or an empty string if none
        // was announced.
        auto heard = [&] { return told.notified(&station).value(0); };
        toIndividual();
        QCOMPARE(station.windowTitle(), QStringLiteral("Quorvane Job Tracking (Individual)"));
        QCOMPARE(heard(), station.windowTitle());
        QVERIFY(station.Picture1->accessibleName().startsWith("Mode Individual"));
        QVERIFY(station.mnuIndividual->isChecked() && !station.mnuGlobal->isChecked());
        QVERIFY(station.service().individual());
        for (QAction* menu :
             {station.mnuReports, station.mnuDefault, station.mnuFileM, station.mnuH})
            QVERIFY(menu->isEnabled());
        QVERIFY(!station.Timer2->isEnabled());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown warning = MessageBox::shown().last();
        QCOMPARE(warning.title, QStringLiteral("Individual Usage"));
        QCOMPARE(warning.icon, QMessageBox::Critical);
        QCOMPARE(warning.text,
                 QStringLiteral("WARNING! The use of Individual Mode should be restricted\r\n"
                                "to a Single Person and NOT to be used for Remote Logins.\r\n"
                                "If using as a Remote Login Device with Bar Code Scanners,\r\n"
                                "use Global rather than Individual. Note that Global will\r\n"
                                "eliminate certain functions that might disrupt scanning."));
        QCOMPARE(station.lblScan->text(),
                 QStringLiteral("Use Scanner With Individual Mode Only At Collection Screen"));

        // Cleared so that heard() returns the Global caption rather than the earlier Individual
        // one.
        told.clear();
        toGlobal();
        QCOMPARE(station.windowTitle(),
                 QStringLiteral("Quorvane Job Tracking (Global & Dedicated)"));
        QCOMPARE(heard(), station.windowTitle());
        QVERIFY(station.Picture1->accessibleName().startsWith("Mode Global"));
        QVERIFY(!station.mnuIndividual->isChecked() && station.mnuGlobal->isChecked());
        QVERIFY(!station.service().individual());
        // Global mode disables the reports, defaults, mnuFileM and mnuH menus, while mnuFile stays
        // enabled.
        for (QAction* menu :
             {station.mnuReports, station.mnuDefault, station.mnuFileM, station.mnuH})
            QVERIFY(!menu->isEnabled());
        QVERIFY(station.mnuFile->isEnabled());
        QVERIFY(station.Timer2->isEnabled());
        QCOMPARE(station.lblScan->text(), QStringLiteral("Use Bar Code Scanner, If Available"));
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // Choosing the checked item again shows the warning a second time (two boxes) and leaves it
    // checked rather than toggling it off.
    void individualChosenAgainWarnsAgain() {
        StartedStation started;
        auto& [plant, running, station] = started;
        station.mnuIndividual->trigger();
        station.mnuIndividual->trigger();
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(station.mnuIndividual->isChecked());
    }

    void globalModeTakesTheWindowAndFocusBack() {
        StartedStation started;
        auto& [plant, running, station] = started;
        QLineEdit elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(elsewhere.isActiveWindow());
        station.showMinimized();
        // The tick handler is called directly, so the test does not depend on timer timing.
        station.Timer1_Timer();
        QVERIFY(!station.isMinimized());
        QTRY_VERIFY(station.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), station.txtEmpC);

        // In Individual mode a tick must neither raise the station nor take activation from the
        // other window.
        station.mnuIndividual->trigger();
        elsewhere.activateWindow();
        QTRY_VERIFY(elsewhere.isActiveWindow());
        station.Timer1_Timer();
        // Lets a pending activation request be handled before the check that the other window
        // stayed active.
        QCoreApplication::processEvents();
        QVERIFY(elsewhere.isActiveWindow());
        // The clock still updates in Individual mode; the started station's clock reads 09:30:15.
        QCOMPARE(station.txtTime->text(), QStringLiteral("09:30:15"));
    }

    void clockShowsTheFixedTime() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // With the fixed clock, the date is shown as MM/dd/yy: 2 January 2027 gives "01/02/27".
        Clock::setFixed(QDateTime(QDate(2027, 1, 2), QTime(23, 59, 58)));
        station.Timer1_Timer();
        QCOMPARE(station.txtTime->text(), QStringLiteral("23:59:58"));
        QCOMPARE(station.txtDate->text(), QStringLiteral("01/02/27"));
    }

    // The service outlives a window that showed it: what it says after the window went reaches
    // no window, and a window built over it again shows what it says.
    void theServiceOutlivesItsWindow() {
        TestPlant plant(true);
        // Set before the service is built, so the service reads the demo plant's folder.
        programState().programFolder = plant.programFolder();
        station::Station service;
        {
            // The window is destroyed at the end of this block, before the scans below reach the
            // service.
            Wexbury1 window(service);
            window.startUp();
        }
        // Badge 02 is accepted; 77 is refused, and the refusal is kept in the service with no
        // window showing it.
        service.scan("02");
        service.scan("77");
        QCOMPARE(service.warning(), "Sorry, Employee 77 Not Found.");
        Wexbury1 again(service);
        again.startUp();
        // This scan goes through the new window, whose title label then shows the service's
        // refusal.
        scan(again, "78");
        QCOMPARE(again.Label9->text(), "Sorry, Employee 78 Not Found.");
    }

    // An office window tells the running station what it did, and the station answers: the
    // gate's close (the gate wired as the station is made) stops the refusal's scroll, the
    // warning staying in the title. A station shown without the composition's watcher hears
    // nothing of it.
    void theOfficeTellsOnlyTheRunningStation() {
        {
            GatePlant running;
            Wexbury1& station = running.station;
            // Refusing badge 77 after 02 starts the scroll that the gate's cancel has to stop.
            scanAll(station, {"02", "77"});
            QVERIFY(station.service().warningScrolls());
            // mnuFileM opens the frmCode gate. Cancelling it stops the scroll but leaves the
            // refusal in the title.
            station.mnuFileM->trigger();
            frmCode* gate = ui::findWindow<frmCode>();
            QVERIFY(gate && gate->cmdCancel->isVisible());
            QTest::mouseClick(gate->cmdCancel, Qt::LeftButton);
            QVERIFY(!gate->isVisible());
            QVERIFY(!station.service().warningScrolls());
            QCOMPARE(station.Label9->text(), "Sorry, Employee 77 Not Found.");
        }
        TestPlant plant(true);
        programState().programFolder = plant.programFolder();
        // Built without the composition, so nothing connects the gate window to this service.
        station::Station unwatched;
        Wexbury1 window(unwatched);
        window.startUp();
        scanAll(window, {"02", "78"});
        QVERIFY(unwatched.warningScrolls());
        // The gate is opened with the composition's gate session but over an unwired station, so
        // its cancel leaves the scroll running.
        frmCode* gate = ui::showWindow<frmCode>(app::gateSession(), &window);
        QTest::mouseClick(gate->cmdCancel, Qt::LeftButton);
        QVERIFY(!gate->isVisible());
        QVERIFY(unwatched.warningScrolls());
    }

    void warningScrollsUntilTheTitleIsClicked() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString warning = "Sorry, 00012399 Is Not Active.";
        const QString scroll = warning + "    ";
        scanAll(station, {"02", "03004", "00012399"});
        QCOMPARE(station.Label9->text(), warning);
        QVERIFY(station.service().warningScrolls());
        ui::resetBeepCount();
        // Focus is put on the job picker so that the tick's move of focus to txtEmpC can be seen.
        station.cboJobs->setFocus();
        station.Timer1_Timer();
        QCOMPARE(station.Label9->text(), scroll.mid(1) + scroll.left(1));
        // Scrolling ticks every 350 ms; once the title is clicked, the next tick puts the interval
        // back to 1000.
        QCOMPARE(station.Timer1->interval(), 350);
        QCOMPARE(station.focusWidget(), station.txtEmpC);  // the scans after it reach the box
        for (int step = 2; step <= 34; ++step) station.Timer1_Timer();
        QCOMPARE(station.Label9->text(), scroll);
        QCOMPARE(ui::beepCount(), 0);
        station.Timer1_Timer();
        QCOMPARE(station.Label9->text(), scroll);
        QCOMPARE(ui::beepCount(), 1);
        station.Timer1_Timer();
        QCOMPARE(station.Label9->text(), scroll.mid(1) + scroll.left(1));

        QTest::mouseClick(station.Label9, Qt::LeftButton);
        QCOMPARE(station.Label9->text(), kIdleTitle);
        QCOMPARE(station.Label9->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(!station.service().warningScrolls());
        station.Timer1_Timer();
        QCOMPARE(station.Timer1->interval(), 1000);
        QCOMPARE(station.Label9->text(), kIdleTitle);
        // The next refusal scrolls from its first character.
        const QString next = "Sorry, 00012398 Is Not Active.";
        scan(station, "00012398");
        station.Timer1_Timer();
        // A new refusal starts from its own first character: one tick gives next.mid(1) followed
        // by the spaces and next.left(1), whatever position the old scroll had reached.
        QCOMPARE(station.Label9->text(), next.mid(1) + "    " + next.left(1));
    }

    void recoveryClicksRestartThePausedStation_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("byFocus");
        // Controls in the first list recover the station on a mouse click; those in the second
        // recover it on receiving focus.
        for (const char* clicked : {"Image3", "Label1", "Label4", "Label11", "Label12", "lblDept",
                                    "Label5", "Label8", "picJob", "Picture2"})
            QTest::newRow(clicked) << clicked << false;
        for (const char* focused :
             {"lstJob", "txtDate", "txtTime", "txtDept", "txtOper", "txtEmpl", "txtEmplCode"})
            QTest::newRow(focused) << focused << true;
    }
    void recoveryClicksRestartThePausedStation() {
        QFETCH(QString, control);
        QFETCH(bool, byFocus);
        StartedStation started;
        auto& [plant, running, station] = started;
        // Timer1 off stands for a paused station, and focus on cboJobs makes the move to txtEmpC
        // observable.
        station.Timer1->setEnabled(false);
        station.cboJobs->setFocus();
        auto* widget = station.findChild<QWidget*>(control);
        QVERIFY(widget);
        // The click lands at (2, 2) inside the widget rather than at its centre.
        byFocus ? sendFocusIn(widget) : QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.focusWidget(), station.txtEmpC);
        // Recovering shows no message box.
        QCOMPARE(MessageBox::shown().size(), 0);
    }

    // Passing the icon on Tab switches nothing; Space or Enter on it does, as a click does. A
    // screen reader reads the new mode: the window's new name, and the button's, which says the
    // mode it is in.
    void theIconIsAButtonThatSwitchesTheMode() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString toIndividual = QStringLiteral("Mode Global Dedicated: switch to Individual");
        const QString toGlobal = QStringLiteral("Mode Individual: switch to Global Dedicated");
        QCOMPARE(nameRead(station.Picture1), toIndividual);
        station.Timer1->setEnabled(false);
        sendFocusIn(station.Picture1);
        QCOMPARE(station.windowTitle(),
                 QStringLiteral("Quorvane Job Tracking (Global & Dedicated)"));
        const QString individual = QStringLiteral("Quorvane Job Tracking (Individual)");
        const QString global = QStringLiteral("Quorvane Job Tracking (Global & Dedicated)");
        // Space switches to Individual and Return switches back. After each key, the window's
        // accessible name equals its title and the button's name states the mode it is now in.
        for (const auto& [key, title, button] :
             {std::tuple{Qt::Key_Space, individual, toGlobal},
              std::tuple{Qt::Key_Return, global, toIndividual}}) {
            station.Picture1->setFocus();
            QTest::keyClick(station.Picture1, key);
            QCOMPARE(station.windowTitle(), title);
            QCOMPARE(nameRead(&station), title);
            QCOMPARE(nameRead(station.Picture1), button);
        }
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.focusWidget(), station.txtEmpC);
    }

    // Windows pause the station while open and resume it with SetTimer; in Global Dedicated mode
    // the picker refresh comes back with the station's next tick.
    void windowsPauseAndResumeTheStation_data() {
        QTest::addColumn<bool>("individual");
        QTest::addColumn<bool>("stopsRefresh");
        QTest::newRow("global, Timer1 only") << false << false;
        QTest::newRow("global, both timers") << false << true;
        QTest::newRow("individual, Timer1 only") << true << false;
        QTest::newRow("individual, both timers") << true << true;
    }
    void windowsPauseAndResumeTheStation() {
        QFETCH(bool, individual);
        QFETCH(bool, stopsRefresh);
        StartedStation started;
        auto& [plant, running, station] = started;
        if (individual) station.mnuIndividual->trigger();
        // Taken after the mode is set: Timer2 runs in Global mode and is off in Individual mode.
        const bool refreshBefore = station.Timer2->isEnabled();
        station.setEnabled(false);
        auto* window = ui::showWindow<PausingWindow>(station, stopsRefresh);
        QVERIFY(!station.Timer1->isTicking());
        QCOMPARE(station.isEnabled(), individual);  // enabled in Individual mode only
        QCOMPARE(station.Timer2->isEnabled(), refreshBefore && !stopsRefresh);
        // Enabling again while paused must not restart Timer1.
        station.enableInIndividualMode();
        QVERIFY(!station.Timer1->isEnabled());

        window->close();
        QVERIFY(station.isEnabled());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.Timer2->isEnabled(), refreshBefore && !stopsRefresh);
        station.Timer1_Timer();
        // The first tick after resuming turns Timer2 back on in Global mode and leaves it off in
        // Individual mode.
        QCOMPARE(station.Timer2->isEnabled(), !individual);
    }

    void pickerRefreshRunsInGlobalModeOnly() {
        StartedStation started;
        auto& [plant, running, station] = started;
        plant.exec("INSERT INTO JOBLOG (Job, Status) VALUES ('00012399', 0)");
        // A refresh in Global mode rereads open jobs, so a job inserted after start-up appears in
        // cboJobs.
        station.Timer2_Timer();
        QVERIFY(station.cboJobs->findText("00012399") >= 0);
        QVERIFY(station.Timer2->isEnabled());

        plant.exec("INSERT INTO JOBLOG (Job, Status) VALUES ('00012398', 0)");
        station.mnuIndividual->trigger();
        station.Timer2->setEnabled(true);  // as a window that switches it on when it closes
        // In Individual mode the refresh tick switches Timer2 off and does not reread, so job
        // 00012398 stays out of the picker.
        station.Timer2_Timer();
        QVERIFY(!station.Timer2->isEnabled());
        QCOMPARE(station.cboJobs->findText("00012398"), -1);
    }

    void pickerRefreshResumesAfterTheJobPicker() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // Employee 04 and operation 03004 are typed with Return, as a scanner sends them. Picking
        // the job then posts it and stops Timer2 until the next Timer1 tick.
        for (const char* code : {"04", "03004"}) {
            QTest::keyClicks(station.txtEmpC, code);
            QTest::keyClick(station.txtEmpC, Qt::Key_Return);
        }
        choose(station.cboJobs, "00012345");
        QCOMPARE(plant.column("SELECT Job FROM JOB"), QStringList{"00012345"});
        QVERIFY(!station.Timer2->isEnabled());
        station.Timer1_Timer();
        QVERIFY(station.Timer2->isEnabled());
    }
};

QTEST_MAIN(TestStationRuntime)
#include "test_station_runtime.moc"
