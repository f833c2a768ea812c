#pragma once
// The permanent archive of one job: its JOBLOG row into JOBARCH and its JOB rows into
// JOBDETLARCH, all in one transaction. The job's MODA rows stay where they are.

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "common/database.h"
#include "common/lock_retry.h"

namespace archive {

// ArchiveJob: moves the job whose number is `job` (8 characters) in the database file
// `databaseFile`, on a connection of its own. Returns the empty text when the job was moved or
// there was nothing to move, else the error text (errorText) with nothing changed.
// `beforeCommit` runs once every row has been copied and deleted, before the commit (tests
// stop a process there).
QString ArchiveJob(const QString& databaseFile, const QString& job,
                   const std::function<void()>& beforeCommit = {});
// The same on an open connection whose archive tables have their later columns
// (addLaterColumns): a run of many jobs keeps one connection, each job its own transaction.
QString ArchiveJob(Database& db, const QString& job,
                   const std::function<void()>& beforeCommit = {});

// For a run of many jobs on one connection: the rollback journal is kept between the jobs, its
// header cleared at each commit (so that no station takes it for an unfinished change), instead
// of made, grown and deleted at every job; it is deleted when the run ends. Each job still
// commits, and is flushed, on its own.
class KeptJournal {
public:
    explicit KeptJournal(Database& db);
    ~KeptJournal();
    KeptJournal(const KeptJournal&) = delete;
    KeptJournal& operator=(const KeptJournal&) = delete;

private:
    Database& db_;
};

// For a run of many jobs: the memory the process frees stays with it, up to what the C library
// keeps by itself once it has freed a block of a run's size. Another station's posting between
// two batches makes the run's connection drop its page cache at the next batch, which reads the
// same pages again: handed back to the system at each drop, every page of them was faulted in
// again, a cost bench/README.md measures. Set once, for the rest of the process.
void keepFreedMemory();

// A run of many jobs in short batches, so that the stations sharing the database post between
// them and never wait long: each batch is one transaction of about kBatchMs with its commit; the
// run pauses kPauseMs after each batch. A batch moves its jobs in steps, each step's jobs by one
// statement a table (a savepoint each step, whole or not at all); a step the database refuses
// falls back to job by job for the rest of its batch, each job a savepoint of its own, so that a
// refused job is named and the jobs before it stay moved. A kill at any moment loses at most the
// batch in hand, and every job stays whole in one place.
class ArchiveRun {
public:
    // A station's posting waits for the batch in hand and its commit: within a second, with room
    // for a loaded machine. A commit waits for the disk whatever the batch's size, and several
    // times longer on a busy machine than on a quiet one, so a batch works for what its last commit
    // left of this, and a quarter of it at least: fewer, longer batches bring the run near its
    // floor, and a slow disk shortens them before the stations wait longer; the run's last batch
    // may work a third longer to end the run (takesNextJob). The window does not wait for a batch:
    // it runs on a thread of its own (ArchiveWorker).
    static constexpr int kBatchMs = 600;
    // As the import: a waiting station tries again every few milliseconds, so a pause of a few
    // of its steps always lets it in.
    static constexpr int kPauseMs = lockretry::kRunPauseMs;
    // The run's page cache: a batch's changed pages fit in it.
    static constexpr int kCacheKiB = 32 * 1024;

    // The archive tables have their later columns (addLaterColumns) already.
    ArchiveRun(const QString& databaseFile, QStringList jobs);
    ~ArchiveRun();
    ArchiveRun(const ArchiveRun&) = delete;
    ArchiveRun& operator=(const ArchiveRun&) = delete;

    // Moves the next jobs for about `budgetMs` with the commit (one job at least) in one
    // transaction and commits them; the run's last jobs too when they fit in a third more. A job
    // the database refuses is left as it was, the jobs before it in the batch are committed, and
    // the run ends with the reason (failure()). A batch that cannot be committed leaves nothing
    // behind and is tried again at the next call, twice at most when another station held the
    // database. `afterJob` runs after each job moved (a step's jobs in turn once the step has moved
    // them), before the commit (tests stop a process there). Once `stop` holds true, the batch
    // takes no step after the one in hand and commits the jobs it moved. Returns the jobs moved
    // and committed.
    int runBatch(int budgetMs = kBatchMs, const std::function<void(const QString&)>& afterJob = {},
                 const std::atomic<bool>* stop = nullptr);

    // Whether a batch that has worked `elapsedMs` of its `workMs` and moved `moved` jobs takes the
    // next one: within its time, or when the `left` jobs of the run fit, at the batch's pace, in a
    // third more of its time: a few jobs more in this batch cost the run less than a commit and
    // a pause of their own.
    static bool takesNextJob(qint64 elapsedMs, qint64 workMs, qsizetype moved, qsizetype left);
    // How many jobs the batch's next step takes, once takesNextJob lets it take one: the first
    // step one job, each next as many as the batch has moved and one more (bounded by its time),
    // the run's rest in its third more of time.
    static qsizetype stepJobs(qint64 elapsedMs, qint64 workMs, qsizetype moved, qsizetype left);

    int done() const { return int(next_); }
    int total() const { return int(jobs_.size()); }
    bool finished() const { return next_ >= jobs_.size() || !failure_.isEmpty(); }
    // Why the run ended early (errorText), empty while it goes on or when it ended well.
    const QString& failure() const { return failure_; }
    // The jobs moved so far, in the order of the run.
    QStringList moved() const { return jobs_.mid(0, next_); }

private:
    // `jobs`: one job's number, or with `set` the JSON array of a step's numbers.
    bool moveInSavepoint(const QString& jobs, bool set, DbError& error);

    std::unique_ptr<Database> db_;
    // Ends before the connection closes, so that what the connection frees goes back at once.
    std::unique_ptr<KeptJournal> journal_;
    QStringList jobs_;
    qsizetype next_ = 0;
    int busyBatches_ = 0;        // batches in a row another station kept from their commit
    qint64 lastCommitMs_ = 100;  // a busy machine's, until the run's first commit is timed
    QString failure_;
};

// "During archive of job <job> the following error was found:  <number>-<description>"
QString errorText(const QString& job, const DbError& error);

// The number of the error of a copy that did not take every row it should have.
constexpr int kRowsNotCopied = 3001;

}  // namespace archive
