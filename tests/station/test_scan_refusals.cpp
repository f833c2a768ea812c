// What a scanner or a person can send the station that it must refuse or survive: codes the plant
// does not hold or that are no code, Tab between scans, a refusal while an older one scrolls,
// codes typed as a message comes up.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "accessibility_events.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "key_typing.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Keys go where the focus is, as a scanner's do.
void scanIntoFocus(const QString& code) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClicks(focus, code);
    QTest::keyClick(focus, Qt::Key_Return);
}

// Keys as the window system delivers them: each to the window that has the keyboard as it is
// typed (`window`, or else the one focused), which hands it to its focused widget unless a modal
// box blocks it.
void typeInto(QWindow* window, const QString& code) {
    for (const QChar c : code + u'\r') {
        QWindow* to = window ? window : QGuiApplication::focusWindow();
        QVERIFY2(to, "no window has the keyboard");
        if (c == u'\r')
            QTest::keyClick(to, Qt::Key_Return);
        else
            QTest::keyClick(to, c.toLatin1());
    }
}

// A scanner's keys, also for characters no key of the test keyboard types.
void typeCode(QWidget* box, const QString& code) {
    typeCharacters(box, code);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

class TestScanRefusals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ui::resetBeepCount();
        MessageBox::clearShown();
    }

    void operationThePlantLacksIsRefusedAtItsScan_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown number") << "03999";
        QTest::newRow("letter") << "0300x";
        QTest::newRow("accented letter") << "03\u00e904";
        QTest::newRow("emoji") << "03\U0001F600"
                                  "0";
    }
    void operationThePlantLacksIsRefusedAtItsScan() {
        QFETCH(QString, code);
        StartedStation started;
        auto& [plant, running, station] = started;
        ui::resetBeepCount();
        scanAll(station, {"02", "03004"});
        AccessibilityEvents told;
        typeCode(station.txtEmpC, code);
        const QString warning = "Sorry, Operation " + code + " Not Found.";
        QCOMPARE(station.Label9->text(), warning);
        QCOMPARE(ui::beepCount(), 3);
        QCOMPARE(station.txtOper->text(), QString());  // no name of the operation before
        scan(station, "00012345");
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(plant.rowCount("JOB"), 0);
        QCOMPARE(plant.read("LogFile.Dat"), QByteArray());
        QCOMPARE(station.Label9->text(), "You Are Missing the Operation!!!");
        scan(station, "00012345");  // the same refusal again is told again
        // Each refusal is told a reader, the same words again too; the scan box keeps the focus.
        QCOMPARE(station.focusWidget(), station.txtEmpC);
        QCOMPARE(told.notified(&station), (QStringList{warning, "You Are Missing the Operation!!!",
                                                       "You Are Missing the Operation!!!"}));
        scanAll(station, {"03004", "00012345"});  // the right code posts
        QCOMPARE(plant.column("SELECT OPCODE FROM MODA"), QStringList{"03004"});
    }

    // The warning names a pasted code whole, without its control characters.
    void warningShowsAPastedCodeWithoutControlCharacters() {
        StartedStation started;
        Wexbury1& station = started.station;
        pasteInto(station.txtEmpC, QStringLiteral("Nul") + QChar(0) + "Name");
        QTest::keyClick(station.txtEmpC, Qt::Key_Return);
        QCOMPARE(station.Label9->text(),
                 "Sorry, NulName Holds A Control Character: Scan It Again.");
    }

    // A scanner that ends a code with Tab, or a person pressing it, while a refusal scrolls.
    void tabLeavesTheScansInTheScanBox() {
        StartedStation started;
        auto& [plant, running, station] = started;
        QVERIFY(!station.service().individual());  // Global Dedicated
        station.show();
        QApplication::setActiveWindow(&station);
        QVERIFY(QTest::qWaitForWindowActive(&station));
        station.Timer1_Timer();
        QCOMPARE(station.focusWidget(), station.txtEmpC);
        scanIntoFocus("zz");
        QCOMPARE(station.Label9->text(), "Sorry, Employee zz Not Found.");
        const int employeeCodes = station.service().employees().size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        station.Timer1_Timer();
        for (const char* code : {"02", "03004", "00012345"}) scanIntoFocus(code);
        QCOMPARE(plant.column("SELECT JOB||' '||OPCODE FROM MODA"), QStringList{"00012345 03004"});
        QCOMPARE(station.service().employees().size(),
                 employeeCodes);  // nothing typed into the list
    }

    // Scanners set to end their codes with Tab or Linefeed: each code is read as with Enter, in
    // either mode.
    void tabOrLinefeedEndsACode_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("individual");
        for (const bool individual : {false, true}) {
            const char* mode = individual ? "individual" : "global";
            QTest::addRow("Tab, %s", mode) << "\t" << individual;
            QTest::addRow("Linefeed, %s", mode) << "\n" << individual;
        }
    }
    void tabOrLinefeedEndsACode() {
        QFETCH(QString, suffix);
        QFETCH(bool, individual);
        StartedStation started;
        auto& [plant, running, station] = started;
        if (individual) station.mnuIndividual->trigger();
        for (const char* code : {"02", "03004", "00012345"}) {
            QTest::keyClicks(station.txtEmpC, code);
            if (suffix == "\t")
                QTest::keyClick(station.txtEmpC, Qt::Key_Tab);
            else
                typeCharacters(station.txtEmpC, suffix);
            QCOMPARE(station.txtEmpC->text(), QString());
            QCOMPARE(station.focusWidget(), station.txtEmpC);
        }
        QCOMPARE(plant.column("SELECT JOB||' '||EMPLID||' '||OPCODE FROM MODA"),
                 QStringList{"00012345 02 03004"});
    }

    // Whatever took the focus, the clock brings it back to the scan box while a warning scrolls.
    void focusComesBackWhileAWarningScrolls() {
        StartedStation started;
        auto& [plant, running, station] = started;
        station.show();
        QApplication::setActiveWindow(&station);
        QVERIFY(QTest::qWaitForWindowActive(&station));
        scan(station, "zz");
        QVERIFY(station.service().warningScrolls());
        station.lstJob->setFocus();
        station.Timer1_Timer();
        QCOMPARE(station.focusWidget(), station.txtEmpC);
    }

    void newestRefusalReplacesTheScrollingOne() {
        StartedStation started;
        auto& [plant, running, station] = started;
        scan(station, "zz");
        station.Timer1_Timer();
        QVERIFY(station.Label9->text() != "Sorry, Employee zz Not Found.");  // it scrolls
        scanAll(station, {"02", "00012345"});
        const QString refusal = station.Label9->text();
        QVERIFY2(refusal.startsWith("You Are Missing the "), qPrintable(refusal));
        for (int tick = 0; tick < 3; ++tick) station.Timer1_Timer();
        QCOMPARE(station.Label9->text(), refusal);
        QCOMPARE(plant.rowCount("MODA"), 0);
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
        QCOMPARE(station.service().warning(), warning);
        QVERIFY(station.service().warningScrolls());
        QCOMPARE(ui::beepCount(), 3);
        QCOMPARE(station.txtEmpC->text(), QString());
    }

    void unknownDepartmentBeepsBesideItsMessage() {
        StartedStation started;
        scan(started.station, "77001");
        QCOMPARE(messages(), QStringList{"No Department with that Number"});
        QVERIFY(ui::beepCount() >= 1);
    }

    // A burst scanner types the next codes as a refusal's message comes up. The keys go where the
    // window system sends them: the station's window while the message opens (a box that blocked
    // it lost them there), or the message, where a window manager gave it the focus. Either way
    // they are scans, and none answers the message.
    void codesTypedAsAMessageComesUpAreScans_data() {
        QTest::addColumn<bool>("messageFocused");
        QTest::newRow("keys to the station") << false;
        QTest::newRow("keys to the message") << true;
    }
    void codesTypedAsAMessageComesUpAreScans() {
        QFETCH(bool, messageFocused);
        StartedStation started;
        auto& [plant, running, station] = started;
        QVERIFY(QTest::qWaitForWindowActive(&station));
        MessageBox::setTestMode(false);  // a real message, up while the keys arrive
        typeInto(station.windowHandle(), "02");
        typeInto(station.windowHandle(), "77001");
        QPointer<QMessageBox> message = station.findChild<QMessageBox*>();
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->text(), "No Department with that Number");
        QWindow* keyboard = station.windowHandle();
        if (messageFocused) {
            message->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(message));
            QCOMPARE(QGuiApplication::focusWindow(), message->windowHandle());
            keyboard = nullptr;  // the keys follow the focus
        }
        typeInto(keyboard, "03004");
        typeInto(keyboard, "00012345");
        MessageBox::setTestMode(true);
        QVERIFY(!message || !message->isVisible());
        QCOMPARE(plant.column("SELECT OPCODE FROM MODA"), QStringList{"03004"});
        QCOMPARE(plant.column("SELECT JOB FROM JOB"), QStringList{"00012345"});
        QCOMPARE(station.txtEmpC->text(), QString());
    }
};

QTEST_MAIN(TestScanRefusals)
#include "test_scan_refusals.moc"
