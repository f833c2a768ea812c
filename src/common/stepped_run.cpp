#include "common/stepped_run.h"

#include <QEvent>
#include <QPointer>
#include <utility>

namespace {

// Starts the timer once the sign has been painted; when nothing paints it (a platform that never
// paints a window), after a while far longer than a loaded machine takes to paint.
class PaintWatch : public QObject {
public:
    static constexpr int kLongestWaitMs = 2000;

    PaintWatch(QObject* sign, QTimer* timer) : QObject(timer), timer_(timer) {
        sign->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { begin(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The timer fires after the paint has reached the screen: the window's flush follows
        // its paint events in the same pass.
        if (event->type() == QEvent::Paint) begin();
        return false;
    }

private:
    void begin() {
        timer_->start();
        deleteLater();
    }

    QTimer* timer_;
};

}  // namespace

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

void SteppedRun::startAfterPainted(QObject* sign) {
    running_ = true;
    delete paintWatch_;
    paintWatch_ = new PaintWatch(sign, timer_);
}

void SteppedRun::cancel() {
    if (running_) finish(Ending::Cancelled);
}

void SteppedRun::afterStep(std::function<void()> box) {
    boxes_.push_back(std::move(box));
}

void SteppedRun::tick() {
    if (!running_) return;
    delete paintWatch_;  // a test's tick, before the sign was painted
    // The timer goes with the window: when a step's message let the window be closed and
    // deleted, this run went with it.
    const QPointer<QTimer> alive(timer_);
    const bool more = step_();
    for (const auto& box : std::exchange(boxes_, {})) {
        if (!alive || !running_) return;  // or the close cancelled the run
        box();
    }
    if (!alive || !running_) return;
    if (more)
        timer_->start();
    else
        finish(Ending::Done);
}

void SteppedRun::finish(Ending ending) {
    running_ = false;
    boxes_.clear();
    delete paintWatch_;
    timer_->stop();
    ended_(ending);
}

FillAfterPaint::FillAfterPaint(QObject* window, const QString& timerName,
                               std::function<void()> fill)
    : run_(
          window, timerName, 0, [] { return false; },
          [fill = std::move(fill)](SteppedRun::Ending) { fill(); }) {
    run_.startAfterPainted(window);
}
