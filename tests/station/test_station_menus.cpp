/*
 * Tests the station's menus: the Help windows, About with its versions list, Work Order, and the
 * refusal message that a new action dismisses. Most tests start the station in a plant made for
 * the test, switch it to individual mode and trigger a menu action. They then find the resulting
 * top-level window by object name and check its caption, size, placement and the enabled state of
 * the two timers, both while it is open and after it is closed. The helpers in the anonymous
 * namespace do the lookups, so data rows can name actions and windows as plain text.
 */
#include <QDir>
#include <QLayout>
#include <QScreen>
#include <QTest>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/program_version.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "setup/master/frm_del_act.h"
#include "station/help/frm_about.h"
#include "station/help/frm_bar_code.h"
#include "station/help/frm_gen.h"
#include "station/help/frm_help.h"
#include "station/help/frm_help_loc.h"
#include "station/help/frm_scan.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

// Clears the message boxes recorded during start-up and the mode switch, so later counts only see
// boxes raised by the test's own action.
void startIndividual(Wexbury1& station) {
    station.startUp();
    station.mnuIndividual->trigger();
    MessageBox::clearShown();
}

// Hidden windows are skipped, so a window that was closed but not deleted does not match; returns
// nullptr when no visible window has that name.
QWidget* windowNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Looks an action up by its object name among the station's children, so rows can name menu items
// as strings.
QAction* item(Wexbury1& station, const QString& name) {
    return station.findChild<QAction*>(name);
}

// Snapshot of both timers' enabled state, taken before an action so it can be compared after.
struct Timers {
    bool timer1, timer2;
};

Timers timersOf(const Wexbury1& station) {
    return {station.Timer1->isEnabled(), station.Timer2->isEnabled()};
}

// Triggers Help > About and returns the About window found afterwards.
frmAbout* openAbout(Wexbury1& station) {
    station.mnuAbout->trigger();
    return ui::findWindow<frmAbout>();
}

// The centres of a window and of the station lie within a few pixels of each other.
// Centred over the station, as far as the screen lets the whole window show.
bool centredOverStation(const QWidget* window, const Wexbury1& station) {
    QRect expected = window->frameGeometry();
    expected.moveCenter(station.frameGeometry().center());
    const QRect room = station.screen()->availableGeometry();
    // The upper bound is raised to at least the lower one, so a window wider than the screen still
    // gets a valid range and sticks to the left edge. Example: a 300-wide window centred at x 140
    // would start at -10 and is clamped to 0; with room.right() 1919 the most it may start at is
    // 1619.
    expected.moveLeft(
        qBound(room.left(), expected.left(), qMax(room.left(), room.right() - expected.width())));
    expected.moveTop(
        qBound(room.top(), expected.top(), qMax(room.top(), room.bottom() - expected.height())));
    // Allows 4 pixels in total, the x and y differences added, for frame rounding.
    return (window->frameGeometry().topLeft() - expected.topLeft()).manhattanLength() <= 4;
}

// QVERIFY returns from this void function on failure, so the Escape is only sent to a window that
// is found and showing.
template <class W>
void pressEscapeIn() {
    W* window = ui::findWindow<W>();
    QVERIFY(window && window->isVisible());
    // Escape goes to the focused control when there is one, as a user's key press would, or else
    // to the window itself.
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

}  // namespace

class TestStationMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A refusal's message stays up only until the next action: a shift button (F5 to F8 reach
    // it through the scan box) or a mode switch ends it.
    void aNewActionClosesTheRefusal_data() {
        // Each row names either a push button or a menu action by object name; the test tries a
        // button first.
        QTest::addColumn<QString>("action");
        QTest::newRow("Start Shift F5") << "cmdAction(4)";
        QTest::newRow("Break F8") << "cmdAction(3)";
        QTest::newRow("mode switch") << "mnuGlobal";
    }
    void aNewActionClosesTheRefusal() {
        QFETCH(QString, action);
        StartedStation s;
        Wexbury1& station = s.station;
        station.show();
        station.mnuIndividual->trigger();
        // Counts only visible message boxes parented to the station, so boxes from elsewhere do
        // not count.
        const auto shownBoxes = [&station] {
            int shown = 0;
            for (QMessageBox* box : station.findChildren<QMessageBox*>()) shown += box->isVisible();
            return shown;
        };
        // With test mode off the refusal appears as a real box that can be counted. Test mode is
        // turned back on before the comparisons, so a failing QCOMPARE cannot leave it off for
        // later tests.
        MessageBox::setTestMode(false);
        scan(station, "08001");  // no department 08: "No Department with that Number"
        const int refusals = shownBoxes();
        if (auto* button = station.findChild<QPushButton*>(action))
            button->click();
        else
            item(station, action)->trigger();
        const int after = shownBoxes();
        MessageBox::setTestMode(true);
        // A shift button may have opened the shift dialog; it is closed so it does not outlive the
        // test.
        if (ShiftDialog* dialog = openShiftDialog()) dialog->close();
        QCOMPARE(refusals, 1);
        QCOMPARE(after, 0);
    }

    void helpWindowPausesAndResumes_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        // Fixed window size in twips, converted with text::twipsToPixels before it is compared
        // with the window's pixel size.
        QTest::addColumn<QSize>("twips");
        // The timer columns give Timer1 and Timer2 while the window is open, and Timer2 after it
        // closes; Timer1 is expected on after every close.
        QTest::addColumn<bool>("timer1Open");
        QTest::addColumn<bool>("timer2Open");
        QTest::addColumn<bool>("timer2Closed");
        // clang-format off
        QTest::newRow("File Structure") << "mnuHelp" << "frmHelp" << "File Structure for Job Tracking"
            << QSize(5565, 7905) << false << true << true;
        QTest::newRow("General Help") << "mnuGen" << "frmGen" << "General Operations"
            << QSize(5565, 9180) << false << false << false;
        QTest::newRow("Job Location Help") << "mnuHelpLoc" << "frmHelpLoc" << "Location Help"
            << QSize(5895, 2415) << false << true << true;
        QTest::newRow("How to Use Scanner") << "mnuScan" << "frmScan" << "Bar Code Scanner"
            << QSize(5070, 10005) << false << true << true;
        QTest::newRow("Install Bar Code Font") << "mnuBarCode" << "frmBarCode"
            << "Install 3 of 9 Barcode Font" << QSize(5535, 6750) << true << true << true;
        QTest::newRow("About") << "mnuAbout" << "frmAbout" << "Quorvane's Halvenor Job Tracking System"
            << QSize(5820, 3720) << false << false << true;
        // clang-format on
    }
    void helpWindowPausesAndResumes() {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, twips);
        QFETCH(bool, timer1Open);
        QFETCH(bool, timer2Open);
        QFETCH(bool, timer2Closed);
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        // Both timers are switched on first, so each row shows exactly which timers its window
        // pauses.
        station.Timer1->setEnabled(true);
        station.Timer2->setEnabled(true);

        item(station, menuItem)->trigger();
        QWidget* shown = windowNamed(window);
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(shown->size(),
                 QSize(text::twipsToPixels(twips.width()), text::twipsToPixels(twips.height())));
        // Windows without a layout skip this check.
        if (QLayout* sections = shown->layout())  // every text fits its fixed window
            QVERIFY(sections->totalHeightForWidth(shown->width()) <= shown->height());
        QCOMPARE(station.Timer1->isEnabled(), timer1Open);
        QCOMPARE(station.Timer2->isEnabled(), timer2Open);

        shown->close();
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.Timer2->isEnabled(), timer2Closed);
        // Opening and closing a help window must raise no message box.
        QCOMPARE(MessageBox::shown().size(), 0);
    }

    // Closing the bar code window does not switch on a Timer1 that was already off when it opened.
    void barCodeHelpLeavesAPausedStationPaused() {
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        station.Timer1->setEnabled(false);
        station.mnuBarCode->trigger();
        windowNamed("frmBarCode")->close();
        QVERIFY(!station.Timer1->isEnabled());
    }

    void aboutShowsTheVersionAndExitResumes() {
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        frmAbout* about = openAbout(station);
        QCOMPARE(about->lblVersion->text(),
                 QStringLiteral("Version %1").arg(QLatin1String(program::version())));
        // The versions box stays hidden until cmdVersions is clicked.
        QVERIFY(!about->txtVersions->isVisible());
        about->Command1->click();
        QVERIFY(!about->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        QVERIFY(station.Timer2->isEnabled());
    }

    void versionsFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        // CRLF line ends are shown as LF, and the last line gains a newline too: "last" shows as
        // "last\n".
        QTest::newRow("three lines") << QByteArray("3.3.40 base\r\n3.3.41 fix\r\nlast")
                                     << QStringLiteral("3.3.40 base\n3.3.41 fix\nlast\n");
        // For the empty row no file is written before start-up.
        QTest::newRow("empty") << QByteArray() << "";
    }
    void versionsFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        TestPlant plant(true);
        if (!content.isEmpty()) plant.write("VersQVWX.txt", content);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        frmAbout* about = openAbout(station);
        about->cmdVersions->click();
        QVERIFY(about->txtVersions->isVisible());
        QCOMPARE(about->txtVersions->toPlainText(), shown);
        // Showing the versions leaves the file in place with exactly the bytes written.
        QVERIFY(QFile::exists(plant.file("VersQVWX.txt")));
        QCOMPARE(plant.read("VersQVWX.txt"), content);
    }

    void versionsWithoutTheDataFolderShowNoData() {
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        // The folder is moved only after start-up, so only the versions read misses: it shows "No
        // Data\n" and raises no message box.
        programState().programFolder = plant.programFolder() + "/gone";
        frmAbout* about = openAbout(station);
        about->cmdVersions->click();
        QVERIFY(about->txtVersions->isVisible());
        QCOMPARE(about->txtVersions->toPlainText(), QStringLiteral("No Data\n"));
        QCOMPARE(MessageBox::shown().size(), 0);
    }

    // Hiding and re-triggering the scanner window pauses Timer1 again, so the pause happens on
    // every activation and not only when the window is first created.
    void scannerHelpPausesAtEveryActivation() {
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        station.mnuScan->trigger();
        QWidget* scan = windowNamed("frmScan");
        station.Timer1->setEnabled(true);
        scan->hide();
        station.mnuScan->trigger();  // brought forward again
        QVERIFY(!station.Timer1->isEnabled());
    }

    // Work Order only explains where to go: one message box, no new top-level window, and both
    // timers as they were.
    void workOrderOnlyShowsTheWay() {
        TestPlant plant(true);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        startIndividual(station);
        const Timers before = timersOf(station);
        const int windows = QApplication::topLevelWidgets().size();
        station.mnuWorkOrder->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("Please access the File Maintenance Menu and\r\n"
                                "Click on Work Order Edit/Delete/Print. Then click\r\n"
                                "Job No followed by the Print Selection in top menu."));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Work Order"));
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QCOMPARE(station.Timer1->isEnabled(), before.timer1);
        QCOMPARE(station.Timer2->isEnabled(), before.timer2);
    }

    // The Help menu's windows open over the station and close with Esc as with their close box.
    void helpWindowsOpenOverTheStationAndCloseWithEscape() {
        StartedStation started;
        Wexbury1& station = started.station;
        station.move(40, 30);  // somewhere else than the screen's centre
        // Timer1 is switched off before Escape, so a window that resumes the station shows it by
        // switching Timer1 back on.
        auto check = [&](QAction* menuItem, const QString& name, auto pressEscape, bool resumes) {
            menuItem->trigger();
            QWidget* window = windowNamed(name);
            QVERIFY2(window, qPrintable(name));
            QVERIFY2(centredOverStation(window, station), qPrintable(window->objectName()));
            station.Timer1->setEnabled(false);
            pressEscape();
            QCOMPARE(station.Timer1->isEnabled(), resumes);
        };
        check(station.mnuHelp, "frmHelp", pressEscapeIn<frmHelp>, true);
        check(station.mnuHelpLoc, "frmHelpLoc", pressEscapeIn<frmHelpLoc>, true);
        check(station.mnuGen, "frmGen", pressEscapeIn<frmGen>, true);
        check(station.mnuScan, "frmScan", pressEscapeIn<frmScan>, true);
        // The bar code window leaves Timer1 off, as in barCodeHelpLeavesAPausedStationPaused.
        check(station.mnuBarCode, "frmBarCode", pressEscapeIn<frmBarCode>, false);
        check(station.mnuAbout, "frmAbout", pressEscapeIn<frmAbout>, true);
    }

    // The deletion window comes from setup; Escape pressed in its list closes it and switches
    // Timer1 back on.
    void deletionWindowClosesWithEscape() {
        StartedStation started;
        Wexbury1& station = started.station;
        auto* window = ui::showWindow<frmDelAct>();
        station.Timer1->setEnabled(false);
        QTest::keyClick(window->List1, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(station.Timer1->isEnabled());
    }
};

// Generates main() for this test class. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestStationMenus)
#include "test_station_menus.moc"
