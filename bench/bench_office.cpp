// The office windows at plant scale: opening order entry, the permanent archive and the job data
// browser; choosing a job in order entry; archiving 1,000 jobs; printing the location report of
// every job to PDF.
//
// Run: JT_BENCH_PLANT=<folder written by make_plant> bench_office [benchmark options]
// The plant's database is copied into JT_BENCH_DIR (default: the system's temporary folder):
// the archive run and the settings files the station writes never touch the shared plant.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/composition.h"
#include "app/running_station.h"
#include "archive/archive_job.h"
#include "archive/archive_tables.h"
#include "archive/archive_windows.h"
#include "archive/archive_worker.h"
#include "bench_environment.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/ui_services.h"
#include "figures.h"
#include "orders/frm_job_data.h"
#include "orders/lookup_pair.h"
#include "orders/oe_input.h"
#include "reports/location/location_names.h"
#include "reports/location/location_report_data.h"
#include "reports/location/location_report_pages.h"
#include "station/window/wexbury1.h"
#include "station_beside.h"
#include "whole_reads.h"
#include "window_benchmarks.h"

namespace {

QString workingPlant() {
    return benchplant::workingPlant(QStringLiteral("office-plant"));
}

using benchplant::seconds;

QString workingDatabase() {
    return QDir(workingPlant()).filePath(QStringLiteral("Data/DOVovu.dud"));
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window created, filled and shown as the gate opens it, then closed.
template <class W>
void OpenWindow(benchmark::State& state) {
    benchplant::openWindow<W>(state, workingPlant());
}

void OpenOrderEntry(benchmark::State& state) {
    benchplant::openWindow<OEInput>(state, workingPlant(), app::orderEntrySession());
}

// A job chosen from order entry's job list, as a clerk picks one after another.
void ChooseJobInOrderEntry(benchmark::State& state) {
    app::RunningStation running(workingPlant());
    Wexbury1& station = running.window();
    station.startUp();
    OEInput* window = ui::showWindow<OEInput>(app::orderEntrySession());
    window->tmrFill_Timer();  // its lists, read as they are once it is painted
    QComboBox* jobs = window->jobPair->list;
    const int count = jobs->count();
    if (count == 0) {
        state.SkipWithError("order entry lists no jobs");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const int index = int((qint64(i++) * 7919) % count);
        QElapsedTimer timer;
        timer.start();
        jobs->setCurrentIndex(index);
        Q_EMIT jobs->activated(index);
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds(timer));
    }
    state.counters["jobs listed"] = count;
    window->close();
    station.close();
    settle();
}

// A floor's 1,000 jobs moved in `batches` transactions, with their rows counted before.
struct Floor {
    double seconds = -1, rows = 0;
    // Its longest batch with its commit: as long as a station beside it would wait.
    double longestBatch = 0;
    // Its time for `otherRows` rows: jobs differ in size.
    double secondsFor(double otherRows) const { return seconds * otherRows / rows; }
};

// The archive's floor: the jobs moved set-based, one statement a table for all of a batch's jobs,
// in `batches` transactions of as many jobs each, straight through SQLite's C interface; nothing
// else (no counts, no savepoints, no pauses). Its pages copied aside stay in memory, and so do its
// changed pages, however many: with the run's page cache, jobs spread over the years spilled
// pages into the file mid-transaction and the floor was slower than the run.
// Fills `floor`'s times; false when the jobs could not be moved.
bool moveSetBased(const QString& path, const QStringList& jobs, int batches, Floor& floor) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size = -2000000", nullptr, nullptr, nullptr);  // 2 GB at most
    const QString headers = archive::jobArchiveColumns().join(", ");
    const QString details = archive::detailArchiveColumns().join(", ");
    const QString set = QStringLiteral("Job IN (SELECT value FROM json_each(?))");
    const QStringList texts = {
        QStringLiteral("DELETE FROM JOBARCH WHERE JOB IN (SELECT Job FROM JOBLOG WHERE %1)")
            .arg(set),
        QStringLiteral("INSERT INTO JOBARCH (%1) SELECT %1 FROM JOBLOG WHERE %2 ORDER BY rowid")
            .arg(headers, set),
        QStringLiteral("DELETE FROM JOBLOG WHERE %1").arg(set),
        QStringLiteral("INSERT INTO JOBDETLARCH (%1) SELECT %1 FROM JOB WHERE %2 ORDER BY rowid")
            .arg(details, set),
        QStringLiteral("DELETE FROM JOB WHERE %1").arg(set)};
    std::vector<sqlite3_stmt*> statements;
    for (const QString& text : texts) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, text.toUtf8().constData(), -1, &statement, nullptr);
        statements.push_back(statement);
    }
    // A floor that fails says why: the benchmark then stops with its own words only.
    const auto done = [db](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "the floor's %s failed: %s\n", what, sqlite3_errmsg(db));
        return ok;
    };
    QElapsedTimer timer;
    timer.start();
    bool whole = true;
    const qsizetype perBatch = (jobs.size() + batches - 1) / batches;
    for (qsizetype first = 0; whole && first < jobs.size(); first += perBatch) {
        QElapsedTimer batch;
        batch.start();
        const QByteArray numbers =
            QJsonDocument(QJsonArray::fromStringList(jobs.mid(first, perBatch)))
                .toJson(QJsonDocument::Compact);
        whole = done(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK,
                     "BEGIN IMMEDIATE");
        for (sqlite3_stmt* statement : statements) {
            sqlite3_bind_text(statement, 1, numbers.constData(), int(numbers.size()),
                              SQLITE_STATIC);
            whole = whole && done(sqlite3_step(statement) == SQLITE_DONE, sqlite3_sql(statement));
            sqlite3_reset(statement);
        }
        whole = whole && done(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK,
                              "COMMIT");
        floor.longestBatch = std::max(floor.longestBatch, seconds(batch));
    }
    if (!whole) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    floor.seconds = seconds(timer);
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
    return whole;
}

