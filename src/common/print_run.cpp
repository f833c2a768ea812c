#include "common/print_run.h"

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
    prepared_ = false;
    progress_->reset();
    progress_->setRange(0, 0);  // moving to and fro while the data is read
    progress_->show();
    run_.startLater();
}

void PrintRun::cancel() {
    run_.cancel();
}

bool PrintRun::step() {
    if (!prepared_) {
        const std::optional<qsizetype> pages = report_.prepare();
        if (!pages || *pages == 0) return false;
        prepared_ = true;
        progress_->setRange(0, int(*pages));
        progress_->setValue(0);
        return true;
    }
    const bool more = report_.printNext();
    progress_->setValue(progress_->value() + 1);
    return more;
}

void PrintRun::ended(SteppedRun::Ending ending) {
    if (ending == SteppedRun::Ending::Cancelled && prepared_) report_.stop();
    progress_->hide();
    const bool printed = prepared_;
    report_ = {};
    prepared_ = false;
    if (printed && window_ && window_->isVisible()) printing::tellOutcome(window_);
}
