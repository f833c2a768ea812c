#pragma once
// An archive run whose batches work on a thread of their own, on a connection of their own, so
// that the window running it repaints and takes its Cancel however long a batch and its commit
// take. The pauses between batches are timed on the window's thread, as any window timer: the
// next batch starts on the run's timer, which tests tick by hand (and, on the run's thread, lets
// in every station that shows a wait before it takes the database).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace archive {

class ArchiveWorker {
public:
    struct Settings {
        int batchMs;  // about how long one batch may hold the database (0: one job a batch)
        int pauseMs;  // the stations' time between two batches
        // Tests: runs on the run's thread after each job moved, before its batch's commit.
        std::function<void(const QString& job)> afterJob = {};
    };
    // `progressed` runs on `owner`'s thread after each batch, `ended` once the last job is done
    // or one failed; neither runs after stop(). The pause timer, `timerName`, is a child of
    // `owner`, so that tests find it. The archive tables have their later columns already.
    ArchiveWorker(QObject* owner, const QString& timerName, const QString& databaseFile,
                  QStringList jobs, Settings settings, std::function<void()> progressed,
                  std::function<void()> ended);
    // Stops, and ends the run's thread (the run's connection goes with it).
    ~ArchiveWorker();
    ArchiveWorker(const ArchiveWorker&) = delete;
    ArchiveWorker& operator=(const ArchiveWorker&) = delete;

    // The first batch, at once.
    void start();
    // The next batch: the pause timer's slot.
    void nextBatch();
    // No batch after the one in hand, which takes no step after the one it is moving and commits
    // the jobs it moved: returns once that batch has ended. Every job stays whole in one place.
    void stop();
    // The same in two parts: the request, which returns at once, and the wait.
    void askToStop();
    void waitForBatch();

    int done() const;
    int total() const { return int(jobs_.size()); }
    // Every job moved, or one could not be: the run ends (an empty failure() when it ended well).
    bool finished() const;
    QString failure() const;
    // The jobs moved so far, in the order they were moved.
    QStringList moved() const;

private:
    void work(const QString& databaseFile);
    void batchEnded();

    const QStringList jobs_;
    const Settings settings_;
    const std::function<void()> progressed_;
    const std::function<void()> ended_;
    QPointer<QTimer> pause_;  // on the owner's thread, as the owner's child
    QObject* const owner_;    // outlives the run
    // What a batch's end posted to the owner finds gone once this run has gone.
    const std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a batch asked for, or the end
    std::condition_variable idle_;  // the batch in hand has ended
    bool asked_ = false;            // a batch asked for and not yet ended
    bool quit_ = false;
    std::atomic<bool> stop_ = false;
    QStringList moved_;  // by the batches ended
    bool finished_ = false;
    QString failure_;
    std::thread thread_;
};

}  // namespace archive
