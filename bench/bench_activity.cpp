// The activity reports on the plant-scale benchmark plant: one employee's time card over a
// month, one day's listing from a monthly file of 100,000 lines, the job listing of every job
// and its sorts, and the activity rows of a job with about 5,000 postings; beside their floors
// (`...VsFloor`), the listing, Job Activity's job list and the rows of its longest job, one
// employee's time card over every day, and the Daily Activity listing of the busiest day.
//
// Run: JT_BENCH_PLANT=<plant folder from make_plant, or a database file> bench_activity
// [benchmark options]. The monthly file "WX*.dat" beside the database is used when there is
// one; otherwise a file of 100,000 lines is written to a temporary folder.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_environment.h"
#include "common/database.h"
#include "reports/activity/activity_rows.h"
#include "reports/activity/daily_listing.h"
#include "reports/activity/job_listing.h"
#include "reports/activity/time_card.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting_line.h"
#include "versus_floor.h"
#include "whole_reads.h"

namespace {

// JT_BENCH_PLANT: the plant's program folder (its Data folder holds the database and the
// month's file), or the database file itself.
QString plantDatabase() {
    const QString given = benchenv::path("JT_BENCH_PLANT");
    if (given.isEmpty() || !QFileInfo(given).isDir()) return given;
    const QDir folder(given);
    return folder.exists("Data/DOVovu.dud") ? folder.filePath("Data/DOVovu.dud")
                                            : folder.filePath("DOVovu.dud");
}

Database openPlant() {
    Database db = Database::open(plantDatabase());
    if (!db.isOpen()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(plantDatabase()),
                     qPrintable(db.error().text));
        std::exit(1);
    }
    return db;
}

QString firstValue(Database& db, const QString& sql, const QVariantList& values = {}) {
    auto q = db.select(sql, values);
    return q && q->next() ? q->value(0).toString() : QString();
}

bool skipWithoutPlant(benchmark::State& state) {
    if (!plantDatabase().isEmpty()) return false;
    state.SkipWithError("JT_BENCH_PLANT is not set: no plant to measure");
    return true;
}

void BM_TimeCardMonth(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    Database db = openPlant();
    const QString emplId = firstValue(db, "SELECT EMPLID FROM MODA WHERE rowid = 1");
    const QDate last = QDate::fromString(
        firstValue(db, "SELECT max(DATE) FROM MODA WHERE EMPLID = ?", {emplId}), Qt::ISODate);
    const timecard::Query query{emplId, QDate(last.year(), last.month(), 1), last,
                                QStringLiteral("09001"), QStringLiteral("09002")};
    size_t days = 0;
    for (auto _ : state) days = timecard::rows(db, query)->size();
    state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_TimeCardMonth)->Unit(benchmark::kMillisecond);

// A monthly file beside the plant, else one of 100,000 lines over 30 days, in posting order as a
// station writes it.
QString monthlyFile(QTemporaryDir& scratch) {
    const QDir plantDir = QFileInfo(plantDatabase()).dir();
    const QStringList found = plantDir.entryList({"WX*.dat"}, QDir::Files, QDir::Size);
    if (!plantDatabase().isEmpty() && !found.isEmpty()) return plantDir.filePath(found.first());
    const QDate month(2026, 12, 1);
    QFile file(QDir(scratch.path()).filePath(monthly::fileName(month)));
    file.open(QIODevice::WriteOnly);
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) {
        const QDate day = month.addDays(i * 30 / 100000);
        bytes += monthly::lineBytes(
            day, PostingLine::build({QString::number(10000 + i % 5000),
                                     "Employee " + QString::number(i % 100), "Press", "Running",
                                     QTime(8, 0).addSecs(i % 30000), "02002"}));
    }
    file.write(bytes);
    return file.fileName();
}

