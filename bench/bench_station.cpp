// The station at plant scale: start-up to a ready scan box, the picker refresh its Timer2 runs
// every minute, a job number taken, and opening each master-data window of the maintenance gate.
//
// Run: JT_BENCH_PLANT=<folder written by make_plant> bench_station [benchmark options]
// The plant's database is copied into JT_BENCH_DIR (default: the system's temporary folder), so
// the station's settings files and anything it writes never touch the shared plant.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/composition.h"
#include "app/running_station.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "customers/frm_csr.h"
#include "customers/frm_customer.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_num.h"
#include "orders/job_numbers.h"
#include "setup/master/frm_concur.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_employees.h"
#include "setup/master/frm_oper.h"
#include "station/window/wexbury1.h"
#include "window_benchmarks.h"

namespace {

QString workingPlant() {
    return benchplant::workingPlant(QStringLiteral("station-plant"));
}

using benchplant::seconds;

// From a new station window to its scan box ready for the first scan, as at every start.
void StationStartUp(benchmark::State& state) {
    const QString folder = workingPlant();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto running = std::make_unique<app::RunningStation>(folder);
        Wexbury1& station = running->window();
        station.startUp();
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(timer));
        if (!MessageBox::shown().isEmpty() || station.cboJobs->count() == 0)
            state.SkipWithError("the station did not start cleanly on the plant");
        station.close();
    }
}

// The refresh of the job, department and employee pickers that Timer2 runs every minute while
// people scan.
void PickerRefresh(benchmark::State& state) {
    app::RunningStation running(workingPlant());
    Wexbury1& station = running.window();
    station.startUp();
    for (auto _ : state) {
        station.Timer2_Timer();
        benchmark::DoNotOptimize(station.cboJobs->count());
    }
    state.counters["open jobs"] = station.cboJobs->count();
    station.close();
}

// A new job's number taken from the counter (in one transaction, past numbers already in use).
void JobNumberTaken(benchmark::State& state) {
    const QString file = QDir(workingPlant()).filePath(QStringLiteral("Data/DOVovu.dud"));
    for (auto _ : state)
        if (!jobnumbers::takeNext(file).ok()) state.SkipWithError("no number taken");
}

// Opening a master-data window (created, filled and shown), as the gate does.
template <class W>
void OpenWindow(benchmark::State& state) {
    benchplant::openWindow<W>(state, workingPlant());
}

void timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(StationStartUp)->Apply(timed);
BENCHMARK(PickerRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(OpenWindow<frmDepartments>)->Name("OpenWindow/frmDepartments")->Apply(timed);
BENCHMARK(OpenWindow<frmOper>)->Name("OpenWindow/frmOper")->Apply(timed);
BENCHMARK(OpenWindow<frmEmployees>)->Name("OpenWindow/frmEmployees")->Apply(timed);
BENCHMARK(OpenWindow<frmConcur>)->Name("OpenWindow/frmConcur")->Apply(timed);
BENCHMARK(OpenWindow<frmCategories>)->Name("OpenWindow/frmCategories")->Apply(timed);
BENCHMARK(OpenWindow<frmJobNum>)->Name("OpenWindow/frmJobNum")->Apply(timed);
BENCHMARK(OpenWindow<frmCustomer>)->Name("OpenWindow/frmCustomer")->Apply(timed);
BENCHMARK(OpenWindow<frmCSR>)->Name("OpenWindow/frmCSR")->Apply(timed);
BENCHMARK(JobNumberTaken)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return benchplant::runWindowBenchmarks(argc, argv);
}
