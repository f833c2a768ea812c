// The open-postings list: what LogFile.Dat holds, shown in lstJob, and the ways lines leave it.

#include "common/message_box.h"
#include "common/program_state.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting_line.h"
#include "station/window/wexbury1.h"

using openpostings::isValidRecord;
using openpostings::passesEmployeeTest;

void Wexbury1::showOpenPostings(const QStringList& records) {
    lstJob->clear();
    lstJob->addItems(records);
}

void Wexbury1::reloadOpenPostings() {
    if (const auto records = OpenPostingsFile(programState().LocalDataPath).read())
        showOpenPostings(*records);
}

// The list always shows what the file holds; a rebuild that failed leaves the file whole and
// says so.
bool Wexbury1::rebuildOpenPostings(const std::function<bool(const QString&)>& keep) {
    OpenPostingsFile file(programState().LocalDataPath);
    if (const auto kept = file.RebuildLogFile(keep)) {
        showOpenPostings(*kept);
        return true;
    }
    MessageBox::show(this, QStringLiteral("Error:  %1").arg(file.errorNumber()));
    if (const auto records = file.read()) showOpenPostings(*records);
    return false;
}

// The employee test looks at 13 characters of the display, and so does the display.
void Wexbury1::cutEmployeeDisplay() {
    const auto records = OpenPostingsFile(programState().LocalDataPath).read();
    if (records && !records->isEmpty() && txtEmpl->text().size() > PostingLine::kNameLength)
        txtEmpl->setText(txtEmpl->text().left(PostingLine::kNameLength));
}

void Wexbury1::FindEmplPosting() {
    cutEmployeeDisplay();
    const auto found =
        OpenPostingsFile(programState().LocalDataPath).FindEmplPosting(txtEmpl->text());
    programState().gPostFound = found.value_or(false) ? -1 : 0;
}

// Drops every open posting of the shown employee, and every record that holds no posting.
void Wexbury1::RemovePostings() {
    cutEmployeeDisplay();
    const QString shown = txtEmpl->text();
    rebuildOpenPostings([shown](const QString& record) {
        return isValidRecord(record) && !passesEmployeeTest(record, shown);
    });
    txtEmpC->clear();
    txtEmpC->setFocus();
}

void Wexbury1::JobList() {
    rebuildOpenPostings(isValidRecord);
    txtEmpC->clear();
    txtEmpC->setFocus();
    SetTimer();
}

void Wexbury1::cmdClose_Click() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    if (!txtEmpl->text().startsWith(QLatin1String("xxxxx"))) RemovePostings();
    // Whatever the display showed, the log-off is over: the box is ready for the next scan and
    // the station keeps its clock, its focus and its picker refresh.
    txtEmpC->clear();
    txtEmpC->setFocus();
    SetTimer();
    if (programState().gIndividual != -1) Timer2->setEnabled(true);
}

void Wexbury1::lstJob_DblClick() {
    const QListWidgetItem* selected = lstJob->currentItem();
    askToDeletePosting(selected && selected->isSelected() ? selected->text() : QString());
}

void Wexbury1::askToDeletePosting(const QString& line) {
    const auto answer =
        MessageBox::show(this, QStringLiteral("Are you sure you wish to Delete\r\nThis Posting?"),
                         QStringLiteral("Job Removal"), QMessageBox::Critical,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    const QString job = PostingLine::jobOf(line);
    const QString nameField = PostingLine::nameFieldOf(line);
    txtEmpl->setText(nameField);
    rebuildOpenPostings([job, nameField](const QString& record) {
        return !(PostingLine::jobOf(record) == job && passesEmployeeTest(record, nameField));
    });
    txtEmpC->clear();
    txtEmpC->setFocus();
    JobList();
}
