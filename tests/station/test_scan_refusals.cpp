// What a scanner or a person can send the station that it must refuse or survive: operation codes
// the plant does not hold, Tab between scans, a refusal while an older one scrolls.

#include <QApplication>
#include <QTest>

#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "key_typing.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

// Keys go where the focus is, as a scanner's do.
void scanIntoFocus(const QString& code) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClicks(focus, code);
    QTest::keyClick(focus, Qt::Key_Return);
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
        auto& [plant, station] = started;
        ui::resetBeepCount();
        scanAll(station, {"02", "03004"});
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
        scanAll(station, {"03004", "00012345"});  // the right code posts
        QCOMPARE(plant.column("SELECT OPCODE FROM MODA"), QStringList{"03004"});
    }

    // The warning names a pasted code whole, without its control characters.
    void warningShowsAPastedCodeWithoutControlCharacters() {
        StartedStation started;
        Wexbury1& station = started.station;
        pasteInto(station.txtEmpC, QStringLiteral("Nul") + QChar(0) + "Name");
        QTest::keyClick(station.txtEmpC, Qt::Key_Return);
        QCOMPARE(station.Label9->text(), "Sorry, NulName Is Not A Valid Code.");
    }

    // A scanner that ends a code with Tab, or a person pressing it, while a refusal scrolls.
    void tabLeavesTheScansInTheScanBox() {
        StartedStation started;
        auto& [plant, station] = started;
        QCOMPARE(programState().gIndividual, 0);  // Global Dedicated
        station.show();
        QApplication::setActiveWindow(&station);
        QVERIFY(QTest::qWaitForWindowActive(&station));
        station.Timer1_Timer();
        QCOMPARE(QApplication::focusWidget(), station.txtEmpC);
        scanIntoFocus("zz");
        QCOMPARE(station.Label9->text(), "Sorry, Employee zz Not Found.");
        const int employeeCodes = station.cboEmplCode->count();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        station.Timer1_Timer();
        for (const char* code : {"02", "03004", "00012345"}) scanIntoFocus(code);
        QCOMPARE(plant.column("SELECT JOB||' '||OPCODE FROM MODA"), QStringList{"00012345 03004"});
        QCOMPARE(station.cboEmplCode->count(), employeeCodes);  // nothing typed into the list
    }

    // Whatever took the focus, the clock brings it back to the scan box while a warning scrolls.
    void focusComesBackWhileAWarningScrolls() {
        StartedStation started;
        auto& [plant, station] = started;
        station.show();
        QApplication::setActiveWindow(&station);
        QVERIFY(QTest::qWaitForWindowActive(&station));
        scan(station, "zz");
        QCOMPARE(programState().gWarnFlag, -1);
        station.lstJob->setFocus();
        station.Timer1_Timer();
        QCOMPARE(QApplication::focusWidget(), station.txtEmpC);
    }

    void newestRefusalReplacesTheScrollingOne() {
        StartedStation started;
        auto& [plant, station] = started;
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
};

QTEST_MAIN(TestScanRefusals)
#include "test_scan_refusals.moc"
