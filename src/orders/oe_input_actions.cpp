// The toolbar actions of the order-entry window and the save of the job shown.
#include <QCloseEvent>

#include "common/clock.h"
#include "common/job_status.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/record_form.h"
#include "common/station_control.h"
#include "common/window_parts.h"
#include "orders/job_log.h"
#include "orders/job_numbers.h"
#include "orders/oe_input.h"
#include "orders/work_order_print.h"

namespace {

QString databaseFile() {
    return programState().DatabasePath;
}

void tell(QWidget* window, const QString& message) {
    MessageBox::show(window, message);
}

}  // namespace

void OEInput::Toolbar1_ButtonClick(const QString& key) {
    // A job number typed and not yet taken up is shown first, and the click ends there: the job
    // it would act on is one the window did not show before it. New and Quit act on no job.
    const QString shown = loadedRow_ ? loadedRow_->Job : QString();
    jobPair->takeUpTyped();
    if ((loadedRow_ ? loadedRow_->Job : QString()) != shown && key != QLatin1String("New") &&
        key != QLatin1String("Undo"))
        return;
    if (key == QLatin1String("New"))
        newJob();
    else if (key == QLatin1String("Cut"))
        editJob();
    else if (key == QLatin1String("Save"))
        saveJob();
    else if (key == QLatin1String("Print"))
        printJob();
    else if (key == QLatin1String("Delete"))
        deleteJob();
    else if (key == QLatin1String("Undo"))
        close();  // which asks before unsaved edits go
}

// Every way out (Quit, Esc, the close box, Alt+F4) asks before unsaved edits go; a new job
// dropped gives its number back.
void OEInput::closeEvent(QCloseEvent* event) {
    if (!mayDropEdits()) return event->ignore();
    giveBackUnsavedNumber();
    QWidget::closeEvent(event);
}

void OEInput::giveBackUnsavedNumber() {
    if (unsavedNumber_) jobnumbers::giveBack(databaseFile(), *unsavedNumber_);
    unsavedNumber_.reset();
}

// Edits not yet saved are dropped only when the user says so.
bool OEInput::mayDropEdits() {
    if (session_.gRet || txtJobNo->text().isEmpty() ||
        jobentry::storesAlike(shownEntry(), saveBase_))
        return true;
    return mayDropChanges(this, QStringLiteral("job %1").arg(txtJobNo->text()));
}

JobEntry OEInput::shownEntry() const {
    JobEntry e;
    e.job = txtJobNo->text();
    for (int i = 0; i < JobEntry::kDates; ++i) e.date(i) = asDate.at(i)->text();
    e.dueTime = txtTime->text();
    e.acctNo = txtAcctNo->text();
    e.acctName = txtAcctName->text();
    e.phone = txtPhone->text();
    e.prodCode = txtProdCodeID->text();
    e.prodName = txtProdCode->text();
    e.quote = txtQuote->text();
    e.estHrs = txtEstHrs->text();
    e.qty = txtQty->text();
    e.cost = txtCost->text();
    e.csrCode = txtCSRID->text();
    e.csrName = txtCSR->text();
    e.stockId = txtStockID->text();
    e.stockName = txtStock->text();
    e.description = jobentry::descriptionStored(txtJobDesc->toPlainText());
    return e;
}

// Takes the next number first: nothing changes on screen when none can be had.
bool OEInput::NewScreen() {
    giveBackUnsavedNumber();
    const jobnumbers::Taken taken = jobnumbers::takeNext(databaseFile());
    if (!taken.ok()) {
        MessageBox::show(this, taken.failure, {}, QMessageBox::Warning);
        return false;
    }
    unsavedNumber_ = taken;
    const QString today = jobentry::stampText(Clock::now().date());
    for (int index : {0, 3, 1, 4, 2}) asDate[index]->setText(today);
    jobPair->setListText(taken.number);
    txtJobNo->setText(taken.number);
    EraseScreen();
    loadedRow_.reset();
    saveBase_ = shownEntry();  // a new job's edits are what differs from this
    return true;
}

void OEInput::newJob() {
    if (!mayDropEdits() || !NewScreen()) return;
    cboJobNo->setEnabled(false);
    EnableScreen();
    Delta();
    asDate[0]->setFocus(Qt::OtherFocusReason);  // the new job is filled in from its start date
}

void OEInput::editJob() {
    if (txtJobNo->text().isEmpty()) {
        Delta();
        tell(this, QStringLiteral("Select a Job to Edit First"));
        return;
    }
    cboJobNo->setEnabled(true);
    EnableScreen();
    Delta();
}

void OEInput::saveJob() {
    if (!jobentry::isFilledOut(shownEntry())) {
        Delta();
        tell(this, QStringLiteral("Be Certain you have Job Filled Out Completely before Saving"));
        return;
    }
    if (!Saveit()) return;
    cboJobNo->setEnabled(true);
    station::windowAt(this, station::WindowMoment::JobsChanged);
}

// Checks every value, then adds the new job or writes the columns the user changed, and only
// then says "Saved". The window then shows what is stored.
bool OEInput::Saveit() {
    const JobEntry shown = shownEntry();
    const bool shownJob = loadedRow_ && jobnumbers::padded(shown.job.trimmed()) == loadedRow_->Job;
    jobentry::Checked checked = jobentry::check(shown, shownJob ? &saveBase_ : nullptr);
    if (!checked.record) {
        Delta();
        MessageBox::show(this, checked.refusal, {}, QMessageBox::Warning);
        return false;
    }
    if (shownJob) {
        jobentry::keepUnchanged(*checked.record, *loadedRow_, saveBase_, shown);
        if (!saveChanges(*checked.record)) return false;
    } else if (!addJob(*checked.record)) {
        return false;
    }
    unsavedNumber_.reset();
    txtJobNo->setText(checked.record->Job);
    showStoredJob(shownJob ? JobList::Kept : JobList::Read);
    parts::announce(lblSaved, lblSaved->text());  // only the line says so, no box
    return true;
}

