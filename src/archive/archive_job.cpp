#include "archive/archive_job.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "archive/archive_tables.h"
#include "common/engine_query.h"

namespace archive {
namespace {

// A job's rows of one table moved into its archive table: copied, naming every column, then
// deleted; for one job, or for a set of jobs (a JSON array of their numbers) in one statement a
// table. Each statement is kept prepared on the connection: a run of a thousand jobs job by job
// runs nine thousand of them, and building, binding and running each through QtSql cost the run
// two to three hundredths of its time.
struct TableMove {
    TableMove(QString fromTable, QString toTable, const QStringList& columns)
        : from(std::move(fromTable)), to(std::move(toTable)) {
        const QString list = columns.join(QStringLiteral(", "));
        // The archive keeps the rows in the order they were posted, whichever index finds them.
        const QString copyText =
            QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY rowid");
        const QString removeText = QStringLiteral("DELETE FROM %1 WHERE %2");
        copy = copyText.arg(to, list, from, kOneJob).toUtf8();
        remove = removeText.arg(from, kOneJob).toUtf8();
        copyAll = copyText.arg(to, list, from, kJobsOfSet).toUtf8();
        removeAll = removeText.arg(from, kJobsOfSet).toUtf8();
    }
    static constexpr QLatin1StringView kOneJob{"Job = ?"};
    static constexpr QLatin1StringView kJobsOfSet{"Job IN (SELECT value FROM json_each(?))"};
    QString from, to;
    // Built once: a kept statement's text stays at its address.
    QByteArray copy, remove, copyAll, removeAll;
};

const TableMove& headerMove() {
    static const TableMove kMove(QStringLiteral("JOBLOG"), QStringLiteral("JOBARCH"),
                                 jobArchiveColumns());
    return kMove;
}

const TableMove& detailMove() {
    static const TableMove kMove(QStringLiteral("JOB"), QStringLiteral("JOBDETLARCH"),
                                 detailArchiveColumns());
    return kMove;
}

// The rows of one job (`jobs` its number), or of a set of jobs (`jobs` the JSON array of their
// numbers): the delete must take as many rows as the copy took, or nothing moves. No other
// connection writes while the batch holds the database, so a row the copy left out (a rule of the
// plant's own that ignores it) is one the delete takes more.
bool moveRows(Database& db, const QString& jobs, bool set, const TableMove& move,
              DbError& failure) {
    // The rows a statement took, read before the next statement runs.
    auto run = [&](const QByteArray& sql) -> std::optional<qint64> {
        const EngineQuery query(db, sql.constData(), {jobs});
        if (query) return query.changedRows();
        failure = db.error();
        return std::nullopt;
    };
    const auto copied = run(set ? move.copyAll : move.copy);
    if (!copied) return false;
    const auto removed = run(set ? move.removeAll : move.remove);
    if (!removed) return false;
    if (*copied == *removed) return true;
    failure = {kRowsNotCopied, QStringLiteral("%1 of the job's %2 rows of %3 were copied to %4.")
                                   .arg(*copied)
                                   .arg(*removed)
                                   .arg(move.from, move.to)};
    return false;
}

bool move(Database& db, const QString& jobs, bool set, DbError& failure) {
    // The older copy is replaced only by a newer one: a job without its JOBLOG row keeps it.
    const char* older = set ? "DELETE FROM JOBARCH WHERE JOB IN (SELECT Job FROM JOBLOG WHERE "
                              "Job IN (SELECT value FROM json_each(?)))"
                            : "DELETE FROM JOBARCH WHERE JOB IN (SELECT Job FROM JOBLOG WHERE "
                              "Job = ?)";
    if (!EngineQuery(db, older, {jobs})) {
        failure = db.error();
        return false;
    }
    return moveRows(db, jobs, set, headerMove(), failure) &&
           moveRows(db, jobs, set, detailMove(), failure);
}

// The numbers of a set of jobs as the set's statements take them: one bound JSON array.
QString jobSet(const QStringList& jobs) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(jobs)).toJson(QJsonDocument::Compact));
}

}  // namespace

