#include "archive/archive_job.h"

#include <QElapsedTimer>
#include <algorithm>
#include <optional>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "archive/archive_tables.h"
#include "common/engine_query.h"

namespace archive {
namespace {

// A job's rows of one table moved into its archive table: copied, naming every column, then
// deleted. Each job's statements are kept prepared on the connection: a run of a thousand jobs
// runs nine thousand of them, and building, binding and running each through QtSql cost the run
// two to three hundredths of its time.
struct TableMove {
    TableMove(QString fromTable, QString toTable, const QStringList& columns)
        : from(std::move(fromTable)), to(std::move(toTable)) {
        const QString list = columns.join(QStringLiteral(", "));
        // The archive keeps the rows in the order they were posted, whichever index finds them.
        copy = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE Job = ? ORDER BY rowid")
                   .arg(to, list, from)
                   .toUtf8();
        remove = QStringLiteral("DELETE FROM %1 WHERE Job = ?").arg(from).toUtf8();
    }
    QString from, to;
    QByteArray copy, remove;  // built once: a kept statement's text stays at its address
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

std::optional<qint64> countRows(Database& db, const char* sql, const QString& job) {
    EngineQuery rows(db, sql, {job});
    if (!rows || !rows.next()) return std::nullopt;
    return rows.integer(0);
}

// Both statements must touch exactly as many rows as the job has, or nothing moves.
bool moveRows(Database& db, const QString& job, const TableMove& move, qint64 rows,
              DbError& failure) {
    auto counted = [&](const QByteArray& sql, const QString& what) {
        const EngineQuery run(db, sql.constData(), {job});
        if (!run) {
            failure = db.error();
            return false;
        }
        if (run.changedRows() == rows) return true;
        failure = {kRowsNotCopied, QStringLiteral("%1 of the job's %2 rows of %3 were %4.")
                                       .arg(run.changedRows())
                                       .arg(rows)
                                       .arg(move.from, what)};
        return false;
    };
    return counted(move.copy, QStringLiteral("copied to ") + move.to) &&
           counted(move.remove, QStringLiteral("deleted"));
}

bool move(Database& db, const QString& job, DbError& failure) {
    const auto headers = countRows(db, "SELECT count(*) FROM JOBLOG WHERE Job = ?", job);
    const auto details = countRows(db, "SELECT count(*) FROM JOB WHERE Job = ?", job);
    if (!headers || !details) {
        failure = db.error();
        return false;
    }
    // The older copy is replaced only by a newer one: a job without its JOBLOG row keeps it.
    if (*headers > 0 && !EngineQuery(db, "DELETE FROM JOBARCH WHERE JOB = ?", {job})) {
        failure = db.error();
        return false;
    }
    return moveRows(db, job, headerMove(), *headers, failure) &&
           moveRows(db, job, detailMove(), *details, failure);
}

}  // namespace

// Best effort both ways: a journal mode that cannot be changed leaves the run as fast or as slow as
// before, never less safe.
KeptJournal::KeptJournal(Database& db) : db_(db) {
    db_.execute(QStringLiteral("PRAGMA journal_mode = PERSIST"));
}

KeptJournal::~KeptJournal() {
    db_.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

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
        if (!move(db, job, failure)) return errorText(job, failure);  // rolled back here
        if (beforeCommit) beforeCommit();
        if (transaction.commit()) return {};  // moved: nothing after this can undo it
        failure = db.error();
    }
    return errorText(job, failure);
}

ArchiveRun::ArchiveRun(const QString& databaseFile, QStringList jobs)
    : db_(std::make_unique<Database>(Database::open(databaseFile))), jobs_(std::move(jobs)) {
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
    journal_ = std::make_unique<KeptJournal>(*db_);
}

ArchiveRun::~ArchiveRun() = default;

bool ArchiveRun::moveInSavepoint(const QString& job, DbError& error) {
    auto run = [this](const char* sql) { return bool(EngineQuery(*db_, sql, {})); };
    if (!run("SAVEPOINT job")) {
        error = db_->error();
        return false;
    }
    if (move(*db_, job, error)) {
        if (run("RELEASE job")) return true;
        error = db_->error();
    }
    run("ROLLBACK TO job");
    run("RELEASE job");
    return false;
}

bool ArchiveRun::takesNextJob(qint64 elapsedMs, qint64 workMs, qsizetype moved, qsizetype left) {
    if (elapsedMs < workMs) return true;
    const qint64 endMs = workMs + workMs / 3;
    return elapsedMs < endMs && moved > 0 && left * elapsedMs <= (endMs - elapsedMs) * moved;
}

int ArchiveRun::runBatch(int budgetMs, const std::function<void(const QString&)>& afterJob,
                         const std::atomic<bool>* stop) {
    if (finished()) return 0;
    const qsizetype first = next_;
    DbError refused;
    bool committed = false;
    {
        Transaction batch(*db_);
        if (!batch.isActive()) {
            refused = db_->error();
        } else {
            const qint64 workMs =
                budgetMs <= 0 ? 0 : std::max<qint64>(budgetMs / 4, budgetMs - lastCommitMs_);
            QElapsedTimer clock;
            clock.start();
            auto goOn = [&] {
                return !(stop && stop->load()) &&
                       takesNextJob(clock.elapsed(), workMs, next_ - first, jobs_.size() - next_);
            };
            while (next_ < jobs_.size() && (next_ == first || goOn())) {
                DbError error;
                if (!moveInSavepoint(jobs_.at(next_), error)) {
                    failure_ = errorText(jobs_.at(next_), error);
                    break;
                }
                if (afterJob) afterJob(jobs_.at(next_));
                ++next_;
            }
            clock.start();
            committed = batch.commit();
            lastCommitMs_ = clock.elapsed();
            if (!committed) refused = db_->error();
        }
    }
    if (committed) {
        busyBatches_ = 0;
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
