// The toolbar actions of the order-entry window and the save of the job shown.
#include "common/clock.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/station_control.h"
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
        close();
}

JobEntry OEInput::shownEntry() const {
    JobEntry e;
    e.job = txtJobNo->text();
    e.startDate = asDate.at(0)->text();
    e.pressDate = asDate.at(1)->text();
    e.dueDate = asDate.at(2)->text();
    e.proofDate = asDate.at(3)->text();
    e.bindDate = asDate.at(4)->text();
    e.dueTime = txtTime->text();
    e.acctNo = txtAcctNo->text();
    e.acctName = txtAcctName->text();
    e.phone = txtPhone->text();
    e.prodCode = txtProdCodeID->text();
    e.quote = txtQuote->text();
    e.estHrs = txtEstHrs->text();
    e.qty = txtQty->text();
    e.cost = txtCost->text();
    e.csrCode = txtCSRID->text();
    e.stockId = txtStockID->text();
    e.description = jobentry::descriptionStored(txtJobDesc->toPlainText());
    return e;
}

// Takes the next number first: nothing changes on screen when none can be had.
bool OEInput::NewScreen() {
    const jobnumbers::Taken taken = jobnumbers::takeNext(databaseFile());
    if (!taken.ok()) {
        MessageBox::show(this, taken.failure, {}, QMessageBox::Warning);
        return false;
    }
    const QString today = jobentry::stampText(Clock::now().date());
    for (int index : {0, 3, 1, 4, 2}) asDate[index]->setText(today);
    jobPair->setListText(taken.number);
    txtJobNo->setText(taken.number);
    EraseScreen();
    loadedRow_.reset();
    return true;
}

void OEInput::newJob() {
    if (!NewScreen()) return;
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
    station::RefreshJobs();
}

// Checks every value, writes the row in one statement, and only then says "Saved". The window
// then shows what was stored.
bool OEInput::Saveit() {
    const JobEntry shown = shownEntry();
    jobentry::Checked checked = jobentry::check(shown);
    if (checked.record && loadedRow_)
        jobentry::keepUnchanged(*checked.record, *loadedRow_, shownOfRow_, shown);
    if (!checked.record) {
        Delta();
        MessageBox::show(this, checked.refusal, {}, QMessageBox::Warning);
        return false;
    }
    if (const DbError error = joblog::saveJob(databaseFile(), *checked.record); error.isError()) {
        Delta();
        MessageBox::show(this, QStringLiteral("The job was not saved: %1").arg(plainWords(error)),
                         {}, QMessageBox::Warning);
        return false;
    }
    gRet = true;
    CheckSaved();
    txtJobNo->setText(checked.record->Job);
    PopJob();
    PopCode();
    PopCSR();
    PopStock();
    takeSnapshot();  // the boxes now show the stored row: "Saved" until one of them changes
    return true;
}

void OEInput::printJob() {
    if (txtJobNo->text().isEmpty()) {
        tell(this, QStringLiteral("Please click edit and select from Job No. Drop Down List to "
                                  "Print Pick Slip/Work Order!"));
        return;
    }
    takeUpTypedCodes();
    workorder::printWorkOrder(this, workOrderFields());
}

// The page shows exactly what the window shows, saved or not.
workorder::WorkOrderFields OEInput::workOrderFields() const {
    workorder::WorkOrderFields f;
    f.txtJobNo = txtJobNo->text();
    f.txtQuote = txtQuote->text();
    for (int i = 0; i < 5; ++i) f.asDate[i] = asDate.at(i)->text();
    f.txtAcctName = txtAcctName->text();
    f.txtTime = txtTime->text();
    f.txtPhone = txtPhone->text();
    f.txtStockID = txtStockID->text();
    f.cboStockID = cboStockID->currentText();
    f.txtStock = txtStock->text();
    f.txtProdCode = txtProdCode->text();
    f.txtCost = txtCost->text();
    f.txtCSR = txtCSR->text();
    f.txtJobDesc = jobentry::descriptionStored(txtJobDesc->toPlainText());
    f.txtQty = txtQty->text();
    return f;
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
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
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
    station::RefreshJobs();
    if (!NewScreen()) {  // the deleted job is not left on screen as if it still existed
        jobPair->setListText({});
        txtJobNo->clear();
        EraseScreen();
    }
    jobPair->refill(joblog::jobNumbers(databaseFile()));  // the deleted job is no choice
    Delta();
    cboJobNo->setEnabled(true);
}
