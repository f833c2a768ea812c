// The cost of one posting (the check that its job is open, its JOB and MODA rows, its
// open-postings record and its monthly line) beside a bare SQLite insert of the same two rows,
// on a plant database holding many rows. Both use the database's own journal and sync settings.
//
// Run: bench_posting [benchmark options]; JT_BENCH_DIR names the folder for the databases
// (default: the system's temporary folder; use a real disk, as a plant would). With
// JT_BENCH_PLANT naming a folder written by make_plant, a copy of that plant (5 million rows)
// is the largest size.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <cstdio>
#include <map>

#include "bench_environment.h"
#include "common/clock.h"
#include "common/database.h"
#include "figures.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"

namespace {

QString benchFolder() {
    const QString dir = benchenv::path("JT_BENCH_DIR", QDir(QDir::tempPath()).filePath("jt-bench"));
    QDir().mkpath(dir);
    return dir;
}

void exec(sqlite3* db, const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

QByteArray readScript(const char* name) {
    QFile file(QStringLiteral(JT_SOURCE_DIR "/data/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) std::exit(1);
    return file.readAll();
}

void buildPlant(const QString& model, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(model).constData(), &db);
    exec(db, readScript("schema.sql"));
    exec(db, readScript("demo.sql"));
    const QByteArray n =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        QByteArray::number(rows) + ") ";
    exec(db, "BEGIN; " + n +
                 "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code) "
                 "SELECT printf('%08d', 10000 + i % 5000), date('2015-01-01', '+' || (i % 4000) "
                 "|| ' days'), printf('%02d', 2 + i % 8), '08:00:00', '08:00:00', '00:00', "
                 "printf('%02d%03d', 1 + i % 5, 1 + i % 4) FROM n; " +
                 n +
                 "INSERT INTO MODA SELECT date('2015-01-01', '+' || (i % 4000) || ' days'), "
                 "printf('%02d', 2 + i % 8), '08:00:15', '08:00:00', '08:00', '08:00', '00:00', "
                 "printf('%08d', 10000 + i % 5000), printf('%02d%03d', 1 + i % 5, 1 + i % 4), 0, "
                 "42000.0 + i % 4000, 0, 0 FROM n; COMMIT;");
    sqlite3_close(db);
}

constexpr int kSmall = 1000;
constexpr int kLarge = 1000000;
constexpr int kPlant = 5000000;  // the benchmark plant of make_plant

QString benchmarkPlant() {
    return benchenv::path("JT_BENCH_PLANT");
}

// The demo plant plus `rows` JOB and MODA rows, built once (kept for later runs) and copied
// into a working folder that every benchmark of that size posts into; `copy` names another
// working copy of the same plant (the bare inserts' beside the postings).
QString plantWithRows(int rows, const QString& copy = {}) {
    static std::map<std::pair<int, QString>, QString> prepared;
    const auto key = std::make_pair(rows, copy);
    if (const auto found = prepared.find(key); found != prepared.end()) return found->second;
    QString model = QDir(benchFolder()).filePath(QStringLiteral("plant-%1.dud").arg(rows));
    if (rows == kPlant)
        model = QDir(benchmarkPlant()).filePath(QStringLiteral("Data/DOVovu.dud"));
    else if (!QFile::exists(model))
        buildPlant(model, rows);
    const QString folder =
        QDir(benchFolder())
            .filePath(copy.isEmpty() ? QString::number(rows)
                                     : QStringLiteral("%1-%2").arg(rows).arg(copy));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(model, QDir(folder).filePath(QStringLiteral("DOVovu.dud")));
    return prepared[key] = folder;
}

// A value of a plant's database, read once per plant.
QString plantValue(const QString& folder, const QString& sql) {
    static std::map<std::pair<QString, QString>, QString> values;
    const auto key = std::make_pair(folder, sql);
    if (const auto found = values.find(key); found != values.end()) return found->second;
    Database db = Database::open(QDir(folder).filePath(QStringLiteral("DOVovu.dud")));
    auto rows = db.select(sql);
    return values[key] = rows && rows->next() ? rows->value(0).toString() : QString();
}

// Employee 02 posts on the plant's first open job.
QString employeeName(const QString& folder) {
    return plantValue(folder, QStringLiteral("SELECT Name FROM EMPLOYEES WHERE EmplID = '02'"));
}
QString openJob(const QString& folder) {
    return plantValue(
        folder, QStringLiteral("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job LIMIT 1"));
}

const QString kOperation = QStringLiteral("02002");

posting::Request requestIn(const QString& folder) {
    const QDateTime at = Clock::now();
    const QString line =
        PostingLine::build({openJob(folder), employeeName(folder), QStringLiteral("Press"),
                            QStringLiteral("Running"), at.time(), kOperation});
    return {
        line,   at,    QStringLiteral("02"), QDir(folder).filePath(QStringLiteral("DOVovu.dud")),
        folder, folder};
}

// A station opens its connection once and posts into it all day: the benchmarks interleave
// several plants, and the station's connection is opened on the plant of a run before its clock
// starts, as it stands at the first scan of a day.
void keepConnectionTo(const QString& folder) {
    posting::ScanQuestions(QDir(folder).filePath(QStringLiteral("DOVovu.dud")), kOperation)
        .jobIsOpen(openJob(folder));
}

void bindText(sqlite3_stmt* statement, int index, const char* value) {
    sqlite3_bind_text(statement, index, value, -1, SQLITE_STATIC);
}

// The same two rows a posting writes, through prepared statements, on a folder's plant.
class BareRows {
public:
    explicit BareRows(const QString& folder) {
        sqlite3_open(
            QFile::encodeName(QDir(folder).filePath(QStringLiteral("DOVovu.dud"))).constData(),
            &db);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code) "
            "VALUES (?3, '2026-12-14', ?1, '09:30:00', '09:30:00', '00:00', ?2)",
            -1, &job_, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, "
                           "SLOGOUTTIME, ELAPSED, JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE) "
                           "VALUES ('2026-12-14', ?1, '09:30:15', '09:30:00', '09:30', '09:30', "
                           "'00:00', ?3, ?2, 0, 46370.396, 0, 0)",
                           -1, &moda_, nullptr);
    }
    ~BareRows() {
        sqlite3_finalize(job_);
        sqlite3_finalize(moda_);
        sqlite3_close(db);
    }
    BareRows(const BareRows&) = delete;
    BareRows& operator=(const BareRows&) = delete;

    // Both rows for `jobNumber`: the JOB row's rowid, 0 when one was refused.
    sqlite3_int64 insert(const QByteArray& jobNumber) {
        sqlite3_int64 jobRow = 0;
        for (sqlite3_stmt* statement : {job_, moda_}) {
            bindText(statement, 1, "02");
            bindText(statement, 2, "02002");
            bindText(statement, 3, jobNumber.constData());
            const bool done = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_reset(statement);
            if (!done) return 0;
            if (statement == job_) jobRow = sqlite3_last_insert_rowid(db);
        }
        return jobRow;
    }

    sqlite3* db = nullptr;

private:
    sqlite3_stmt* job_ = nullptr;
    sqlite3_stmt* moda_ = nullptr;
};

// Runs `posting` at every iteration, timed (the benchmark's own time), then its floor: the same
// two rows through prepared statements in one transaction, on a copy of the same plant. `bare_ms`
// is the floor's time per posting, `ratio` the run's postings over its floors (the CPU time is
// both's). Timed in runs of their own, the floor's medians and the posting's had landed in
// different minutes of a disk whose commits drift by a fifth: between the sizes of one check the
// same posting came out at 1.14 and 1.23 of its floor with the same CPU time.
template <class Posting>
void besideTheFloor(benchmark::State& state, Posting posting) {
    const QString floorPlant = plantWithRows(int(state.range(0)), QStringLiteral("bare"));
    BareRows bare(floorPlant);
    const QByteArray job = openJob(floorPlant).toLatin1();
    double postings = 0, floors = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        posting();
        const double taken = benchfigures::seconds(clock);
        state.SetIterationTime(taken);
        postings += taken;
        clock.start();
        exec(bare.db, "BEGIN IMMEDIATE");
        if (!bare.insert(job)) state.SkipWithError("insert failed");
        exec(bare.db, "COMMIT");
        floors += benchfigures::seconds(clock);
    }
    state.counters["bare_ms"] =
        benchmark::Counter(floors * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floors > 0 ? postings / floors : 0;
}

// What the station does at every posting on its kept connection: within one scan's wait for
// other stations, the checks that the job is still open and the operation still the plant's,
// then the posting (after any kept ones).
void StationPosting(benchmark::State& state) {
    const QString folder = plantWithRows(int(state.range(0)));
    // One employee's postings are minutes apart, as on the floor: thousands in one minute would
    // time the search for the order of same-minute postings, which a real day never grows.
    Clock::setFixed(Clock::now());
    keepConnectionTo(folder);
    besideTheFloor(state, [&] {
        Clock::advanceSeconds(60);
        const LockWaitBudget oneScan;
        const posting::Request request = requestIn(folder);
        posting::ScanQuestions plant(request.databaseFile, kOperation);
        if (!plant.jobIsOpen(openJob(folder)).found()) state.SkipWithError("job not open");
        if (!plant.operationIsThePlants(kOperation).found())
            state.SkipWithError("operation not the plant's");
        const posting::Result result = posting::postOrKeep(request);
        if (!result.ok() || result.kept) state.SkipWithError("not recorded");
    });
}

// The same posting with the database opened and closed around each one, for comparison.
void StationPostingOpeningEachTime(benchmark::State& state) {
    const QString folder = plantWithRows(int(state.range(0)));
    const QString file = QDir(folder).filePath(QStringLiteral("DOVovu.dud"));
    besideTheFloor(state, [&] {
        Database db = Database::open(file);
        if (!posting::recordPosting(db, requestIn(folder)).ok()) state.SkipWithError("refused");
    });
}

// A job of the small plant with `later` postings dated after any posting the benchmarks make,
// in a working folder of its own: a posting now comes before all of them.
QString plantWithLaterRows(const QString& name, int later) {
    const QString folder = QDir(benchFolder()).filePath(name + QString::number(later));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("DOVovu.dud"));
    QFile::copy(QDir(plantWithRows(kSmall)).filePath(QStringLiteral("DOVovu.dud")), file);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    const QByteArray job = openJob(plantWithRows(kSmall)).toLatin1();
    const QByteArray n =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        QByteArray::number(later) + ") ";
    exec(db, "BEGIN; " + n +
                 "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code) "
                 "SELECT '" +
                 job +
                 "', '2099-01-01', '02', '08:00:00', '08:00:00', '00:00', "
                 "'02002' FROM n; " +
                 n +
                 "INSERT INTO MODA SELECT '2099-01-01', '02', '08:00:15', '08:00:00', '08:00', "
                 "'08:00', '00:00', '" +
                 job + "', '02002', 0, 72686.33, 0, 0 FROM n; COMMIT;");
    sqlite3_close(db);
    return folder;
}

