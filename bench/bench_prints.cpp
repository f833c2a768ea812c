// The office's prints and the job activity window at plant scale, as a clerk starts them: the
// time from the click to the progress painted, the longest step while the print runs (the
// longest the window cannot take a key, a repaint or Cancel), the window's opening and its job
// list's opening. Painting is timed as a screen paints: run it on an X display (Xvfb); on the
// off-screen platform the figures are those of no screen.
//
// Run: JT_BENCH_PLANT=<folder written by make_plant> bench_prints [benchmark options]
// The plant's database is copied into JT_BENCH_DIR (default: the system's temporary folder).

#include <benchmark/benchmark.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/composition.h"
#include "app/running_station.h"
#include "archive/archive_windows.h"
#include "common/database.h"
#include "common/printer.h"
#include "common/ui_services.h"
#include "customers/frm_customer.h"
#include "orders/frm_job_data.h"
#include "orders/oe_input.h"
#include "reports/activity/frm_activity.h"
#include "reports/activity/frm_listings.h"
#include "reports/location/frm_csr_rpt.h"
#include "reports/location/frm_location.h"
#include "station/window/wexbury1.h"
#include "window_benchmarks.h"

namespace {

using benchplant::seconds;

QString workingPlant() {
    return benchplant::workingPlant(QStringLiteral("prints-plant"));
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Watches steps a window runs on a timer: when their sign is first painted, when the first
// step on the timer begins, and how long each step holds the window.
class StepWatch : public QObject {
public:
    StepWatch(QWidget* sign, QTimer* timer) : sign_(sign), timer_(timer) {
        sign_->installEventFilter(this);
        timer_->installEventFilter(this);
        // Connected after the run's own slot: called when the step has returned.
        connect(timer_, &QTimer::timeout, this, [this] {
            const qint64 taken = clock_.nsecsElapsed() - stepStartNs_;
            if (taken > longestNs) {
                longestNs = taken;
                longestAt = steps;
            }
            ++steps;
        });
    }
    // From the click on.
    void clicked() { clock_.start(); }
    qint64 elapsedNs() const { return clock_.nsecsElapsed(); }
    bool running() const { return sign_->isVisible(); }

    qint64 paintedNs = -1, firstStepNs = -1, longestNs = 0;
    int steps = 0;
    int longestAt = -1;  // which step was the longest, from 0

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == sign_ && event->type() == QEvent::Paint && paintedNs < 0)
            paintedNs = clock_.nsecsElapsed();
        if (watched == timer_ && event->type() == QEvent::Timer) {
            stepStartNs_ = clock_.nsecsElapsed();
            if (firstStepNs < 0) firstStepNs = stepStartNs_;
        }
        return false;
    }

private:
    QWidget* sign_;
    QTimer* timer_;
    QElapsedTimer clock_;
    qint64 stepStartNs_ = 0;
};

// A window's print: its progress box is the sign, its timer "tmrPrint".
class PrintWatch : public StepWatch {
public:
    explicit PrintWatch(QWidget* window)
        : StepWatch(window->findChild<QProgressDialog*>(QStringLiteral("prgPrint")),
                    window->findChild<QTimer*>(QStringLiteral("tmrPrint"))),
          progress_(window->findChild<QProgressDialog*>(QStringLiteral("prgPrint"))) {}
    // As the clerk does: QProgressDialog::cancel() only hides the box, and the print went on
    // under the next one.
    void cancel() { progress_->findChild<QPushButton*>()->click(); }

private:
    QProgressDialog* progress_;
};

// The print `click` starts in `window`, run as the program runs it until it has ended or taken
// `steps` steps, then cancelled. The iteration's time is the longest step; `sign_ms` the time
// from the click to the progress painted, `first_step_ms` to the first step.
void timePrint(benchmark::State& state, QWidget* window, const std::function<void()>& click,
               int steps = 60) {
    const QString folder = QDir(workingPlant()).filePath(QStringLiteral("Printouts"));
    Printer::instance().usePdfFolder(folder);
    double sign = 0, first = 0, longest = 0;
    int stepsTaken = 0, longestAt = -1;
    for (auto _ : state) {
        PrintWatch watch(window);
        watch.clicked();
        click();
        while (watch.running() && watch.steps < steps)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (watch.running()) watch.cancel();
        settle();
        state.SetIterationTime(double(watch.longestNs) / 1e9);
        sign = std::max(sign, double(watch.paintedNs) / 1e6);
        first = std::max(first, double(watch.firstStepNs) / 1e6);
        if (double(watch.longestNs) / 1e6 > longest) {
            longest = double(watch.longestNs) / 1e6;
            longestAt = watch.longestAt;
        }
        stepsTaken = watch.steps;
        if (watch.paintedNs < 0) state.SkipWithError("the progress was never painted");
        QDir(folder).removeRecursively();
    }
    state.counters["sign_ms"] = sign;
    state.counters["first_step_ms"] = first;
    state.counters["longest_step_ms"] = longest;
    state.counters["longest_step_at"] = longestAt;
    state.counters["steps"] = stepsTaken;
}