// Which closed jobs an archive run takes: the oldest, whose rows lie together, or those of the
// client with the most closed jobs, whose rows are spread over the plant's five years.
enum class Selection { OldestJobs, OneClientsJobs };

QStringList closedJobs(Selection selection) {
    Database db = Database::open(workingDatabase());
    const QString sql =
        selection == Selection::OldestJobs
            ? QStringLiteral("SELECT Job FROM JOBLOG WHERE Status = 1 ORDER BY Job")
            : QStringLiteral(
                  "SELECT Job FROM JOBLOG WHERE Status = 1 AND AcctNo = (SELECT AcctNo "
                  "FROM JOBLOG WHERE Status = 1 GROUP BY AcctNo ORDER BY count(*) DESC "
                  "LIMIT 1) ORDER BY Job");
    QStringList jobs;
    auto rows = db.select(sql);
    while (rows && rows->next()) jobs << rows->value(0).toString();
    return jobs;
}

// 1,000 of `jobs`: every `stride`-th from `first` on; fewer when there are not enough.
QStringList thousandOf(const QStringList& jobs, qsizetype first, qsizetype stride) {
    QStringList picked;
    for (qsizetype i = first; i < jobs.size() && picked.size() < 1000; i += stride)
        picked << jobs.at(i);
    return picked;
}

// The rows an archive of `jobs` moves: their postings and their headers.
double rowsOf(const QStringList& jobs) {
    Database db = Database::open(workingDatabase());
    double rows = 0;
    for (const QString& job : jobs) {
        auto counted = db.select(QStringLiteral("SELECT (SELECT count(*) FROM JOB WHERE Job = ?) + "
                                                "(SELECT count(*) FROM JOBLOG WHERE Job = ?)"),
                                 {job, job});
        if (counted && counted->next()) rows += counted->value(0).toDouble();
    }
    return rows;
}