// A posting earlier than every one of the job's `later` postings (kept, or from a station whose
// clock is behind): its rows, and the later rows moved after them.
void LatePosting(benchmark::State& state) {
    const QString folder = plantWithLaterRows(QStringLiteral("late-"), int(state.range(0)));
    Clock::setFixed(Clock::now());
    keepConnectionTo(folder);
    for (auto _ : state) {
        Clock::advanceSeconds(60);
        const LockWaitBudget oneScan;
        const posting::Result result = posting::postOrKeep(requestIn(folder));
        if (!result.ok() || result.kept) state.SkipWithError("not recorded");
    }
}

// Its floor: the bare insert of the same two rows and the later rows moved by one statement, in
// one transaction.
void LatePostingFloor(benchmark::State& state) {
    const QString folder = plantWithLaterRows(QStringLiteral("late-floor-"), int(state.range(0)));
    BareRows rows(folder);
    sqlite3_stmt* move = nullptr;
    sqlite3_prepare_v2(rows.db,
                       "UPDATE JOB SET rowid = ?2 + later.n FROM (SELECT rowid AS r, row_number() "
                       "OVER (ORDER BY rowid) AS n FROM JOB WHERE Job = ?1 AND OrderBy IS NULL "
                       "AND rowid < ?2 AND Date > '2026-12-14') AS later WHERE JOB.rowid = later.r",
                       -1, &move, nullptr);
    const QByteArray jobNumber = openJob(folder).toLatin1();
    for (auto _ : state) {
        exec(rows.db, "BEGIN IMMEDIATE");
        const sqlite3_int64 jobRow = rows.insert(jobNumber);
        bindText(move, 1, jobNumber.constData());
        sqlite3_bind_int64(move, 2, jobRow);
        if (!jobRow || sqlite3_step(move) != SQLITE_DONE) state.SkipWithError("not written");
        sqlite3_reset(move);
        exec(rows.db, "COMMIT");
    }
    sqlite3_finalize(move);
}