namespace {
// What the C library would reach by itself once a block of a run's size had been freed: blocks
// up to 32 MB come from the heap, and up to twice that of freed memory stays at its top.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
constexpr int kKeptFreedBytes = 2 * kLargestHeapBlock;
}  // namespace

void keepFreedMemory() {
#ifdef __GLIBC__
    // Once per process; both at once, as setting one stops the library adjusting the other.
    [[maybe_unused]] static const bool kept = mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1 &&
                                              mallopt(M_TRIM_THRESHOLD, kKeptFreedBytes) == 1;
#endif
}

QString errorText(const QString& job, const DbError& error) {
    return QStringLiteral("During archive of job %1 the following error was found:  %2-%3")
        .arg(job)
        .arg(error.number)
        .arg(plainWords(error));
}

QString ArchiveJob(const QString& databaseFile, const QString& job,
                   const std::function<void()>& beforeCommit) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return errorText(job, db.error());
    addLaterColumns(db);
    return ArchiveJob(db, job, beforeCommit);
}

QString ArchiveJob(Database& db, const QString& job, const std::function<void()>& beforeCommit) {
    DbError failure;
    {
        Transaction transaction(db);
        if (!transaction.isActive()) return errorText(job, db.error());
        if (!move(db, job, false, failure)) return errorText(job, failure);  // rolled back here
        if (beforeCommit) beforeCommit();
        if (transaction.commit()) return {};  // moved: nothing after this can undo it
        failure = db.error();
    }
    return errorText(job, failure);
}

qint64 RunClock::wallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 RunClock::workMs() {
    timespec used = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

void RunClock::sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
RunClock& systemClock() {
    static RunClock clock;
    return clock;
}
}  // namespace

ArchiveRun::ArchiveRun(const QString& databaseFile, QStringList jobs, RunClock* clock)
    : clock_(clock ? clock : &systemClock()),
      db_(std::make_unique<Database>(Database::open(databaseFile))),
      waiters_(databaseFile),
      jobs_(std::move(jobs)) {
    keepFreedMemory();
    if (!db_->isOpen()) {
        failure_ = errorText(jobs_.value(0), db_->error());
        return;
    }
    // Each job's savepoint copies the pages it changes aside: in memory, not a file.
    db_->execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // A batch's changed pages stay in memory until its commit. In SQLite's own 2 MB they spill
    // into the file mid-batch, each spill flushing the journal first: the run took twice as long.
    db_->execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB));
    // The journal stays the plant's own, made and deleted at each commit, within the batch's hold.
    // Kept between batches, it was deleted by the first station posting after the batch (every
    // station's commit deletes its journal): outside the hold, in the station's own time.
    countRows();
}

void ArchiveRun::countRows() {
    QHash<QString, qint64> rowsOfJob;
    qint64 total = 0;
    // A thousand jobs a read, each its own: a station that waits to post gets in between two.
    constexpr qsizetype kJobsCountedAtOnce = 1000;  // some 15 ms of a plant's oldest
    for (qsizetype from = 0; from < jobs_.size(); from += kJobsCountedAtOnce) {
        EngineQuery count(*db_,
                          "SELECT Job, count(*) FROM JOB WHERE Job IN (SELECT value FROM "
                          "json_each(?)) GROUP BY Job",
                          {jobSet(jobs_.mid(from, kJobsCountedAtOnce))});
        if (!count) return;
        while (count.next()) {
            rowsOfJob.insert(count.text(0), count.integer(1));
            total += count.integer(1);
        }
    }
    if (total == 0) return;
    rowsOfJob_ = std::move(rowsOfJob);
    meanRows_ = double(total) / double(jobs_.size());
}

qint64 ArchiveRun::rowsOf(qsizetype job) const {
    return rowsOfJob_.value(jobs_.at(job));
}

bool ArchiveRun::isLarge(qsizetype job) const {
    return !rowsOfJob_.isEmpty() && double(rowsOf(job)) > kLargeJobTimes * meanRows_;
}