bool OEInput::addJob(const JobRecord& job) {
    const joblog::Added added = joblog::addJob(databaseFile(), job);
    if (added.ok()) return true;
    Delta();
    // A number from the counter cannot be retyped: the job takes the next free one instead.
    if (added.held && !txtJobNo->isEnabled()) {
        takeNextNumberFor(job.Job);
        return false;
    }
    MessageBox::show(this,
                     added.held
                         ? QStringLiteral("Job %1 is already on file, or its activity or "
                                          "archive is: choose it from the Job No list, "
                                          "or type another number.")
                               .arg(job.Job)
                         : QStringLiteral("The job was not saved: %1").arg(plainWords(added.error)),
                     {}, QMessageBox::Warning);
    return false;
}

// Another station saved a job under `taken` since this one was given it: the next free number
// is shown in its place, everything typed kept, for the user to save again.
void OEInput::takeNextNumberFor(const QString& taken) {
    const jobnumbers::Taken next = jobnumbers::takeNext(databaseFile());
    if (!next.ok()) {
        MessageBox::show(this, next.failure, {}, QMessageBox::Warning);
        return;
    }
    unsavedNumber_ = next;
    jobPair->setListText(next.number);
    txtJobNo->setText(next.number);
    saveBase_.job = next.number;
    tell(this, QStringLiteral("Job %1 was saved at another station meanwhile. This job now has "
                              "the next free number, %2: Save again to store it.")
                   .arg(taken, next.number));
}

// A closed job is opened again only when the user says so.
bool OEInput::saveChanges(JobRecord wanted) {
    const JobRecord& stored = *loadedRow_;
    const bool closed = jobstatus::isNotOpenValue(stored.Status);
    if (closed && joblog::differs(stored, wanted)) {
        if (MessageBox::show(this,
                             QStringLiteral("Job %1 is closed. Saving your changes opens it "
                                            "again.\n\nSave and open the job again?")
                                 .arg(stored.Job),
                             {}, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes) {
            Delta();
            return false;
        }
        wanted.Status = jobstatus::kOpen;
    }
    const RowEdit::Outcome outcome = joblog::saveChanges(databaseFile(), stored, wanted);
    if (outcome.ok()) return true;
    Delta();
    switch (outcome.status) {
        case RowEdit::Status::Gone:
            tell(this, QStringLiteral("Job %1 is no longer on file: it was deleted or archived "
                                      "at another station. Nothing was saved.")
                           .arg(stored.Job));
            break;
        case RowEdit::Status::ChangedElsewhere:
            tell(this,
                 QStringLiteral("Job %1 was changed at another station since you chose "
                                "it:\n%2\n\nNothing was saved. The window now shows the "
                                "job as it is: make your changes again.")
                     .arg(stored.Job, jobentry::changedElsewhere(outcome.conflicts).join(u'\n')));
            showStoredJob(JobList::Kept);
            break;
        default:
            MessageBox::show(
                this, QStringLiteral("The job was not saved: %1").arg(plainWords(outcome.error)),
                {}, QMessageBox::Warning);
    }
    return false;
}

// The job as stored now, and "Saved" until a box changes. Its boxes' texts are read again, each
// list told a screen reader once at most.
void OEInput::showStoredJob(JobList jobList) {
    const parts::ListsToldOnce once;
    session_.gRet = true;
    CheckSaved();
    PopJob(jobList);
    PopCode();
    PopCSR();
    PopStock();
    takeSnapshot();
}

void OEInput::printJob() {
    if (txtJobNo->text().isEmpty()) {
        tell(this, QStringLiteral("Please click edit and select from Job No. Drop Down List to "
                                  "Print Pick Slip/Work Order!"));
        return;
    }
    takeUpTypedCodes();
    workorder::printWorkOrder(this, shownEntry());  // saved or not
    unsavedNumber_.reset();  // a number on paper is never handed out again
}

void OEInput::deleteJob() {
    const QString job = txtJobNo->text();
    if (job.isEmpty()) {
        Delta();
        tell(this, QStringLiteral("Select a Job before Deleting"));
        return;
    }
    if (MessageBox::show(this,
                         QStringLiteral("Are you absolutely sure you wish to delete this Job?\r\n"),
                         QStringLiteral("Quorvane Job Deletion Program"), QMessageBox::NoIcon,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!isVisible()) return;  // closed while it asked: the answer goes with it
    const joblog::Deleted deleted = joblog::deleteJob(databaseFile(), job);
    if (deleted.error.isError()) {
        MessageBox::show(
            this, QStringLiteral("The job was not deleted: %1").arg(plainWords(deleted.error)), {},
            QMessageBox::Warning);
        return;
    }
    if (deleted.rows == 0)
        tell(this,
             QStringLiteral("Job %1 was never saved, so there was nothing to delete.").arg(job));
    station::windowAt(this, station::WindowMoment::JobsChanged);
    if (!NewScreen()) {  // the deleted job is not left on screen as if it still existed
        jobPair->setListText({});
        txtJobNo->clear();
        EraseScreen();
    }
    jobPair->refill(joblog::jobNumbers(databaseFile()));  // the deleted job is no choice
    Delta();
    cboJobNo->setEnabled(true);
}
