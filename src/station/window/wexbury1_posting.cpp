// The posting check and the recording of a posting.

#include <QApplication>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/posting/posting_rules.h"
#include "station/window/wexbury1.h"

namespace {

constexpr int kMissingPartBeeps = 100;
constexpr int kRefusalBeeps = 3;

void beep(int times) {
    for (int i = 0; i < times; ++i) ui::beep();
}

}  // namespace

void Wexbury1::Halven() {
    const QString picked = cboJobs->currentText();
    if (picked.isEmpty()) return;
    if (picked.size() == 5 || picked.size() == 2) {
        txtEmpC->setText(picked);
        int enter = 13;
        txtEmpC_KeyPress(enter);
        cboJobs->setEditText(QString());
        return;
    }
    postJob(picked);
}

posting::Display Wexbury1::shownForPosting(const QString& job) const {
    return {job,
            txtDept->text(),
            txtOper->text(),
            cboOperNum->currentText(),
            txtEmpl->text(),
            txtEmplCode->text(),
            gShiftFlag};
}

void Wexbury1::postJob(const QString& scanned) {
    const LockWaitBudget oneScan;  // the plant's checks and the posting wait together
    const posting::PlantChecks plant{
        [this](const QString& job) { return isOpenJob(job) && isStillOpen(job); },
        [this](const QString& code) { return operationExists(code); }, gCC};
    const posting::Decision decision = posting::decide(shownForPosting(scanned), plant);
    using Kind = posting::Decision::Kind;
    if (decision.kind == Kind::MissingPart) {
        warnMissingPart(decision.warning);
        return;
    }
    if (decision.kind == Kind::NotActive) {
        refuseInactiveJob(decision.warning);
        return;
    }
    txtEmpl->setText(PostingLine::nameField(txtEmpl->text()));
    gShiftFlag = false;
    if (decision.kind == Kind::Placeholder) return;
    if (decision.kind == Kind::UnknownOperation) {
        refuseUnknownOperation(decision.warning);
        return;
    }

    PostingLine::Parts parts = decision.parts;
    const QDateTime at = Clock::now();  // one reading: the line, the rows and the monthly file
    parts.time = at.time();
    if (!recordPosting(PostingLine::build(parts), at)) return;
    if (decision.endsShift)
        for (QLineEdit* box : {txtDept, txtOper, txtEmpl, txtEmplCode}) box->clear();
    cboJobs->setEditText(QString());
    ProgramState& state = programState();
    state.gWarnFlag = 0;
    txtEmpC->setFocus();
    Timer1->setEnabled(true);
    showStationTitle();
    state.gWarnCount = 0;
    returnToDefaults();
}

// The newest refusal is the one shown: a warning still scrolling stops.
void Wexbury1::warnMissingPart(const QString& warning) {
    ProgramState& state = programState();
    state.gWarnFlag = 0;
    state.gWarnCount = 0;
    Label9->setText(warning);
    beep(kMissingPartBeeps);
}