// The archive run of `jobs` as the archive window runs it: its batches on a thread of their own,
// each asked for on this thread after the pause. Meanwhile a timer on this thread ticks every
// 5 ms, as the window's repaints and its Cancel would be taken: the longest gap between two ticks
// is the longest the window could not answer.
struct WindowRun {
    bool ended = false;
    QString failure;
    int batches = 0;
    double batchSeconds = 0, longestBatch = 0, longestStall = 0;
};

WindowRun runAsTheWindowDoes(const QStringList& jobs) {
    WindowRun run;
    QObject window;
    QEventLoop loop;
    QElapsedTimer batch;
    archive::ArchiveWorker* worker = nullptr;
    archive::ArchiveWorker work(
        &window, QStringLiteral("tmrArchive"), workingDatabase(), jobs,
        {archive::ArchiveRun::kBatchMs, archive::ArchiveRun::kPauseMs},
        [&] {
            run.batchSeconds += seconds(batch);
            run.longestBatch = std::max(run.longestBatch, seconds(batch));
            ++run.batches;
        },
        [&] {
            run.ended = true;
            run.failure = worker->failure();
            loop.quit();
        });
    worker = &work;
    QTimer* pause = window.findChild<QTimer*>(QStringLiteral("tmrArchive"));
    QObject::connect(pause, &QTimer::timeout, [&] { batch.start(); });
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QElapsedTimer sinceTick;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        run.longestStall = std::max(run.longestStall, seconds(sinceTick));
        sinceTick.start();
    });
    heartbeat.start();
    sinceTick.start();
    batch.start();
    work.start();
    loop.exec();
    return run;
}

Floor takeFloor(const QStringList& jobs, int batches) {
    Floor floor;
    floor.rows = rowsOf(jobs);
    if (floor.rows == 0 || !moveSetBased(workingDatabase(), jobs, batches, floor))
        floor.seconds = -1;
    return floor;
}

// The fewest batches of ArchiveRun::kBatchMs a move of `oneTransactionSeconds` in one
// transaction needs.
int fewestBatches(double oneTransactionSeconds) {
    return std::max(1,
                    int(std::ceil(oneTransactionSeconds * 1000 / archive::ArchiveRun::kBatchMs)));
}

// The selection's closed jobs in sets of 1,000, taken in turn through it (every `stride`-th job
// from the set's own first), so that every set lies as far apart as the selection's jobs: the
// first set is moved in one transaction, which sets the floor's batches; then a floor and a run
// in turn, each run between two floors.
struct JobSets {
    QStringList jobs;
    qsizetype stride;
    QStringList set(qsizetype n) const {
        return thousandOf(jobs, stride == 1 ? 1000 * n : n, stride);
    }
    QStringList floor(qsizetype iteration) const { return set(2 * iteration + 1); }
    QStringList run(qsizetype iteration) const { return set(2 * iteration + 2); }
};

// The fewest jobs a set may hold: one client's jobs on the benchmark plant (7,597) give its eight
// sets 949 jobs each.
constexpr qsizetype kFewestJobs = 900;