qsizetype ArchiveRun::jobsPaced(qsizetype first) const {
    qsizetype jobs = 0;
    for (qsizetype i = first; i < next_; ++i)
        jobs += isLarge(i) ? qsizetype(double(rowsOf(i)) / meanRows_) : 1;
    return jobs;
}

void ArchiveRun::bringLargeJobForward() {
    if (next_ >= jobs_.size() || isLarge(next_)) return;
    const qsizetype end = std::min(jobs_.size(), next_ + lastBatchJobs_);
    for (qsizetype i = next_ + 1; i < end; ++i) {
        if (!isLarge(i)) continue;
        jobs_.move(i, next_);
        return;
    }
}

qsizetype ArchiveRun::stepWithoutLargeJob(qsizetype count, qsizetype first, const Spent& spent,
                                          const BatchBudget& budget) const {
    if (next_ == first) return count;  // the batch's first job has the whole hold before it
    for (qsizetype i = next_; i < next_ + count; ++i) {
        if (!isLarge(i)) continue;
        if (i > next_) return i - next_;
        qint64 rowsMoved = 0;
        for (qsizetype moved = first; moved < next_; ++moved) rowsMoved += rowsOf(moved);
        return largeJobFits(spent, budget, rowsMoved, rowsOf(i)) ? 1 : 0;
    }
    return count;
}

ArchiveRun::~ArchiveRun() = default;

bool ArchiveRun::moveInSavepoint(const QString& jobs, bool set, DbError& error) {
    auto run = [this](const char* sql) { return bool(EngineQuery(*db_, sql, {})); };
    if (!run("SAVEPOINT jobs")) {
        error = db_->error();
        return false;
    }
    if (move(*db_, jobs, set, error)) {
        if (run("RELEASE jobs")) return true;
        error = db_->error();
    }
    run("ROLLBACK TO jobs");
    run("RELEASE jobs");
    return false;
}

bool ArchiveRun::takesNextJob(const Spent& spent, const BatchBudget& budget, qsizetype moved,
                              qsizetype left) {
    // Not even one job more, at the batch's pace, when it would pass the hold. A job adds its
    // share of what grows with the jobs (paced), not of the commit's flushes.
    const qint64 holdLeft = budget.holdLeft(spent);
    if (holdLeft <= 0 || holdLeft * moved < budget.paced(spent)) return false;
    if (spent.workMs < budget.workMs) return true;
    const qint64 endMs = budget.workMs + budget.workMs / 3;
    return spent.workMs < endMs && moved > 0 &&
           left * spent.workMs <= (endMs - spent.workMs) * moved &&
           left * budget.paced(spent) <= holdLeft * moved;
}

bool ArchiveRun::largeJobFits(const Spent& spent, const BatchBudget& budget, qint64 rowsMoved,
                              qint64 rows) {
    return rows * budget.paced(spent) <= budget.holdLeft(spent) * std::max<qint64>(rowsMoved, 1);
}

qsizetype ArchiveRun::stepJobs(const Spent& spent, const BatchBudget& budget, qsizetype moved,
                               qsizetype left) {
    if (moved == 0) return std::min<qsizetype>(1, left);
    // Past its work, a batch goes on only when the rest of the run fits (takesNextJob).
    if (spent.workMs >= budget.workMs) return takesNextJob(spent, budget, moved, left) ? left : 1;
    // Until the batch has measured any work, as many as it has moved and one more. Then as few
    // steps as its time allows: neighbouring jobs' rows share pages, which every step reads and
    // writes again, so that steps grown one job at a time worked an eighth more than the same
    // jobs in one. Never over half of what is left of the batch's work, or of its hold with the
    // commit the step adds, at its pace: jobs differ in size, and a busy machine's clock runs
    // on. A pace over a few milliseconds, counted whole, may be up to twice too fast, but the
    // batch's first jobs, read cold and moved a few at a time, cost more than those of a large
    // step.
    const auto halfOf = [moved](qint64 leftMs, qint64 spentMs) -> qint64 {
        return spentMs > 0 ? leftMs * moved / (2 * spentMs) : moved + 1;
    };
    const qint64 grown = spent.workMs > 0 ? qint64(left) : qint64(moved) + 1;
    const qint64 fits =
        std::min({grown, halfOf(budget.workMs - spent.workMs, spent.workMs),
                  halfOf(budget.holdLeft(spent), budget.paced(spent))});
    return std::clamp<qsizetype>(qsizetype(fits), 1, left);
}

