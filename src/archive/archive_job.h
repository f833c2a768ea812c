#pragma once
// The permanent archive of one job: its JOBLOG row into JOBARCH and its JOB rows into
// JOBDETLARCH, all in one transaction. The job's MODA rows stay where they are.

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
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

// For a run of many jobs: the memory the process frees stays with it, up to what the C library
// keeps by itself once it has freed a block of a run's size. Another station's posting between
// two batches makes the run's connection drop its page cache at the next batch, which reads the
// same pages again: handed back to the system at each drop, every page of them was faulted in
// again, a cost bench/README.md measures. Set once, for the rest of the process.
void keepFreedMemory();

// What a run reads of time: the clock a station waiting for the run sees, the processor time of
// the run's own thread (its work, which other processes of a busy machine do not stretch), and
// its sleeps. Tests give one of their own.
class RunClock {
public:
    virtual ~RunClock() = default;
    virtual qint64 wallMs();
    // Read on the run's thread.
    virtual qint64 workMs();
    virtual void sleepMs(int ms);
};

// How far a batch has gone: its work in processor time, and on the clock since it began.
struct Spent {
    qint64 workMs = 0;
    qint64 wallMs = 0;
};

// What a batch may take: `workMs` of work at the machine's pace, and on the clock no more than
// `holdMs` with its commit. A commit writes the pages the batch changed, which grow with its work:
// it is expected to take `commitPerWorkMs` on the clock for each millisecond of the batch's work,
// and no less than the last commit took (`lastCommitMs`): its flushes cost the same for a batch
// of any size, and on a busy disk they were most of it.
struct BatchBudget {
    qint64 workMs = 0;
    qint64 holdMs = 0;
    double commitPerWorkMs = 1;
    qint64 lastCommitMs = 0;
    // What grows with each job the batch takes: its time on the clock and the commit its work adds.
    qint64 paced(const Spent& spent) const {
        return spent.wallMs + qint64(commitPerWorkMs * double(spent.workMs));
    }
    // The time on the clock a batch that has spent `spent` would hold the database with its commit.
    qint64 held(const Spent& spent) const {
        return std::max(paced(spent), spent.wallMs + lastCommitMs);
    }
    // What is left of its hold.
    qint64 holdLeft(const Spent& spent) const { return holdMs - held(spent); }
};

// A run of many jobs in short batches, so that the stations sharing the database post between
// them and never wait long: each batch is one transaction; before each, the run lets in every
// station that waits for it. A batch moves its jobs in steps, each step's jobs by one statement a
// table (a savepoint each step, whole or not at all); a step the database refuses falls back to
// job by job for the rest of its batch, each job a savepoint of its own, so that a refused job is
// named and the jobs before it stay moved. A job of many more rows than the run's others (a
// long job's thousands of postings) is moved alone and first in its batch, not in a step sized
// for the jobs before it: behind them it carried a batch half a second past its hold. A kill at
// any moment loses at most the batch in hand, and every job stays whole in one place.
class ArchiveRun {
public:
    // A batch is sized by its work: kBatchMs of the run thread's processor time. On a machine
    // busy with other processes the same work takes longer on the clock, but cut by the clock it
    // was cut into more batches than it needs, each paying a commit and a page cache dropped for
    // the stations' postings. The run's last batch may work a third longer to end the run
    // (takesNextJob).
    static constexpr int kBatchMs = 600;
    // A station's posting waits for the batch in hand and its commit: within a second, with room
    // for its own posting on a loaded machine. A batch stops before its time on the clock and
    // its commit, at the pace of the run's last commit, would pass this.
    static constexpr int kHoldMs = 800;
    // The window's pause between two batches; what lets the stations in is letWaitersIn.
    static constexpr int kPauseMs = lockretry::kRunPauseMs;
    // The longest a run waits for a station that shows a wait and does not take the lock (one
    // stopped, or waiting for another's lock).
    static constexpr int kLetInMs = 200;
    // The least work a commit's pace is taken over.
    static constexpr int kLeastPacedWorkMs = 50;
    // The run's page cache: a batch's changed pages fit in it.
    static constexpr int kCacheKiB = 32 * 1024;

    // The archive tables have their later columns (addLaterColumns) already. `clock`, when
    // given, outlives the run.
    ArchiveRun(const QString& databaseFile, QStringList jobs, RunClock* clock = nullptr);
    ~ArchiveRun();
    ArchiveRun(const ArchiveRun&) = delete;
    ArchiveRun& operator=(const ArchiveRun&) = delete;

