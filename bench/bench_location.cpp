// The location reports' data on a plant-scale plant: every job with its last location row and
// location text, the CSR morning report's groups, and the location window's job change (header,
// stock item, activity rows).
//
// Run: JT_BENCH_PLANT=<folder written by bench/make_plant> bench_location [benchmark options].
// The plant is only read. Without JT_BENCH_PLANT each benchmark is skipped with a message.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "bench_environment.h"
#include "common/database.h"
#include "reports/location/csr_report_data.h"
#include "reports/location/location_names.h"
#include "reports/location/location_report_data.h"
#include "reports/location/location_window_data.h"
#include "versus_floor.h"
#include "whole_reads.h"

namespace {

// The plant's database: in the Data folder of the folder make_plant wrote, or the file itself.
QString plantPath() {
    const QString plant = benchenv::path("JT_BENCH_PLANT");
    if (plant.isEmpty() || !QFileInfo(plant).isDir()) return plant;
    return QDir(plant).filePath(QStringLiteral("Data/DOVovu.dud"));
}

// Opens the plant, or marks the benchmark skipped.
std::optional<Database> openPlant(benchmark::State& state) {
    const QString path = plantPath();
    if (path.isEmpty()) {
        state.SkipWithError("JT_BENCH_PLANT is not set: no plant-scale plant to measure on");
        return std::nullopt;
    }
    Database db = Database::open(path);
    if (!db.isOpen()) {
        state.SkipWithError("the plant named by JT_BENCH_PLANT cannot be opened");
        return std::nullopt;
    }
    return db;
}

void BM_LocationReportData(benchmark::State& state) {
    auto db = openPlant(state);
    if (!db) return;
    qsizetype jobs = 0;
    for (auto _ : state) {
        auto rows = wholereads::reportJobs(*db, QDate::currentDate());
        const auto names = location::LocationNames::load(*db);
        if (!rows || !names) {
            state.SkipWithError("the plant's tables cannot be read");
            return;
        }
        location::resolveLocationTexts(*rows, *names);
        jobs = rows->size();
    }
    state.counters["jobs"] = static_cast<double>(jobs);
}
BENCHMARK(BM_LocationReportData)->Unit(benchmark::kMillisecond);

void BM_CsrReportData(benchmark::State& state) {
    auto db = openPlant(state);
    if (!db) return;
    qsizetype groups = 0;
    for (auto _ : state) {
        const auto names = location::LocationNames::load(*db);
        const auto report =
            names ? wholereads::csrReport(*db, location::csr::Mode::Both, *names) : std::nullopt;
        if (!report) {
            state.SkipWithError("the plant's tables cannot be read");
            return;
        }
        groups = report->groups.size();
    }
    state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_CsrReportData)->Unit(benchmark::kMillisecond);

void BM_LocationWindowJobChange(benchmark::State& state) {
    auto db = openPlant(state);
    if (!db) return;
    auto rows = db->select(QStringLiteral("SELECT Job FROM JOBLOG ORDER BY rowid"));
    QStringList jobs;
    while (rows && rows->next()) jobs << rows->value(0).toString();
    if (jobs.isEmpty()) {
        state.SkipWithError("the plant holds no jobs");
        return;
    }
    qsizetype i = 0;
    for (auto _ : state) {
        // Each change opens the database afresh, as the window does.
        Database fresh = Database::open(plantPath());
        auto view = location::loadJobView(fresh, jobs[(i++ * 7919) % jobs.size()]);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_LocationWindowJobChange)->Unit(benchmark::kMillisecond);

// The names every report resolves codes with, then the report's own rows.
const QList<const char*> kLocationFloor = {
    "SELECT DeptID, Dept FROM DEPTS ORDER BY rowid",
    "SELECT OpCode, \"Desc\" FROM OPN ORDER BY rowid",
    "SELECT j.CSRCode, j.Job, j.AcctName, j.\"Desc\", j.StartDate, j.ProofDate, j.PressDate,"
    " j.BindDate, j.DueDate, l.Code, l.Date FROM JOBLOG j LEFT JOIN JOBLOCATION l ON l.Job = j.Job"
    " ORDER BY j.rowid"};
const QList<const char*> kCsrFloor = {
    "SELECT DeptID, Dept FROM DEPTS ORDER BY rowid",
    "SELECT OpCode, \"Desc\" FROM OPN ORDER BY rowid",
    "SELECT SLSID, SLSNAME FROM SALESMEN ORDER BY rowid",
    "SELECT j.Job, j.StartDate, j.DueDate, j.AcctName, j.\"Desc\", j.Status, j.CSRCode, j.Phone,"
    " j.EstCost, j.EstHrs, l.EmptyCode FROM JOBLOG j LEFT JOIN JOBLOCATION l ON l.Job = j.Job"
    " ORDER BY j.rowid"};

void LocationReportVsFloor(benchmark::State& state) {
    benchfloor::versusFloor(state, plantPath(), kLocationFloor, [](Database& db) {
        auto rows = wholereads::reportJobs(db, QDate::currentDate());
        const auto names = location::LocationNames::load(db);
        if (rows && names) location::resolveLocationTexts(*rows, *names);
        return rows && names;
    });
}
BENCHMARK(LocationReportVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void CsrReportVsFloor(benchmark::State& state) {
    benchfloor::versusFloor(state, plantPath(), kCsrFloor, [](Database& db) {
        const auto names = location::LocationNames::load(db);
        return names && wholereads::csrReport(db, location::csr::Mode::Both, *names).has_value();
    });
}
BENCHMARK(CsrReportVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchfloor::keepFreedMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
