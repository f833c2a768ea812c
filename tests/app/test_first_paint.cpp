// Windows whose lists may take long to read come up at once: each is shown, and painted, before
// a row is read, under a sign when it has one; its lists come once the paint has reached the
// screen.

#include <QComboBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "archive/archive_windows.h"
#include "common/ui_services.h"
#include "customers/frm_customer.h"
#include "reports/activity/frm_listings.h"
#include "station_driver.h"

namespace {

struct Opened {
    QWidget* window;
    QString timer;
    std::function<int()> rows;   // what is listed
    std::function<void()> tick;  // the timer's slot
    QWidget* sign;               // shown until the rows are read; none without one
};

using Opening = std::function<Opened(Wexbury1&)>;

Opened jobListings(Wexbury1& station) {
    station.mnuListJobs->trigger();
    auto* w = ui::findWindow<frmListings>();
    return {w, "tmrList", [w] { return w->lvwList->model()->rowCount(); },
            [w] { w->tmrList_Timer(); }, w->pbarest};
}

Opened customerWindow(Wexbury1&) {
    auto* w = ui::showWindow<frmCustomer>();
    return {w, "tmrFill", [w] { return w->cboName->count(); }, [w] { w->tmrFill_Timer(); },
            nullptr};
}

Opened permanentArchive(Wexbury1&) {
    auto* w = ui::showWindow<frmArchive>();
    return {w, "tmrFill", [w] { return w->lstJob->model()->rowCount(); },
            [w] { w->tmrFill_Timer(); }, nullptr};
}

}  // namespace

class TestFirstPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownAndPaintedBeforeItsListsAreRead_data() {
        QTest::addColumn<Opening>("opening");
        QTest::newRow("Job Listings") << Opening(jobListings);
        QTest::newRow("Customers") << Opening(customerWindow);
        QTest::newRow("permanent archive") << Opening(permanentArchive);
    }
    void shownAndPaintedBeforeItsListsAreRead() {
        QFETCH(Opening, opening);
        StartedStation s;
        const Opened opened = opening(s.station);
        QVERIFY(opened.window && opened.window->isVisible());
        QCOMPARE(opened.rows(), 0);
        if (opened.sign) QVERIFY(opened.sign->isVisible());
        auto* timer = opened.window->findChild<QTimer*>(opened.timer);
        QVERIFY(timer && !timer->isActive());  // nothing is read before the paint
        opened.window->grab();                 // painted as the screen paints it
        QVERIFY(timer->isActive());
        for (int step = 0; step < 1000 && timer->isActive(); ++step) opened.tick();
        QVERIFY(opened.rows() > 0);
        if (opened.sign) QVERIFY(!opened.sign->isVisible());
        opened.window->close();
    }
};

QTEST_MAIN(TestFirstPaint)
#include "test_first_paint.moc"
