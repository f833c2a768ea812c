// The location reports' data on a plant-scale plant: every job with its last location row and
// location text, the CSR morning report's groups, and the location window's job change (header,
// stock item, activity rows).
//
// Run: JT_BENCH_PLANT=<folder written by bench/make_plant> bench_location [benchmark options].
// The plant is only read. Without JT_BENCH_PLANT each benchmark is skipped with a message.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <functional>

#include "common/database.h"
#include "reports/location/csr_report_data.h"
#include "reports/location/location_names.h"
#include "reports/location/location_report_data.h"
#include "reports/location/location_window_data.h"

namespace {

// The plant's database: in the Data folder of the folder make_plant wrote, or the file itself.
QString plantPath() {
    const QString plant =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("JT_BENCH_PLANT"));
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
        auto rows = location::loadReportJobs(*db, QDate::currentDate());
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
            names ? location::csr::loadCsrReport(*db, location::csr::Mode::Both, *names)
                  : std::nullopt;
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

// The floor of a report's data: the same rows read straight through SQLite's C interface, each
// value's text touched, nothing built from them.
qint64 floorRead(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    qint64 bytes = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                bytes += sqlite3_column_bytes(statement, c);
            }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes;
}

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

// A report's data beside its floor, both timed in every iteration: the ratio is the target.
void versusFloor(benchmark::State& state, const QList<const char*>& floor,
                 const std::function<bool(Database&)>& data) {
    auto db = openPlant(state);
    if (!db) return;
    const QString path = plantPath();
    double floorSeconds = 0, dataSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const char* sql : floor) floorRead(path, sql);
        floorSeconds += double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        if (!data(*db)) {
            state.SkipWithError("the plant's tables cannot be read");
            return;
        }
        const double taken = double(timer.nsecsElapsed()) / 1e9;
        dataSeconds += taken;
        state.SetIterationTime(taken);
    }
    state.counters["floor_ms"] = floorSeconds / double(state.iterations()) * 1000;
    state.counters["ratio"] = dataSeconds / floorSeconds;
}

void LocationReportVsFloor(benchmark::State& state) {
    versusFloor(state, kLocationFloor, [](Database& db) {
        auto rows = location::loadReportJobs(db, QDate::currentDate());
        const auto names = location::LocationNames::load(db);
        if (rows && names) location::resolveLocationTexts(*rows, *names);
        return rows && names;
    });
}
BENCHMARK(LocationReportVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void CsrReportVsFloor(benchmark::State& state) {
    versusFloor(state, kCsrFloor, [](Database& db) {
        const auto names = location::LocationNames::load(db);
        return names &&
               location::csr::loadCsrReport(db, location::csr::Mode::Both, *names).has_value();
    });
}
BENCHMARK(CsrReportVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