// A window of the office opened over a started station, as the menus open it.
template <class W>
struct Opened {
    Opened() : running(workingPlant()) {
        station.startUp();
        window = ui::showWindow<W>();
        settle();
    }
    ~Opened() {
        window->close();
        station.close();
        settle();
    }
    app::RunningStation running;
    Wexbury1& station = running.window();
    W* window;
};

// The location window's two reports, each named as the check expects it (an argument would
// add itself to the name).
void printFromLocationWindow(benchmark::State& state, QAction* frmLocation::*report) {
    Opened<frmLocation> w;
    QAction* chosen = w.window->*report;
    timePrint(state, w.window, [chosen] { chosen->trigger(); });
}
void PrintLocation(benchmark::State& state) {
    printFromLocationWindow(state, &frmLocation::mnuLoc);
}
void PrintPastDue(benchmark::State& state) {
    printFromLocationWindow(state, &frmLocation::mnuPast);
}

void PrintCsr(benchmark::State& state) {
    Opened<frmCSRrpt> w;
    timePrint(state, w.window, [&] { w.window->cmdPrint->click(); });
}

void PrintListing(benchmark::State& state) {
    Opened<frmListings> w;
    // Every job of the plant, open and closed: the listing's Both, built a part a step (the
    // first in the click) under the moving progress bar.
    StepWatch both(w.window->pbarest, w.window->findChild<QTimer*>(QStringLiteral("tmrList")));
    both.clicked();
    w.window->Option1[2]->click();
    const qint64 clickNs = both.elapsedNs();
    while (both.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["both_ms"] = double(both.elapsedNs()) / 1e6;
    state.counters["both_longest_step_ms"] = double(std::max(clickNs, both.longestNs)) / 1e6;
    state.counters["both_sign_ms"] = double(both.paintedNs) / 1e6;
    state.counters["both_click_ms"] = double(clickNs) / 1e6;  // its first step
    state.counters["both_steps"] = both.steps + 1;
    state.counters["jobs"] = w.window->gDetCount;
    // Then sorted by descriptions, the slowest column, as a click on its head sorts it.
    QElapsedTimer sort;
    sort.start();
    w.window->lvwList->header()->setSortIndicator(listing::Description, Qt::AscendingOrder);
    w.window->lvwList_ColumnClick();
    state.counters["sort_ms"] = seconds(sort) * 1000;
    w.window->setAttribute(Qt::WA_DeleteOnClose, false);  // it closes itself after a print
    timePrint(state, w.window, [&] { w.window->cmdReport->click(); });
}

// The job of the job list with the most postings.
QString longestJob() {
    Database db = Database::open(QDir(workingPlant()).filePath(QStringLiteral("Data/DOVovu.dud")));
    auto rows = db.select(
        QStringLiteral("SELECT m.JOB FROM MODA m JOIN JOBLOG j ON j.Job = m.JOB GROUP BY m.JOB "
                       "ORDER BY count(*) DESC LIMIT 1"));
    return rows && rows->next() ? rows->value(0).toString() : QString();
}

void PrintActivity(benchmark::State& state) {
    const QString job = longestJob();
    Opened<frmActivity> w;
    QComboBox* jobs = w.window->cboSearch;
    // The window reads its job list in parts once it is shown.
    QElapsedTimer waited;
    waited.start();
    int index = jobs->findText(job, Qt::MatchStartsWith);
    while (!job.isEmpty() && index < 0 && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        index = jobs->findText(job, Qt::MatchStartsWith);
    }
    if (job.isEmpty() || index < 0) {
        state.SkipWithError("no job with postings");
        return;
    }
    jobs->setCurrentIndex(index);
    w.window->LoadActivityRows();
    state.counters["rows"] = w.window->gDetCount;
    if (w.window->gDetCount == 0) {
        state.SkipWithError(qPrintable(QStringLiteral("no rows listed for ") + job));
        return;
    }
    timePrint(state, w.window, [&] { w.window->cmdReport->click(); });
}

// The job activity window's job list opened, as a clerk opens it, and closed.
void OpenJobList(benchmark::State& state) {
    Opened<frmActivity> w;
    QComboBox* jobs = w.window->cboSearch;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        jobs->showPopup();
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(timer));
        jobs->hidePopup();
        settle();
    }
    state.counters["jobs listed"] = jobs->count();
}

