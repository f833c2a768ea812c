// Windows whose lists may take long to read come up at once: each is shown, and painted, before
// a row is read, under a sign when it has one; its lists come once the paint has reached the
// screen.

#include <QComboBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "app/composition.h"
#include "archive/archive_windows.h"
#include "common/ui_services.h"
#include "customers/frm_customer.h"
#include "orders/frm_job_data.h"
#include "orders/oe_input.h"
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

// A window shown as the program shows it, which reads its lists on its timer "tmrFill";
// `rows` counts what it lists; `args` make it when none is open.
template <class W, class... Args>
Opened filledOncePainted(int (*rows)(W*), Args&... args) {
    auto* w = ui::showWindow<W>(args...);
    return {w, "tmrFill", [w, rows] { return rows(w); }, [w] { w->tmrFill_Timer(); }, nullptr};
}

Opened customerWindow(Wexbury1&) {
    return filledOncePainted<frmCustomer>([](frmCustomer* w) { return w->cboName->count(); });
}

Opened permanentArchive(Wexbury1&) {
    return filledOncePainted<frmArchive>(
        [](frmArchive* w) { return w->lstJob->model()->rowCount(); });
}

Opened orderEntry(Wexbury1&) {
    return filledOncePainted<OEInput>([](OEInput* w) { return w->cboJobNo->count(); },
                                      app::orderEntrySession());
}

Opened jobDataBrowser(Wexbury1&) {
    return filledOncePainted<frmJobData>([](frmJobData* w) { return w->datJobNo->rowCount(); });
}

QToolButton* action(OEInput* w, const char* key) {
    return w->Toolbar1->findChild<QToolButton*>(QString::fromLatin1(key));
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
        QTest::newRow("order entry") << Opening(orderEntry);
        QTest::newRow("job data browser") << Opening(jobDataBrowser);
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

    // Until its lists are read, order entry takes no typing and no action but Quit, under the
    // wait cursor: whatever it took would be overwritten by the lists' reading. Once read, it is
    // as it always opened: its jobs listed, open to a typed job number only, every action there.
    void orderEntryTakesOnlyQuitUntilItsListsAreRead() {
        StartedStation s;
        QPointer<OEInput> w = ui::showWindow<OEInput>(app::orderEntrySession());
        QCOMPARE(w->cursor().shape(), Qt::WaitCursor);
        for (const char* key : {"New", "Cut", "Save", "Print", "Delete"})
            QVERIFY2(!action(w, key)->isEnabled(), key);
        QVERIFY(w->asDate.at(0)->isReadOnly() && w->txtJobNo->isReadOnly());
        QVERIFY(!w->cboAcctNo->isEnabled() && !w->cboJobNo->isEnabled());
        QTest::keyClicks(w->asDate.at(0), "11/05/2026");
        QCOMPARE(w->asDate.at(0)->text(), QString());

        w->grab();
        w->tmrFill_Timer();
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(w->cboJobNo->count() > 0 && w->cboJobNo->isEnabled());
        QVERIFY(w->asDate.at(0)->isReadOnly() && !w->txtJobNo->isReadOnly());
        for (const char* key : {"New", "Cut", "Save", "Print", "Delete", "Undo"})
            QVERIFY2(action(w, key)->isVisible() && action(w, key)->isEnabled(), key);
        w->close();

        // Quit closes it before its lists are read, and the window goes with its reading.
        w = ui::showWindow<OEInput>(app::orderEntrySession());
        QToolButton* quit = action(w, "Undo");
        QVERIFY(quit->isVisible() && quit->isEnabled());
        QTest::mouseClick(quit, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }

    // The job data browser's activity boxes take nothing until a job's rows are read.
    void jobDataBrowserTakesNoChangeUntilTheJobsAreRead() {
        StartedStation s;
        auto* w = ui::showWindow<frmJobData>();
        for (QLineEdit* box : {w->txtEmplID, w->txtDate, w->txtQty}) QVERIFY(!box->isEnabled());
        w->grab();
        w->tmrFill_Timer();
        QVERIFY(!w->txtJobNo->text().isEmpty());
        w->close();
    }
};

QTEST_MAIN(TestFirstPaint)
#include "test_first_paint.moc"