bool Wexbury1::isOpenJob(const QString& job) const {
    return cboJobs->findText(job, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

// The picker holds the open jobs of its last refresh; the database says whether the job is open
// now. When it cannot say, the posting goes on and meets the database's refusal there.
bool Wexbury1::isStillOpen(const QString& job) const {
    const LockWaitBudget check(lookupWaitMs());  // the posting is not noted yet: no long wait
    return posting::jobIsOpen(databaseFileIn(programState().DataPath), job).value_or(true);
}

// The plant's operations, as the operation scan reads them: when the database cannot say, the
// operations read with the pickers do; when neither can, the scan's own check stands.
bool Wexbury1::operationExists(const QString& code) const {
    const LockWaitBudget check(std::min(posting::kPlantCheckWaitMs, lookupWaitMs()));
    Database db = Database::open(programState().DatabasePath);
    auto found = db.isOpen() ? lookups::operationByCode(db, code)
                             : Found<lookups::DepartmentOperations>::failure();
    if (found.failed() && shopCodes_) found = lookups::operationByCode(*shopCodes_, code);
    return found.failed() || (found.found() && found->description.has_value());
}

// No operation name stays on the display for a code the plant does not hold: the next job scan
// asks for the operation.
void Wexbury1::refuseUnknownOperation(const QString& warning) {
    txtOper->clear();
    cboOperNum->clearEditText();
    scrollWarning(warning);
}

void Wexbury1::refuseInactiveJob(const QString& warning) {
    cboJobs->setEditText(QString());
    scrollWarning(warning);
}

// A refusal the user must notice: three beeps and a red warning scrolling through the title.
// A code pasted or scanned with control characters is shown without them: a label ends its
// text at the first NUL.
void Wexbury1::scrollWarning(const QString& warning) {
    programState().gWarnFlag = -1;
    beep(kRefusalBeeps);
    const QString shown = text::fromBox(warning);
    showTitle(shown, Qt::red);
    txtWarn->setText(shown);
}

// The posting `line` is recorded whole or not at all; a refusal tells the employee so that
// the job is scanned again rather than taken as posted.
bool Wexbury1::recordPosting(const QString& line, const QDateTime& at) {
    ProgramState& state = programState();
    state.DatabasePath = databaseFileIn(state.DataPath);
    const posting::Result result = posting::postOrKeep(
        {line, at, txtEmplCode->text(), state.DatabasePath, state.DataPath, state.LocalDataPath});
    if (result.kept) {
        eventlog::record((result.databaseBusy ? QStringLiteral("Database busy: ")
                                              : QStringLiteral("Not yet saved: ")) +
                         QStringLiteral("posting kept in Pending.Dat: ") + line);
        ui::beep();
        keptPostings_ = result.pendingCount;
        if (!result.behindKept) {  // what keeps them waiting is known since the last tick
            keptWhileBusy_ = result.databaseBusy;
            databaseBusy_ = result.databaseBusy;
        }
        reloadOpenPostings();
        return true;
    }
    if (result.ok()) {
        keptPostings_ = 0;
        databaseBusy_ = false;
        showOpenPostings(result.openPostings);
        return true;
    }
    if (result.failure == posting::Failure::JobNotOpen) {
        refuseInactiveJob(PostingLine::jobOf(txtHold->text()));
        return false;
    }
    beep(kRefusalBeeps);
    const QString refusal = posting::failureMessage(result, txtEmpl->text());
    eventlog::record(QStringLiteral("Posting refused: ") + refusal);
    MessageBox::show(this, refusal, QStringLiteral("Warning"), QMessageBox::Warning);
    txtEmpC->setFocus();
    return false;
}

void Wexbury1::recordKeptPostings(int lockWaitMs) {
    const ProgramState& state = programState();
    const LockWaitBudget wait(lockWaitMs);
    const posting::Replay replay = posting::replayPending(
        {{}, {}, {}, databaseFileIn(state.DataPath), state.DataPath, state.LocalDataPath});
    if (replay.recorded > 0) showOpenPostings(replay.openPostings);
    const int before = keptPostings_;
    keptPostings_ = int(replay.waiting.size());
    const bool busy =
        replay.failure.failure == posting::Failure::Database && isBusy(replay.failure.dbError);
    const QString reason = posting::waitingReason(replay.failure);
    const bool changed = keptPostings_ != before || busy != keptWhileBusy_ ||
                         reason != keptReason_ || replay.setAside > 0;
    keptWhileBusy_ = busy;
    keptReason_ = reason;
    databaseBusy_ = busy;
    if (changed && state.gWarnFlag != -1) showStationTitle();
}

// The station knows the database is busy when its last step had to keep a posting or found the
// database held: the lists read at the last refresh then answer badge and operation scans at
// once, and only a posting waits for the database.
int Wexbury1::lookupWaitMs() const {
    return databaseBusy_ ? 0 : Database::busyTimeoutMs();
}

void Wexbury1::noteLookup(const DbError& error) {
    databaseBusy_ = isBusy(error);
}

// The title says, as long as postings wait, that they are kept and will be saved, and, as long
// as kept postings had to be set aside, that someone must enter them by hand.
void Wexbury1::showStationTitle() {
    if (keptPostings_ > 0) {
        showPostingsKept(keptPostings_);
    } else if (const qsizetype refused =
                   PendingPostingsFile(programState().LocalDataPath).refusedCount()) {
        showPostingsRefused(refused);
    } else {
        showTitle(QString::fromLatin1(kStationTitle), Qt::white);
    }
}

void Wexbury1::showPostingsRefused(qsizetype count) {
    showTitle(count == 1 ? QStringLiteral("1 posting could not be saved: see %1")
                               .arg(QLatin1String(pending::kRefusedFileName))
                         : QStringLiteral("%1 postings could not be saved: see %2")
                               .arg(count)
                               .arg(QLatin1String(pending::kRefusedFileName)),
              Qt::red);
}

// "Busy" only while the database is: postings kept behind one the files would not take wait for
// another reason.
void Wexbury1::showPostingsKept(int count) {
    if (!keptWhileBusy_ && !keptReason_.isEmpty()) {
        showTitle((count == 1 ? QStringLiteral("1 posting kept, NOT saved: ")
                              : QStringLiteral("%1 postings kept, NOT saved: ").arg(count)) +
                      QString(keptReason_).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                  Qt::red);
        return;
    }
    if (!keptWhileBusy_) {
        showTitle(
            count == 1
                ? QStringLiteral("1 posting kept, not yet saved: tried again soon")
                : QStringLiteral("%1 postings kept, not yet saved: tried again soon").arg(count),
            QColor(255, 200, 0));
        return;
    }
    showTitle(
        count == 1
            ? QStringLiteral("Database busy: 1 posting kept, saved when it is free")
            : QStringLiteral("Database busy: %1 postings kept, saved when it is free").arg(count),
        QColor(255, 200, 0));
}

// Shown while a step waits for another station's lock. Only the sign is painted: letting events
// run here would run the clock tick, a key's scan or anything queued in the middle of a step that
// holds the database connection it waits on.
void Wexbury1::showBusySign(bool waiting) {
    static QString shownBefore;
    static QPalette paletteBefore;
    Wexbury1* station = instance();
    if (!waiting) {
        QApplication::restoreOverrideCursor();
        if (station) {
            station->Label9->setText(shownBefore);
            station->Label9->setPalette(paletteBefore);
        }
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (station) {
        shownBefore = station->Label9->text();
        paletteBefore = station->Label9->palette();
        station->showTitle(QStringLiteral("Database busy: please wait..."), QColor(255, 200, 0));
        station->Label9->repaint();
    }
}

void Wexbury1::returnToDefaults() {
    if (cboDept->currentText().isEmpty()) txtDept->clear();
    if (cboOper->currentText().isEmpty()) txtOper->clear();
    if (cboEmpl->currentText().isEmpty()) txtEmpl->clear();
    if (cboEmplCode->currentText().isEmpty()) txtEmplCode->clear();
    const QString defaultEmployee = cboEmpl->currentText();
    if (defaultEmployee.isEmpty()) {
        txtEmpl->clear();
        txtEmplCode->clear();
        return;
    }
    txtEmpl->setText(defaultEmployee);
    txtEmplCode->setText(defaultEmployeeCode());
    txtDept->setText(cboDept->currentText());
    txtOper->setText(cboOper->currentText());
}

// The code at the position of the chosen entry: two employees may share a name. A typed name
// that is not the chosen entry takes the code of the first entry of that name.
QString Wexbury1::defaultEmployeeCode() const {
    const QString name = cboEmpl->currentText();
    int entry = cboEmpl->currentIndex();
    if (entry < 0 || cboEmpl->itemText(entry) != name)
        entry = cboEmpl->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return entry >= 0 && entry < cboEmplCode->count() ? cboEmplCode->itemText(entry)
                                                      : txtDefaultEmplCode->text();
}

void Wexbury1::showTitle(const QString& caption, const QColor& colour) {
    Label9->setText(caption);
    QPalette title = Label9->palette();
    title.setColor(QPalette::WindowText, colour);
    Label9->setPalette(title);
}
