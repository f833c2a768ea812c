/*
 * Runs an archive run's batches on a thread of its own while the owner's thread decides when each
 * one starts. nextBatch sets asked_ under the mutex and wakes work(). work() runs one batch,
 * copies the run's moved list, finished flag and failure back under the lock, clears asked_, wakes
 * idle_ and posts batchEnded to the owner. batchEnded reports progress, then either calls ended or
 * starts the single-shot pause timer, whose timeout asks for the next batch. stop_ is atomic
 * because the batch reads it while it runs.
 */
#include "archive/archive_worker.h"

#include "archive/archive_job.h"

namespace archive {

ArchiveWorker::ArchiveWorker(QObject* owner, const QString& timerName, const QString& databaseFile,
                             QStringList jobs, Settings settings, std::function<void()> progressed,
                             std::function<void()> ended)
    : jobs_(std::move(jobs)),
      settings_(std::move(settings)),
      progressed_(std::move(progressed)),
      ended_(std::move(ended)),
      pause_(new QTimer(owner)),
      owner_(owner) {
    pause_->setObjectName(timerName);
    pause_->setSingleShot(true);
    pause_->setInterval(settings_.pauseMs);
    QObject::connect(pause_, &QTimer::timeout, pause_, [this] { nextBatch(); });
    thread_ = std::thread([this, databaseFile] { work(databaseFile); });
}

ArchiveWorker::~ArchiveWorker() {
    // stop_ is set first so that a batch in hand ends after its current step; quit_ is set under
    // the lock so that the wait in work() sees it. alive_ is released only after this body, so a
    // batchEnded already posted then finds it gone.
    stop_ = true;
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    delete pause_;
}

void ArchiveWorker::start() {
    nextBatch();
}

void ArchiveWorker::nextBatch() {
    if (pause_) pause_->stop();  // a test's tick, before the pause is over
    const std::lock_guard lock(mutex_);
    // A request while a batch is asked for or running is dropped, so at most one batch is ever
    // pending.
    if (asked_ || stop_) return;
    asked_ = true;
    wake_.notify_all();
}

void ArchiveWorker::askToStop() {
    stop_ = true;
    if (pause_) pause_->stop();
}

void ArchiveWorker::waitForBatch() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !asked_; });
}

void ArchiveWorker::stop() {
    askToStop();
    waitForBatch();
}

int ArchiveWorker::done() const {
    const std::lock_guard lock(mutex_);
    return int(moved_.size());
}

QStringList ArchiveWorker::moved() const {
    const std::lock_guard lock(mutex_);
    return moved_;
}

bool ArchiveWorker::finished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
}

QString ArchiveWorker::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

// The run's thread: the run, and so its connection, is made, used and closed here only.
void ArchiveWorker::work(const QString& databaseFile) {
    ArchiveRun run(databaseFile, jobs_);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return asked_ || quit_; });
        if (quit_) break;
        // The lock is released for the batch, so done(), moved() and the others never wait on a
        // long commit.
        lock.unlock();
        run.runBatch(settings_.batchMs, settings_.afterJob, &stop_);
        lock.lock();
        moved_ = run.moved();
        finished_ = run.finished();
        failure_ = run.failure();
        asked_ = false;
        idle_.notify_all();
        // Heard on the owner's thread; dropped with the owner, or when this run has gone.
        QMetaObject::invokeMethod(
            owner_,
            [this, alive = std::weak_ptr<bool>(alive_)] {
                if (alive.lock()) batchEnded();
            },
            Qt::QueuedConnection);
    }
    // No waiter on idle_ is left blocked by a request the loop will not serve.
    asked_ = false;
    idle_.notify_all();
}

void ArchiveWorker::batchEnded() {
    if (stop_) return;  // whoever stopped the run tells its end
    progressed_();
    if (finished()) {
        const std::function<void()> ended = ended_;  // it may end this run: nothing of it after
        ended();
        return;
    }
    if (pause_) pause_->start();
}

}  // namespace archive