    // Lets the waiting stations in, then moves the next jobs, about `budgetMs` of work (one job at
    // least, 0: one job) in one transaction and commits them; the run's last jobs too when they
    // fit in a third more. A job the database refuses is left as it was, the jobs before it in
    // the batch are committed, and the run ends with the reason (failure()). A batch that cannot
    // be committed leaves nothing behind and is tried again at the next call, twice at most when
    // another station held the database. `afterJob` runs after each job moved (a step's jobs in
    // turn once the step has moved them), before the commit (tests stop a process there). Once
    // `stop` holds true, the batch takes no step after the one in hand and commits the jobs it
    // moved. Returns the jobs moved and committed.
    int runBatch(int budgetMs = kBatchMs, const std::function<void(const QString&)>& afterJob = {},
                 const std::atomic<bool>* stop = nullptr);

    // Whether a batch that has spent `spent` and moved `moved` jobs takes the next one: never
    // when one job more at its pace would pass its hold, its commit included; while its work is
    // within its budget; past it,
    // when the `left` jobs of the run fit, at the batch's pace, in a third more of its work and
    // in what is left of its hold: a few jobs more in this batch cost the run less than a commit
    // and a pause of their own.
    static bool takesNextJob(const Spent& spent, const BatchBudget& budget, qsizetype moved,
                             qsizetype left);
    // Whether a batch that has spent `spent` moving `rowsMoved` rows takes a large job of `rows`
    // rows next, alone: when its rows, at the batch's pace a row, fit in what is left of its hold.
    // A batch's pace a row is its small jobs', dearer than a large job's, so the guess errs long.
    static bool largeJobFits(const Spent& spent, const BatchBudget& budget, qint64 rowsMoved,
                             qint64 rows);
    // How many jobs the batch's next step takes, once takesNextJob lets it take one: the first
    // step one job, each next as many as the batch has moved and one more until it has measured
    // any work, then as many as take half of what is left of its work and of its hold (its commit
    // included) at its pace; the run's rest in its third more of work.
    static qsizetype stepJobs(const Spent& spent, const BatchBudget& budget, qsizetype moved,
                              qsizetype left);

    int done() const { return int(next_); }
    int total() const { return int(jobs_.size()); }
    bool finished() const { return next_ >= jobs_.size() || !failure_.isEmpty(); }
    // Why the run ended early (errorText), empty while it goes on or when it ended well.
    const QString& failure() const { return failure_; }
    // The jobs moved so far, in the order they were moved (a large job may go before its turn).
    QStringList moved() const { return jobs_.mid(0, next_); }

    // A job is large when it holds more rows than this many of the run's average jobs: it is
    // moved first in a batch, never behind others, so that it cannot carry a batch past its hold.
    static constexpr int kLargeJobTimes = 8;

private:
    // `jobs`: one job's number, or with `set` the JSON array of a step's numbers.
    bool moveInSavepoint(const QString& jobs, bool set, DbError& error);
    void letWaitersIn();
    // Moves the batch's jobs within `budget` in the open transaction; a job refused ends the run.
    // Returns what the batch spent.
    Spent moveBatch(const BatchBudget& budget, const std::function<void(const QString&)>& afterJob,
                    const std::atomic<bool>* stop);
    Spent since(const Spent& start) const;
    // Each job's rows, read once; none large when they could not be read.
    void countRows();
    qint64 rowsOf(qsizetype job) const;
    bool isLarge(qsizetype job) const;
    // The jobs moved since `first` as the batch's pace counts them: a large job as the average
    // jobs its rows make, so that the jobs after it are not taken for as dear.
    qsizetype jobsPaced(qsizetype first) const;
    // A large job within the jobs the batch is likely to take goes first: at the start of a batch
    // it has the whole hold before it.
    void bringLargeJobForward();
    // How many of the `count` jobs from the next may go in one step: a large job only alone and
    // first, the jobs before it without it. 0 when the next job is large and does not fit.
    qsizetype stepWithoutLargeJob(qsizetype count, qsizetype first, const Spent& spent,
                                  const BatchBudget& budget) const;

    RunClock* clock_;
    std::unique_ptr<Database> db_;
    lockretry::Waiters waiters_;
    QStringList jobs_;
    QHash<QString, qint64> rowsOfJob_;  // each job's rows in JOB; empty when unread
    double meanRows_ = 0;
    qsizetype lastBatchJobs_ = 0;
    qsizetype next_ = 0;
    int busyBatches_ = 0;  // batches in a row another station kept from their commit
    // Of the run's last commit; until the first is timed, a busy machine's, where a commit took
    // two thirds of its batch's work to as long again.
    double commitPerWorkMs_ = 1;
    qint64 lastCommitMs_ = 0;  // none yet before the first
    QString failure_;
};

// "During archive of job <job> the following error was found:  <number>-<description>"
QString errorText(const QString& job, const DbError& error);

// The number of the error of a copy that did not take every row it should have.
constexpr int kRowsNotCopied = 3001;

}  // namespace archive