// A station that waited for the last batch takes the lock before the next: the run stands still
// while any connection shows a wait (one asleep between two tries on a busy machine too), and
// once the station has the lock the next batch waits for its commit.
void ArchiveRun::letWaitersIn() {
    const qint64 untilMs = clock_->wallMs() + kLetInMs;
    while (waiters_.any() && clock_->wallMs() < untilMs) clock_->sleepMs(lockretry::kStepMs);
}

Spent ArchiveRun::since(const Spent& start) const {
    return {clock_->workMs() - start.workMs, clock_->wallMs() - start.wallMs};
}

Spent ArchiveRun::moveBatch(const BatchBudget& budget,
                            const std::function<void(const QString&)>& afterJob,
                            const std::atomic<bool>* stop) {
    const qsizetype first = next_;
    bringLargeJobForward();
    const Spent start = since({});
    // The jobs go in steps, each one statement a table for all its jobs, the steps growing as the
    // batch goes. A step the database refuses is taken back, and the batch goes on job by job, so
    // that the refused job alone stays and says why.
    bool jobByJob = false;
    while (next_ < jobs_.size()) {
        const Spent spent = since(start);  // one reading for both questions
        const qsizetype moved = jobsPaced(first), left = jobs_.size() - next_;
        if (moved > 0 && ((stop && stop->load()) || !takesNextJob(spent, budget, moved, left)))
            break;
        const qsizetype count = stepWithoutLargeJob(
            jobByJob ? 1 : stepJobs(spent, budget, moved, left), first, spent, budget);
        if (count == 0) break;  // a large job next, for the next batch's whole hold
        const QStringList step = jobs_.mid(next_, count);
        DbError error;
        if (count > 1 && moveInSavepoint(jobSet(step), true, error)) {
            for (const QString& job : step) {
                if (afterJob) afterJob(job);
                ++next_;
            }
            continue;
        }
        jobByJob = count > 1 || jobByJob;
        if (!moveInSavepoint(jobs_.at(next_), false, error)) {
            failure_ = errorText(jobs_.at(next_), error);
            break;
        }
        if (afterJob) afterJob(jobs_.at(next_));
        ++next_;
    }
    return since(start);
}

int ArchiveRun::runBatch(int budgetMs, const std::function<void(const QString&)>& afterJob,
                         const std::atomic<bool>* stop) {
    if (finished()) return 0;
    letWaitersIn();
    const qsizetype first = next_;
    DbError refused;
    bool committed = false;
    {
        Transaction batch(*db_);
        if (!batch.isActive()) {
            refused = db_->error();
        } else {
            const qint64 workMs =
                moveBatch({std::max(budgetMs, 0), kHoldMs, commitPerWorkMs_, lastCommitMs_},
                          afterJob, stop)
                    .workMs;
            const qint64 commitStartMs = clock_->wallMs();
            committed = batch.commit();
            lastCommitMs_ = clock_->wallMs() - commitStartMs;
            // A commit's flush costs the same for a batch of any size: a batch cut short after a
            // few jobs must not make the next one expect its flush for every millisecond.
            commitPerWorkMs_ =
                double(lastCommitMs_) / double(std::max<qint64>(workMs, kLeastPacedWorkMs));
            if (!committed) refused = db_->error();
        }
    }
    if (committed) {
        busyBatches_ = 0;
        lastBatchJobs_ = next_ - first;
        return int(next_ - first);
    }
    // Nothing of the batch stays: it is tried again, or the run ends with the reason.
    const QString job = jobs_.at(first);
    next_ = first;
    failure_.clear();
    if (isBusy(refused) && ++busyBatches_ < 3) return 0;
    failure_ = errorText(job, refused);
    return 0;
}

}  // namespace archive