// The first paint of any window but the station's, timed from the click on.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(const QWidget* station) : station_(station) {
        qApp->installEventFilter(this);
        clock_.start();
    }
    ~FirstPaintWatch() override { qApp->removeEventFilter(this); }
    qint64 paintedNs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (paintedNs < 0 && event->type() == QEvent::Paint)
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->window() != station_)
                paintedNs = clock_.nsecsElapsed();
        return false;
    }

private:
    const QWidget* station_;
    QElapsedTimer clock_;
};

// A window opened from a started station, as the click opens it: the time to its first paint
// (the figure; `longest_ms` the longest iteration). What it reads after the paint is let run
// a moment, then the window is closed.
void timeFirstPaint(benchmark::State& state, const std::function<QWidget*(Wexbury1&)>& open) {
    app::RunningStation running(workingPlant());
    Wexbury1& station = running.window();
    station.startUp();
    settle();
    double longest = 0;
    for (auto _ : state) {
        FirstPaintWatch watch(&station);
        QWidget* window = open(station);
        QElapsedTimer waited;
        waited.start();
        while (watch.paintedNs < 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (watch.paintedNs < 0 || !window) {
            state.SkipWithError("the window was never painted");
            break;
        }
        state.SetIterationTime(double(watch.paintedNs) / 1e9);
        longest = std::max(longest, double(watch.paintedNs) / 1e6);
        QCoreApplication::processEvents();
        window->close();
        settle();
    }
    state.counters["longest_ms"] = longest;
    station.close();
    settle();
}

template <class W>
void FirstPaint(benchmark::State& state) {
    timeFirstPaint(state, [](Wexbury1&) -> QWidget* { return ui::showWindow<W>(); });
}

void FirstPaintOrderEntry(benchmark::State& state) {
    timeFirstPaint(state, [](Wexbury1&) -> QWidget* {
        return ui::showWindow<OEInput>(app::orderEntrySession());
    });
}

void FirstPaintListings(benchmark::State& state) {
    timeFirstPaint(state, [](Wexbury1& station) -> QWidget* {
        station.mnuListJobs->trigger();
        return ui::findWindow<frmListings>();
    });
}

void OpenActivityWindow(benchmark::State& state) {
    benchplant::openWindow<frmActivity>(state, workingPlant());
}

void timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(OpenActivityWindow)->Name("OpenWindow/frmActivity")->Apply(timed)->MinTime(1.0);
BENCHMARK(FirstPaint<frmActivity>)->Name("FirstPaint/frmActivity")->Apply(timed)->MinTime(1.0);
BENCHMARK(FirstPaintListings)->Name("FirstPaint/frmListings")->Apply(timed)->MinTime(1.0);
BENCHMARK(FirstPaint<frmCustomer>)->Name("FirstPaint/frmCustomer")->Apply(timed)->MinTime(1.0);
BENCHMARK(FirstPaint<frmArchive>)->Name("FirstPaint/frmArchive")->Apply(timed)->MinTime(1.0);
BENCHMARK(FirstPaintOrderEntry)->Name("FirstPaint/OEInput")->Apply(timed)->MinTime(1.0);
BENCHMARK(FirstPaint<frmJobData>)->Name("FirstPaint/frmJobData")->Apply(timed)->MinTime(1.0);
BENCHMARK(OpenJobList)->Name("OpenJobList/frmActivity")->Apply(timed)->MinTime(1.0);
BENCHMARK(PrintLocation)->Name("PrintSteps/Location")->Apply(timed)->Iterations(3);
BENCHMARK(PrintPastDue)->Name("PrintSteps/PastDue")->Apply(timed)->Iterations(3);
BENCHMARK(PrintCsr)->Name("PrintSteps/Csr")->Apply(timed)->Iterations(3);
BENCHMARK(PrintListing)->Name("PrintSteps/Listing")->Apply(timed)->Iterations(3);
BENCHMARK(PrintActivity)->Name("PrintSteps/Activity")->Apply(timed)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchplant::runWindowBenchmarks(argc, argv);
}
