#pragma once
// A report printed from its window in steps: the progress shows and is painted as soon as the
// report is asked for, its data is read in steps of its own and each page drawn in a step, so
// that the window repaints and takes Cancel (and its close) between two steps.

#include <QList>
#include <QPointer>
#include <QProgressDialog>
#include <functional>
#include <memory>
#include <optional>

#include "common/paged_report.h"
#include "common/stepped_run.h"

class PrintTarget;

class PrintRun {
public:
    // What a step reading the report's data gives.
    enum class Read {
        Next,     // its part is read: on to the next step
        Again,    // more to read: the same step again
        Nothing,  // nothing to print (the user told why, where there is something to say)
    };
    struct Report {
        // The steps that read the report's data, in order.
        QList<std::function<Read()>> reading;
        // The pages, once the data is read; none drawn when the report has none.
        std::function<PagedReport()> pages;
        // After the last page, once the outcome is told.
        std::function<void()> printed;
        // The printer the print's own dialog chose, for this print alone; none: the run's.
        std::shared_ptr<PrintTarget> printer;
    };

    // How long a step reading a report's data reads: the window answers between two.
    static constexpr int kReadPartMs = 50;

    // The timer, a child of `window`, is named "tmrPrint"; the progress box "prgPrint".
    explicit PrintRun(QWidget* window);
    void start(Report report);
    bool running() const { return run_.running(); }
    // Stops after the step in hand, the pages so far a whole document (Cancel, a window closing).
    void cancel();
    // The next step: the slot of the timer, which tests call instead of waiting.
    void tick() { run_.tick(); }
    // Runs `box` (a message for the user) once the step in hand has returned, while the window
    // is there: a step never runs a box's event loop.
    void afterStep(std::function<void()> box);
    // Runs `next` once the run has ended and its last step returned (a print that asks for a
    // printer and starts a run of its own), while the window is there.
    void afterRun(std::function<void()> next);

private:
    bool step();
    bool printStep();
    void ended(SteppedRun::Ending ending);

    QPointer<QWidget> window_;
    QProgressDialog* progress_;
    SteppedRun run_;
    Report report_;
    qsizetype read_ = 0;
    std::optional<PagedReport> pages_;
    std::function<void()> afterRun_;
};
