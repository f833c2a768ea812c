#include "common/stepped_run.h"

#include <QPointer>

SteppedRun::SteppedRun(QObject* owner, const QString& timerName, int pauseMs, Step step,
                       Ended ended)
    : timer_(new QTimer(owner)), step_(std::move(step)), ended_(std::move(ended)) {
    timer_->setObjectName(timerName);
    timer_->setSingleShot(true);
    timer_->setInterval(pauseMs);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { tick(); });
}

void SteppedRun::start() {
    running_ = true;
    tick();
}

void SteppedRun::startLater() {
    running_ = true;
    timer_->start();
}

void SteppedRun::cancel() {
    if (running_) finish(Ending::Cancelled);
}

void SteppedRun::tick() {
    if (!running_) return;
    // The timer goes with the window: when a step's message let the window be closed and
    // deleted, this run went with it.
    const QPointer<QTimer> alive(timer_);
    const bool more = step_();
    if (!alive || !running_) return;  // or the close cancelled the run
    if (more)
        timer_->start();
    else
        finish(Ending::Done);
}

void SteppedRun::finish(Ending ending) {
    running_ = false;
    timer_->stop();
    ended_(ending);
}