// The permanent archive of 1,000 closed jobs as the archive window runs it: batches on a thread
// of their own, each one transaction moving its jobs in a few set-based steps, every waiting
// station let in before each, while a station process posts every 50 to 250 ms; beside its floor,
// 1,000 other jobs of the same selection moved set-based in the fewest batches of
// ArchiveRun::kBatchMs their one-transaction move needs (`floor_k`: a first set's time in one
// transaction, taken once before the runs, over kBatchMs, rounded up). `one_transaction_ms`: the
// run's own rows in one transaction, at the first set's time a row grown as the floors' has grown
// by the run (sets differ in rows, one client's by a third, and the archive tables grow); `k`, its
// fewest batches, the mean of the runs'; `most_over_k`: the most batches a run made over its own k.
// `floor_ms`, `ratio`; `station_wait_ms`, `station_median_ms`: the station's longest and median
// posting, from its scan to the posting recorded; `longest_stall_ms`: the longest the window's
// thread went without answering, when it would repaint or take its Cancel; `longest_batch_ms`:
// the longest batch with its commit, which a station's posting may wait for
// (`floor_longest_batch_ms`: the floors' own); `batches`, `most_batches`: a run's batches, the
// mean and the most. Jobs differ in size (a thousand of the oldest held 26,700 to 33,600
// postings): each floor is taken for as many rows as its run moves (`rows`, `floor_rows`). Every
// move makes the archive tables larger, and a row costs more the larger their indexes: each run
// stands between two floors, one taken just before it and one just after, and is compared with
// their mean. The disk's commits swing by a third from one run to the next, the floors' as much as
// the runs': `ratio` is the median of the runs' own ratios
// (`ratio_of_totals`: all runs' time over all their floors').
void ArchiveThousandJobsVsFloor(benchmark::State& state, Selection selection) {
    {
        Database db = Database::open(workingDatabase());
        if (!archive::CreateJobArchive(db) || !archive::CreateJobDetailArchive(db) ||
            !benchstation::addStationRows(db)) {
            state.SkipWithError("no archive tables, or no station's rows");
            return;
        }
        archive::addLaterColumns(db);
    }
    const JobSets sets{closedJobs(selection),
                       selection == Selection::OldestJobs ? 1 : 2 * state.max_iterations + 2};
    const Floor oneTransaction = takeFloor(sets.set(0), 1);
    const int k = oneTransaction.seconds > 0 ? fewestBatches(oneTransaction.seconds) : 1;
    QTemporaryDir stationFolder(benchenv::path("JT_BENCH_DIR", QDir::tempPath()) +
                                QStringLiteral("/jt-station-XXXXXX"));
    qsizetype iteration = 0;
    double floorSeconds = 0, runSeconds = 0, batchSeconds = 0, longestBatch = 0;
    double longestStall = 0, rowsMoved = 0, floorRowsMoved = 0, oneTransactionSeconds = 0;
    double floorLongestBatch = 0;
    int batches = 0, mostBatches = 0, mostOverK = 0, kOfRuns = 0;
    std::vector<double> ratios, waits;
    Floor before = takeFloor(sets.floor(0), k);
    // Taken just after the one transaction, at the same size of the archive tables.
    const Floor firstFloor = before;
    for (auto _ : state) {
        const QStringList runJobs = sets.run(iteration);
        const QStringList nextFloorJobs = sets.floor(++iteration);
        if (runJobs.size() < kFewestJobs || nextFloorJobs.size() < kFewestJobs) {
            state.SkipWithError("too few closed jobs left");
            return;
        }
        if (oneTransaction.seconds < 0 || before.seconds < 0) {
            state.SkipWithError("the floor's jobs were not moved");
            return;
        }
        const double runRows = rowsOf(runJobs);
        benchstation::StationBeside station(workingDatabase(), stationFolder.path());
        if (!station.started()) {
            state.SkipWithError("no station beside the run");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const WindowRun run = runAsTheWindowDoes(runJobs);
        const double runTime = seconds(timer);
        const std::vector<double> these = station.stop();
        if (!run.ended || !run.failure.isEmpty() || these.empty()) {
            state.SkipWithError(these.empty() ? "a station's posting was not recorded"
                                              : "a job was not archived");
            return;
        }
        state.SetIterationTime(runTime);
        runSeconds += runTime;
        waits.insert(waits.end(), these.begin(), these.end());
        batchSeconds += run.batchSeconds;
        longestBatch = std::max(longestBatch, run.longestBatch);
        longestStall = std::max(longestStall, run.longestStall);
        batches += run.batches;
        mostBatches = std::max(mostBatches, run.batches);
        const Floor after = takeFloor(nextFloorJobs, k);
        if (after.seconds < 0) {
            state.SkipWithError("the floor's jobs were not moved");
            return;
        }
        floorLongestBatch = std::max({floorLongestBatch, before.longestBatch, after.longestBatch});
        rowsMoved += runRows;
        floorRowsMoved += (before.rows + after.rows) / 2;
        const double scaledFloor = (before.secondsFor(runRows) + after.secondsFor(runRows)) / 2;
        floorSeconds += scaledFloor;
        // The run's own move in one transaction, at the archive tables' size it met: the first
        // set's one-transaction time a row, grown as the floors' time a row has grown since.
        const double runOneTransaction =
            oneTransaction.secondsFor(runRows) * scaledFloor / firstFloor.secondsFor(runRows);
        oneTransactionSeconds += runOneTransaction;
        const int runK = fewestBatches(runOneTransaction);
        kOfRuns += runK;
        mostOverK = std::max(mostOverK, run.batches - runK);
        ratios.push_back(runTime / scaledFloor);
        before = after;
    }
    const double runs = double(state.iterations());
    state.counters["k"] = double(kOfRuns) / runs;
    state.counters["floor_k"] = k;
    state.counters["most_over_k"] = mostOverK;
    state.counters["one_transaction_ms"] = oneTransactionSeconds * 1000 / runs;
    state.counters["floor_ms"] = floorSeconds * 1000 / runs;
    state.counters["rows"] = rowsMoved / runs;
    state.counters["floor_rows"] = floorRowsMoved / runs;
    state.counters["ratio"] = benchfigures::median(ratios);
    state.counters["ratio_of_totals"] = runSeconds / floorSeconds;
    state.counters["station_wait_ms"] = *std::max_element(waits.begin(), waits.end());
    state.counters["station_median_ms"] = benchfigures::median(waits);
    state.counters["station_postings"] = double(waits.size());
    state.counters["longest_batch_ms"] = longestBatch * 1000;
    state.counters["floor_longest_batch_ms"] = floorLongestBatch * 1000;
    state.counters["longest_stall_ms"] = longestStall * 1000;
    // Where the run's time goes: its batches' work, and the pauses between them.
    state.counters["batches"] = double(batches) / runs;
    state.counters["most_batches"] = mostBatches;
    state.counters["batches_ms"] = batchSeconds * 1000 / runs;
}

// The location report of every job printed into a PDF file.
void LocationReportPdf(benchmark::State& state) {
    const QString folder = QDir(workingPlant()).filePath(QStringLiteral("Printouts"));
    Printer::instance().usePdfFolder(folder);
    Database db = Database::open(workingDatabase());
    auto jobs = wholereads::reportJobs(db, Clock::now().date());
    const auto names = location::LocationNames::load(db);
    if (!jobs || !names) {
        state.SkipWithError("the plant's tables cannot be read");
        return;
    }
    location::resolveLocationTexts(*jobs, *names);
    qsizetype pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        pages = location::printJobReport(Printer::instance(), location::ReportKind::Location, *jobs,
                                         Clock::now());
        state.SetIterationTime(seconds(timer));
        state.counters["pages per second"] = double(pages) / seconds(timer);
    }
    state.counters["pages"] = double(pages);
    QDir(folder).removeRecursively();
}

void timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(OpenOrderEntry)->Name("OpenWindow/OEInput")->Apply(timed);
BENCHMARK(ChooseJobInOrderEntry)->Apply(timed);
BENCHMARK(OpenWindow<frmArchive>)->Name("OpenWindow/frmArchive")->Apply(timed);
BENCHMARK(OpenWindow<frmJobData>)->Name("OpenWindow/frmJobData")->Apply(timed);
// One client's jobs first: the oldest jobs' runs take some of them.
BENCHMARK_CAPTURE(ArchiveThousandJobsVsFloor, client, Selection::OneClientsJobs)
    ->Name("ArchiveThousandJobsVsFloor/one client's jobs")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ArchiveThousandJobsVsFloor, oldest, Selection::OldestJobs)
    ->Name("ArchiveThousandJobsVsFloor/oldest jobs")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK(LocationReportPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (benchstation::isPostingStation(argc, argv)) {
        QCoreApplication app(argc, argv);
        return benchstation::postingStation(app.arguments());
    }
    return benchplant::runWindowBenchmarks(argc, argv);
}
