// The station as a shop-floor user meets it: typing into the pickers, namesakes, names outside
// the code page, the title and the list under the mouse, refused scans, shift dialogs and the
// windows of the Help menu.

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "common/clock.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "setup/master/frm_del_act.h"
#include "station/help/frm_about.h"
#include "station/help/frm_bar_code.h"
#include "station/help/frm_gen.h"
#include "station/window/frm_goto_lunch.h"
#include "station/help/frm_help.h"
#include "station/help/frm_help_loc.h"
#include "station/help/frm_scan.h"
#include "station/window/frm_start_shift.h"
#include "station/posting/open_postings_file.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

const QString kIdleTitle = "J O B   T R A C K I N G";

void addEmployee(const TestPlant& plant, const QString& code, const QString& name) {
    plant.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (?, ?)", {code, name});
}

// Chooses the default employee at list position `entry`, as a click in the list does.
void chooseDefaultEmployee(Wexbury1& station, int entry) {
    chooseAt(station.cboEmpl, entry);
}

// Typed as a person does: the picker has the focus, so its completion would run.
void typeIntoPicker(QComboBox* picker, const QString& text) {
    QApplication::setActiveWindow(picker->window());
    picker->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(picker->hasFocus());
    picker->clearEditText();
    QTest::keyClicks(picker, text);
}

QString postingOf(const QString& job, const QString& name) {
    return openpostings::records(
               openpostings::content(
                   {QStringLiteral("%1 %2 Bindery, Stitching   09:30:15     03004")
                        .arg(job, name.leftJustified(13))}))
        .constFirst();
}

// The centres of a window and of the station lie within a few pixels of each other.
// Centred over the station, as far as the screen lets the whole window show.
bool centredOverStation(const QWidget* window, const Wexbury1& station) {
    QRect expected = window->frameGeometry();
    expected.moveCenter(station.frameGeometry().center());
    const QRect room = station.screen()->availableGeometry();
    expected.moveLeft(
        qBound(room.left(), expected.left(), qMax(room.left(), room.right() - expected.width())));
    expected.moveTop(
        qBound(room.top(), expected.top(), qMax(room.top(), room.bottom() - expected.height())));
    return (window->frameGeometry().topLeft() - expected.topLeft()).manhattanLength() <= 4;
}

template <class W>
void pressEscapeIn() {
    W* window = ui::findWindow<W>();
    QVERIFY(window && window->isVisible());
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

}  // namespace

class TestStationFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ui::resetBeepCount(); }

    // A job number typed without its last digit is padded and refused, never completed to the
    // listed job that starts with it.
    void typedJobNumberIsNotCompleted() {
        StartedStation started;
        auto& [plant, station] = started;
        scanAll(station, {"02", "03004"});
        typeIntoPicker(station.cboJobs, "0001234");
        QTest::keyClick(station.cboJobs, Qt::Key_Return);
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(station.Label9->text(), "Sorry, 00001234 Is Not Active.");
        QCOMPARE(station.txtEmplCode->text(), "02");  // a second scan of the right job posts
        scan(station, "00012345");
        QCOMPARE(plant.column("SELECT JOB FROM MODA"), QStringList{"00012345"});
    }

    void typedTextStaysAsTyped_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("typed");
        QTest::newRow("department") << "cboDept"
                                    << "Pre";
        QTest::newRow("operation") << "cboOper"
                                   << "Col";
        QTest::newRow("employee") << "cboEmpl"
                                  << "Ma";
    }
    void typedTextStaysAsTyped() {
        QFETCH(QString, picker);
        QFETCH(QString, typed);
        StartedStation started;
        Wexbury1& station = started.station;
        openDefaults(station);
        choose(station.cboDept, "Bindery");  // fills the operation picker
        station.cboDept->clearEditText();
        auto* box = station.findChild<QComboBox*>(picker);
        typeIntoPicker(box, typed);
        QCOMPARE(box->currentText(), typed);
    }

    // Two employees of one name: the one chosen as the default keeps posting under its own code.
    void namesakeDefaultEmployeeKeepsItsCode() {
        StartedStation started;
        auto& [plant, station] = started;
        addEmployee(plant, "10", "Press Crew");
        station.RefreshEmpl();
        openDefaults(station);
        const int second = items(station.cboEmpl).lastIndexOf("Press Crew");
        QVERIFY(second > items(station.cboEmpl).indexOf("Press Crew"));
        chooseDefaultEmployee(station, second);
        scanAll(station, {"03004", "00012345"});
        QCOMPARE(station.txtEmplCode->text(), "10");
        scanAll(station, {"03004", "00012346"});
        QCOMPARE(plant.column("SELECT EMPLID FROM MODA ORDER BY rowid"), (QStringList{"10", "10"}));
    }

    // LogFile.Dat holds one record per employee, whatever letters the name has.
    void nameOutsideTheCodePageKeepsOneOpenPosting() {
        StartedStation started;
        auto& [plant, station] = started;
        addEmployee(plant, "11", QString::fromUtf8("Łukasz Nowak"));
        station.RefreshEmpl();
        openDefaults(station);
        chooseDefaultEmployee(station,
                              items(station.cboEmpl).indexOf(QString::fromUtf8("Łukasz Nowak")));
        scanAll(station, {"03004", "00012345", "03004", "00012346"});
        QCOMPARE(plant.rowCount("MODA"), 2);
        const QStringList open = openpostings::records(plant.read("LogFile.Dat"));
        QCOMPARE(open.size(), 1);
        QVERIFY(open.first().startsWith("00012346 ?ukasz Nowak"));
        QCOMPARE(listed(station.lstJob), open);
    }

    // "F1" ends with an empty scan box and a running station, whatever the display showed.
    void logOffLeavesTheStationReady_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("individual");
        QTest::newRow("placeholder") << "" << false;
        QTest::newRow("employee") << "Press Crew" << false;
        QTest::newRow("employee, Individual") << "Press Crew" << true;
    }
    void logOffLeavesTheStationReady() {
        QFETCH(QString, display);
        QFETCH(bool, individual);
        StartedStation started;
        auto& [plant, station] = started;
        if (individual) station.mnuIndividual->trigger();
        plant.write("LogFile.Dat", openpostings::content({postingOf("00012345", "Press Crew")}));
        if (!display.isEmpty()) station.txtEmpl->setText(display);
        scan(station, "F1");
        QCOMPARE(station.txtEmpC->text(), QString());
        QCOMPARE(openpostings::records(plant.read("LogFile.Dat")).size(),
                 display.isEmpty() ? 1 : 0);
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.Timer2->isEnabled(), !individual);
        scan(station, "02");  // the next scan is read as scanned
        QCOMPARE(station.txtEmplCode->text(), "02");
        QCOMPARE(station.txtEmpl->text(), "Press Crew");
    }

    // The title label stops the warning and nothing else: a paused clock stays paused.
    void titleClickLeavesTheClockAlone() {
        StartedStation started;
        Wexbury1& station = started.station;
        scanAll(station, {"02", "03004", "99999999"});
        QCOMPARE(programState().gWarnFlag, -1);
        station.Timer1->setEnabled(false);
        QTest::mouseClick(station.Label9, Qt::LeftButton);
        QCOMPARE(programState().gWarnFlag, 0);
        QCOMPARE(station.Label9->text(), kIdleTitle);
        QVERIFY(!station.Timer1->isEnabled());
    }

    // A double click below the lines asks the question and, answered Yes, cleans the list up;
    // the line selected before is no part of it.
    void doubleClickOnTheEmptyListPartCleansUp() {
        StartedStation started;
        auto& [plant, station] = started;
        const QString crew = postingOf("00012345", "Press Crew");
        const QString bindery = postingOf("00012346", "Bindery");
        plant.write("LogFile.Dat", openpostings::content({crew, QString(62, u' '), bindery}));
        station.JobList();
        plant.write("LogFile.Dat", openpostings::content({crew, QString(62, u' '), bindery}));
        station.lstJob->setCurrentRow(0);
        const QPoint below(20, station.lstJob->viewport()->height() - 5);
        QVERIFY(!station.lstJob->itemAt(below));
        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseDClick(station.lstJob->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(messages(), QStringList{"Are you sure you wish to Delete\r\nThis Posting?"});
        QCOMPARE(openpostings::records(plant.read("LogFile.Dat")), (QStringList{crew, bindery}));
        QCOMPARE(listed(station.lstJob), (QStringList{crew, bindery}));
    }

    void refusedScanBeepsAndSaysWhy_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("warning");
        QTest::newRow("unknown employee") << "77"
                                          << "Sorry, Employee 77 Not Found.";
        QTest::newRow("wrong length") << "1234"
                                      << "Sorry, 1234 Is Not A Valid Code.";
        QTest::newRow("no value") << "AB001"
                                  << "Sorry, AB001 Is Not A Valid Code.";
    }
    void refusedScanBeepsAndSaysWhy() {
        QFETCH(QString, code);
        QFETCH(QString, warning);
        StartedStation started;
        Wexbury1& station = started.station;
        scan(station, code);
        QCOMPARE(station.Label9->text(), warning);
        QCOMPARE(station.txtWarn->text(), warning);
        QCOMPARE(programState().gWarnFlag, -1);
        QCOMPARE(ui::beepCount(), 3);
        QCOMPARE(station.txtEmpC->text(), QString());
    }

    void unknownDepartmentBeepsBesideItsMessage() {
        StartedStation started;
        scan(started.station, "77001");
        QCOMPARE(messages(), QStringList{"No Department with that Number"});
        QVERIFY(ui::beepCount() >= 1);
    }

    // The scanner goes on typing while a scan's message is up: the next scan is read, not taken
    // as the answer to the box.
    void scanTypedDuringAMessageIsRead() {
        StartedStation started;
        auto& [plant, station] = started;
        scan(station, "02");
        bool typed = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            QTest::keyClicks(box, "03004");
            QTest::keyClick(box, Qt::Key_Return);
            typed = true;
        });
        MessageBox::setTestMode(false);  // a real box, up while the keys arrive
        scan(station, "77001");
        MessageBox::setTestMode(true);
        QVERIFY(typed);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(station.txtDept->text(), "Bindery");
        QCOMPARE(station.txtOper->text(), "Stitching");
        scan(station, "00012345");
        QCOMPARE(plant.column("SELECT OPCODE FROM MODA"), QStringList{"03004"});
    }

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

        const QString now = Clock::now().toString("HH:mm:ss");
        for (int button : {0, 3}) {  // Lunch, Break
            station.cmdAction.at(button)->click();
            auto* dialog = dynamic_cast<frmGotoLunch*>(openShiftDialog());
            QVERIFY(dialog);
            QCOMPARE(dialog->lblStartTime->text(), "Start Time = " + now);
            QCOMPARE(dialog->lblTimerCount->text(), "Timer Countdown:  5");
            QCOMPARE(dialog->Picture1->isVisibleTo(dialog), button == 0);
            QCOMPARE(dialog->Picture2->isVisibleTo(dialog), button == 3);
            dialog->close();
        }
    }

    // The Help menu's windows open over the station and close with Esc as with their close box.
    void helpWindowsOpenOverTheStationAndCloseWithEscape() {
        StartedStation started;
        Wexbury1& station = started.station;
        station.move(40, 30);  // somewhere else than the screen's centre
        auto check = [&](QWidget* window, auto pressEscape, bool resumes) {
            QVERIFY2(centredOverStation(window, station), qPrintable(window->objectName()));
            station.Timer1->setEnabled(false);
            pressEscape();
            QCOMPARE(station.Timer1->isEnabled(), resumes);
        };
        check(ui::showWindow<frmHelp>(), pressEscapeIn<frmHelp>, true);
        check(ui::showWindow<frmHelpLoc>(), pressEscapeIn<frmHelpLoc>, true);
        check(ui::showWindow<frmGen>(), pressEscapeIn<frmGen>, true);
        check(ui::showWindow<frmScan>(), pressEscapeIn<frmScan>, true);
        check(ui::showWindow<frmBarCode>(), pressEscapeIn<frmBarCode>, false);
        check(ui::showWindow<frmAbout>(), pressEscapeIn<frmAbout>, true);
    }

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

QTEST_MAIN(TestStationFaults)
#include "test_station_faults.moc"
