// How long another station's lock can freeze this station: a scan made while another connection
// holds the database's write lock past the busy timeout, timed from Enter to the scan box ready
// again, and when the busy sign showed. The figure does not depend on the plant's size, so the
// demo plant (built here from data/) is used.
//
// Run: bench_busy [benchmark options]; JT_BENCH_DIR names the folder for the plant (default: the
// system's temporary folder).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include "app/running_station.h"
#include "common/database.h"
#include "common/message_box.h"
#include "demo_plant.h"
#include "station/window/wexbury1.h"

namespace {

void scan(Wexbury1& station, const QString& code) {
    QTest::keyClicks(station.txtEmpC, code);
    QTest::keyClick(station.txtEmpC, Qt::Key_Return);
}

QElapsedTimer g_scan;
qint64 g_signAt = -1;

void recordSign(bool waiting) {
    if (waiting && g_signAt < 0) g_signAt = g_scan.elapsed();
    Wexbury1::showBusySign(waiting);
}

// Arg 0: a job scan, whose posting is kept; arg 1: an employee scan, read from the picker.
void ScanUnderLock(benchmark::State& state) {
    const QString folder = benchenv::demoPlant(QStringLiteral("jt-busy-plant"));
    app::RunningStation running(folder);
    Wexbury1& station = running.window();
    station.startUp();
    Database::setBusySign(&recordSign);
    const QString database = QDir(folder).filePath("Data/DOVovu.dud");
    const QString job = [&] {
        Database db = Database::open(database);
        auto rows = db.select("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job LIMIT 1");
        return rows && rows->next() ? rows->value(0).toString() : QString();
    }();
    double signMs = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            scan(station, "04");
            scan(station, "03001");
        }
        Database other = Database::open(database);
        other.execute("BEGIN EXCLUSIVE");
        g_signAt = -1;
        g_scan.start();
        scan(station, state.range(0) == 0 ? job : QStringLiteral("04"));
        state.SetIterationTime(double(g_scan.nsecsElapsed()) / 1e9);
        signMs += double(g_signAt);
        other.execute("ROLLBACK");
        station.Timer1_Timer();  // the kept posting is written
    }
    state.counters["busy sign after ms"] = signMs / double(state.iterations());
    if (!MessageBox::shown().isEmpty()) state.SkipWithError("a message was shown");
    station.close();
}

BENCHMARK(ScanUnderLock)
    ->ArgName("employee")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchenv::runOnDemoPlant(argc, argv);
}
