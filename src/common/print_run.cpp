#include "common/print_run.h"

#include <QTimer>
#include <utility>

#include "common/printer.h"
#include "common/printer_ui.h"

PrintRun::PrintRun(QWidget* window)
    : window_(window),
      progress_(new QProgressDialog(QStringLiteral("Printing the report..."),
                                    QStringLiteral("Cancel"), 0, 0, window)),
      run_(
          window, QStringLiteral("tmrPrint"), 0, [this] { return step(); },
          [this](SteppedRun::Ending ending) { ended(ending); }) {
    progress_->setObjectName(QStringLiteral("prgPrint"));
    // Shown and hidden by the run alone: it never runs events itself, being modeless.
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->cancel();  // a new dialog would show itself after its minimum duration
    QObject::connect(progress_, &QProgressDialog::canceled, progress_, [this] { cancel(); });
}

void PrintRun::start(Report report) {
    if (run_.running()) return;
    report_ = std::move(report);
    afterRun_ = {};
    read_ = 0;
    pages_.reset();
    progress_->reset();
    progress_->setRange(0, 0);  // moving to and fro while the data is read
    progress_->show();
    run_.startAfterPainted(progress_);
}

void PrintRun::cancel() {
    run_.cancel();
}

void PrintRun::afterStep(std::function<void()> box) {
    run_.afterStep(std::move(box));
}

void PrintRun::afterRun(std::function<void()> next) {
    afterRun_ = std::move(next);
}

bool PrintRun::step() {
    const Printer::ForOnePrint itsOwn(report_.printer);
    return printStep();
}

bool PrintRun::printStep() {
    if (read_ < report_.reading.size()) {
        const Read read = report_.reading[read_]();
        if (read == Read::Next) ++read_;
        return read != Read::Nothing;
    }
    if (!pages_) {
        pages_.emplace(report_.pages());
        progress_->setRange(0, pages_->pages());
        progress_->setValue(0);
        return pages_->pages() > 0;
    }
    const bool more = pages_->printNext();
    progress_->setValue(pages_->printed());
    return more;
}

void PrintRun::ended(SteppedRun::Ending ending) {
    if (ending == SteppedRun::Ending::Cancelled && pages_) {
        const Printer::ForOnePrint itsOwn(report_.printer);
        pages_->stop();
    }
    // Reset as well as hidden: the dialog's own timer would show it again a few seconds after a
    // value was set.
    progress_->reset();
    progress_->hide();
    const int printed = pages_ ? pages_->printed() : 0;
    const int cancelledAfter = ending == SteppedRun::Ending::Cancelled ? printed : -1;
    // A cancelled report is told, but the window stays as it is.
    std::function<void()> after;
    if (ending == SteppedRun::Ending::Done) after = std::move(report_.printed);
    report_ = {};
    pages_.reset();
    if (auto next = std::exchange(afterRun_, {}))
        QTimer::singleShot(0, window_, [window = window_, next] {
            if (window && window->isVisible()) next();
        });
    if (printed == 0) return;
    // Told once the last step has returned.
    QTimer::singleShot(0, window_, [window = window_, after, cancelledAfter] {
        if (!window || !window->isVisible()) return;
        printing::tellOutcome(window, cancelledAfter);
        if (after) after();
    });
}
