#pragma once
// A report printed from its window a page at a time: the progress shows as soon as the report
// is asked for, its data is read in the first step and each page drawn in a step of its own,
// so that the window repaints and takes Cancel (and its close) between pages.

#include <QPointer>
#include <QProgressDialog>
#include <functional>
#include <optional>

#include "common/stepped_run.h"

class PrintRun {
public:
    struct Report {
        // Reads the report's data: its number of pages, or none when there is nothing to print
        // (having said why, where there is something to say).
        std::function<std::optional<qsizetype>()> prepare;
        // Draws the next page; false once the last is done and the document ended.
        std::function<bool()> printNext;
        // Ends the document on the last page drawn.
        std::function<void()> stop;
    };

    // The timer, a child of `window`, is named "tmrPrint".
    explicit PrintRun(QWidget* window);
    void start(Report report);
    bool running() const { return run_.running(); }
    // Stops after the page in hand, the pages so far a whole document (Cancel, a window closing).
    void cancel();
    // The next step: the slot of the timer, which tests call instead of waiting.
    void tick() { run_.tick(); }

private:
    bool step();
    void ended(SteppedRun::Ending ending);

    QPointer<QWidget> window_;
    QProgressDialog* progress_;
    SteppedRun run_;
    Report report_;
    bool prepared_ = false;
};