void BM_DailyListing(benchmark::State& state) {
    QTemporaryDir scratch;
    const QFileInfo file(monthlyFile(scratch));
    const QString stamp = file.fileName().mid(2, 4);  // yymm
    // The day of the file's middle line: a busy day of the month.
    QFile content(file.absoluteFilePath());
    content.open(QIODevice::ReadOnly);
    content.seek(content.size() / 2);
    content.readLine();
    const int dayOfMonth = content.readLine().left(2).toInt();
    const QDate day(2000 + stamp.left(2).toInt(), stamp.right(2).toInt(), dayOfMonth);
    size_t rows = 0;
    for (auto _ : state) rows = daily::readListing(file.absolutePath(), day).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DailyListing)->Unit(benchmark::kMillisecond);

void BM_JobListing(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    Database db = openPlant();
    listing::Filter filter;
    filter.status = activity::JobStatus::Both;
    size_t jobs = 0;
    for (auto _ : state) jobs = listing::jobs(db, filter)->size();
    state.counters["jobs"] = static_cast<double>(jobs);
}
BENCHMARK(BM_JobListing)->Unit(benchmark::kMillisecond);

// The listing of every job beside its floor: the same rows, in the same order, read raw.
void JobListingVsFloor(benchmark::State& state) {
    benchfloor::versusFloor(
        state, plantDatabase(),
        {"SELECT Status, Job, StartDate, ProofDate, PressDate, BindDate, DueDate, AcctName,"
         " CSRCode, \"Desc\", CAST(round(EstCost * 100) AS INTEGER) FROM JOBLOG ORDER BY rowid"},
        [](Database& db) {
            listing::Filter filter;
            filter.status = activity::JobStatus::Both;
            return listing::jobs(db, filter).has_value();
        });
}
BENCHMARK(JobListingVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_JobListingSort(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    Database db = openPlant();
    listing::Filter filter;
    filter.status = activity::JobStatus::Both;
    listing::Model model;
    model.setJobs(*listing::jobs(db, filter));
    bool descending = false;
    for (auto _ : state) {
        model.sort(static_cast<int>(state.range(0)),
                   descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    }
    state.counters["jobs"] = model.rowCount();
}
BENCHMARK(BM_JobListingSort)
    ->DenseRange(0, listing::ColumnCount - 1)
    ->Unit(benchmark::kMillisecond);

void BM_ActivityRows(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    Database db = openPlant();
    // The job of JOBLOG whose postings come nearest to 5,000.
    const QString job = firstValue(db,
                                   "SELECT JOB FROM MODA WHERE JOB IN (SELECT Job FROM JOBLOG) "
                                   "GROUP BY JOB ORDER BY abs(count(*) - 5000) LIMIT 1");
    size_t rows = 0;
    for (auto _ : state) rows = activity::activityRows(db, job)->size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ActivityRows)->Unit(benchmark::kMillisecond);

// The job with the most postings among the plant's jobs (about 10,000).
QString longestJob(Database& db) {
    return firstValue(db,
                      "SELECT JOB FROM MODA WHERE JOB IN (SELECT Job FROM JOBLOG) "
                      "GROUP BY JOB ORDER BY count(*) DESC LIMIT 1");
}

// Job Activity's rows of its longest job beside the same rows read raw.
void ActivityRowsVsFloor(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    Database plant = openPlant();
    const QString job = longestJob(plant);
    benchfloor::versusFloor(
        state, plantDatabase(),
        {"SELECT DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, ELAPSED, OPCODE, MATLCODE, QTY FROM MODA "
         "WHERE JOB = ? ORDER BY DATE, rowid"},
        [&](Database& db) {
            const auto rows = activity::activityRows(db, job);
            if (rows) state.counters["rows"] = double(rows->size());
            return rows.has_value();
        },
        {job});
}
BENCHMARK(ActivityRowsVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Job Activity's job list of every job beside the same rows read raw.
void ActivityJobsVsFloor(benchmark::State& state) {
    const activity::DateRange dates = activity::allDates();
    benchfloor::versusFloor(
        state, plantDatabase(),
        {"SELECT Job, AcctName, DESCRIPTION FROM JOBLOG WHERE 1 AND (StartDate IS NULL OR "
         "StartDate >= ?) AND (DueDate IS NULL OR DueDate <= ?) ORDER BY Job"},
        [&](Database& db) {
            return wholereads::activityJobs(db,
                                            {activity::JobStatus::Both, dates.first, dates.last})
                .has_value();
        },
        {dates.first.toString(Qt::ISODate), dates.last.toString(Qt::ISODate)});
}
BENCHMARK(ActivityJobsVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The time card of one employee over every day (the card's "<All>", five years of the plant)
// beside its statement's rows read raw.
void TimeCardVsFloor(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    Database plant = openPlant();
    const QString emplId = firstValue(plant, "SELECT EMPLID FROM MODA WHERE rowid = 1");
    const timecard::Range all = timecard::rangeFor(0, QDate(2026, 12, 14));
    const timecard::Query query{emplId, all.first, all.last, QStringLiteral("09001"),
                                QStringLiteral("09002")};
    const QByteArray statement = timecard::statement(query).toUtf8();
    QStringList values;
    for (const QVariant& value : timecard::boundValues(query)) values << value.toString();
    benchfloor::versusFloor(
        state, plantDatabase(), {statement.constData()},
        [&](Database& db) {
            const auto rows = timecard::rows(db, query);
            if (rows) state.counters["rows"] = double(rows->size());
            return rows.has_value();
        },
        values);
}
BENCHMARK(TimeCardVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The Daily Activity listing of the month file's busiest day beside its floor: the file read
// and the day's lines cut into their five fields, each field's bytes touched.
void DailyListingVsFloor(benchmark::State& state) {
    if (skipWithoutPlant(state)) return;
    QTemporaryDir scratch;
    const QFileInfo file(monthlyFile(scratch));
    const QString stamp = file.fileName().mid(2, 4);  // yymm
    QFile content(file.absoluteFilePath());
    if (!content.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no month's file");
        return;
    }
    // The day with the most lines.
    QMap<QByteArray, int> lines;
    for (const QByteArray& line : content.readAll().split('\n'))
        if (line.size() > 2) ++lines[line.left(2)];
    QByteArray busiest;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (busiest.isEmpty() || it.value() > lines.value(busiest)) busiest = it.key();
    const QDate day(2000 + stamp.left(2).toInt(), stamp.right(2).toInt(), busiest.toInt());
    const QString path = file.absoluteFilePath();
    benchfloor::versusFloor(
        state, plantDatabase(),
        [&] {
            QFile read(path);
            if (!read.open(QIODevice::ReadOnly)) return;
            const QByteArray bytes = read.readAll();
            qint64 touched = 0;
            for (qsizetype start = 0; start < bytes.size();) {
                qsizetype end = bytes.indexOf('\n', start);
                if (end < 0) end = bytes.size();
                const QByteArrayView line(bytes.constData() + start, end - start);
                start = end + 1;
                if (!line.startsWith(busiest)) continue;
                for (const auto& [from, length] :
                     {std::pair{3, 8}, {12, 13}, {26, 20}, {47, 8}, {60, 5}}) {
                    const QByteArrayView field =
                        from < line.size()
                            ? line.sliced(from, std::min<qsizetype>(length, line.size() - from))
                            : QByteArrayView();
                    benchmark::DoNotOptimize(field.data());
                    touched += field.size();
                }
            }
            benchmark::DoNotOptimize(touched);
        },
        [&](Database&) {
            const daily::Listing listing = daily::readListing(file.absolutePath(), day);
            state.counters["rows"] = double(listing.rows.size());
            return listing.error.isEmpty() && !listing.rows.empty();
        });
}
BENCHMARK(DailyListingVsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchfloor::keepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (plantDatabase().isEmpty())
        std::fprintf(stderr, "JT_BENCH_PLANT is not set: the plant benchmarks are skipped.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
