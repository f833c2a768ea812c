#include <QTest>

#include "common/message_box.h"
#include "common/ui_services.h"
#include "master_windows_support.h"
#include "setup/frm_concur.h"
#include "station/wexbury1.h"
#include "test_plant.h"

using namespace mastertest;

namespace {

QStringList boxes(const frmConcur* w) {
    QStringList out;
    for (const auto& [index, box] : w->txtBreak) out << box->text();
    return out;
}

QStringList stored(const TestPlant& plant) {
    return plant.column("SELECT recnum || ' ' || OpCode FROM CONCUR ORDER BY recnum");
}

}  // namespace

class TestFrmConcur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBoxesShowRowsOneToFiveInEventOrder() {
        Fixture<frmConcur> f(false);
        f.plant.exec(
            "INSERT INTO CONCUR (recnum, OpCode) VALUES (6, '99999'), (5, '01005'), "
            "(3, '01003'), (4, '01004'), (2, '01002'), (1, '01001')");
        auto* w = f.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Break Codes"));
        QCOMPARE(boxes(w), QStringList({"01001", "01002", "01003", "01004", "01005"}));
        QCOMPARE(w->Label1.at(4)->text(), QStringLiteral("Shift Information:"));
        QCOMPARE(w->findChild<QLineEdit*>("txtBreak(2)"), w->txtBreak.at(2));
    }

    void okStoresTheCodesAndShowsTheStationsList() {
        Fixture<frmConcur> f;
        f.plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (6, '99999')");
        auto* w = f.open();
        Wexbury1& station = f.station;
        for (QWidget* part :
             {static_cast<QWidget*>(station.lstJob), static_cast<QWidget*>(station.lblJob),
              static_cast<QWidget*>(station.picJob)})
            part->hide();
        station.Timer1->setEnabled(false);
        w->txtBreak.at(0)->setText("05001");
        w->txtBreak.at(4)->setText(" 9005");
        w->Command1->click();

        QCOMPARE(stored(f.plant),
                 QStringList({"1 05001", "2 09002", "3 09003", "4 09004", "5  9005", "6 99999"}));
        QVERIFY(station.lstJob->isVisible());
        QVERIFY(station.lblJob->isVisible());
        QVERIFY(station.picJob->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        QTRY_VERIFY(!ui::findWindow<frmConcur>());
        // The station posts the codes it read at start-up until the next start.
        QCOMPARE(station.gLC, QStringLiteral("09001"));
        Wexbury1 nextStart(f.plant.programFolder());
        nextStart.startUp();
        QCOMPARE(nextStart.gLC, QStringLiteral("05001"));
        QCOMPARE(nextStart.gJob, QStringLiteral("000 9005"));
    }

    void aRefusedCodeIsReportedAndNothingIsStored() {
        Fixture<frmConcur> f;
        auto* w = f.open();
        w->txtBreak.at(0)->setText("05001");
        w->txtBreak.at(1)->setText("0900222");
        w->Command1->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(
            MessageBox::shown().first().text.startsWith("The break codes could not be saved:\r\n"));
        QCOMPARE(stored(f.plant).first(), QStringLiteral("1 09001"));
        QVERIFY(w->isVisible());
    }

    void theCloseBoxStoresNothing() {
        Fixture<frmConcur> f;
        auto* w = f.open();
        f.station.Timer1->setEnabled(false);
        w->txtBreak.at(0)->setText("05001");
        w->close();
        QCOMPARE(stored(f.plant).first(), QStringLiteral("1 09001"));
        QVERIFY(f.station.Timer1->isEnabled());
    }
};

QTEST_MAIN(TestFrmConcur)
#include "test_frm_concur.moc"
