#pragma once
// Long work a window runs in short steps (an archive run, an import, a report's pages): a timer
// owned by the window drives each step, so that between two steps the window repaints, shows
// its progress and takes its Cancel and its close, and no event loop ever runs inside a step.

#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class SteppedRun {
public:
    enum class Ending { Done, Cancelled };
    // Does one step; true while work remains.
    using Step = std::function<bool()>;
    // Runs once, when the last step is done or the run is cancelled.
    using Ended = std::function<void(Ending)>;

    // The run lives as long as its window, which owns it; the timer is a child of `owner` named
    // `timerName`, so that it goes with its window; `pauseMs` is the time between two steps (the
    // database's time for the stations).
    SteppedRun(QObject* owner, const QString& timerName, int pauseMs, Step step, Ended ended);
    SteppedRun(const SteppedRun&) = delete;
    SteppedRun& operator=(const SteppedRun&) = delete;

    // The first step at once (small work is done before the caller goes on), the rest on the
    // timer.
    void start();
    // Every step on the timer, the first once `sign` has been painted (or, on a platform that
    // never paints it, after two seconds): on X11 a window just shown is painted only once the
    // server has answered, after a timer of no time.
    void startAfterPainted(QObject* sign);
    // No step after the one in hand (none is: steps run no event loop); `ended` runs now.
    void cancel();
    bool running() const { return running_; }
    // Runs `box` (a message a step has for the user) once the step in hand has returned, before
    // the next step or the run's end: a step never runs a box's event loop, and no step runs
    // while the box is open. A box that cancels the run or closes its window is the last shown.
    void afterStep(std::function<void()> box);
    // The next step: the timer's slot, which tests call instead of waiting.
    void tick();

private:
    void finish(Ending ending);

    QTimer* timer_;
    QPointer<QObject> paintWatch_;
    Step step_;
    Ended ended_;
    std::vector<std::function<void()>> boxes_;  // what the step in hand asked to show
    bool running_ = false;
};

// A window's lists read once the window has been painted empty: a long read never keeps a window
// just opened off the screen. The reading may show its own messages.
class FillAfterPaint {
public:
    FillAfterPaint(QObject* window, const QString& timerName, std::function<void()> fill);
    // Reads the lists now unless they were read: the timer's slot, which tests call.
    void tick() { run_.tick(); }

private:
    SteppedRun run_;
};