// Disk timings swing with whatever else the machine does: many short runs, interleaved,
// compared by their medians.
void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(kSmall)->Arg(kLarge);
    if (!benchmarkPlant().isEmpty()) b->Arg(kPlant);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.05)->Repetitions(50);
    b->DisplayAggregatesOnly(true);
}
BENCHMARK(StationPosting)->Apply(sizes);
BENCHMARK(StationPostingOpeningEachTime)->Apply(sizes);

void laterRows(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000);
    b->Unit(benchmark::kMillisecond)->MinTime(0.05)->Repetitions(25);
    b->DisplayAggregatesOnly(true);
}
BENCHMARK(LatePostingFloor)->Apply(laterRows);
BENCHMARK(LatePosting)->Apply(laterRows);

// Keeps each benchmark's median time per posting, and for a posting timed beside its floor the
// medians of the floor's time and of the ratio, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Medians {
        double ms = 0;
        double bareMs = 0;
        double ratio = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.aggregate_name != "median") continue;
            Medians& kept = medians[run.run_name.function_name + "/" + run.run_name.args];
            kept.ms = run.GetAdjustedRealTime();
            if (const auto bare = run.counters.find("bare_ms"); bare != run.counters.end())
                kept.bareMs = bare->second.value;
            if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                kept.ratio = ratio->second.value;
        }
    }
    std::map<std::string, Medians> medians;
};

void printRatios(const RatioReporter& reporter) {
    for (int rows : {kSmall, kLarge, kPlant}) {
        for (const char* name : {"StationPosting", "StationPostingOpeningEachTime"}) {
            const auto posting = reporter.medians.find(name + ("/" + std::to_string(rows)));
            if (posting == reporter.medians.end()) continue;
            std::printf("%-29s %7d rows: %6.3f ms, bare insert beside it %6.3f ms, ratio %.2f\n",
                        name, rows, posting->second.ms, posting->second.bareMs,
                        posting->second.ratio);
        }
    }
    for (int later : {100, 1000, 10000}) {
        const std::string size = "/" + std::to_string(later);
        const auto floor = reporter.medians.find("LatePostingFloor" + size);
        const auto posting = reporter.medians.find("LatePosting" + size);
        if (floor == reporter.medians.end() || posting == reporter.medians.end()) continue;
        std::printf("LatePosting %5d later rows: %6.3f ms, floor %6.3f ms, ratio %.2f\n", later,
                    posting->second.ms, floor->second.ms, posting->second.ms / floor->second.ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
