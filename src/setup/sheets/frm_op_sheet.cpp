/*
 * Runs the department/operation sheet window. load fills the department box, and choosing a
 * department lists its operations. The print button hands the department text and the listed
 * operations to a PrintRun, which prints them through opsheet::sheetReport. A department with no
 * operations shows the kNoOperations placeholder, which sheetReport leaves out of the printed
 * rows. printing_ is cancelled when the window closes.
 */
#include "setup/sheets/frm_op_sheet.h"

#include "common/clock.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "setup/sheets/op_sheet.h"

using parts::twips;

frmOpSheet::frmOpSheet(QWidget* parent) : QWidget(parent) {
    parts::makeToolWindow(this, QStringLiteral("frmOpSheet"),
                          QStringLiteral("Department/Operation Barcodes"), 5010, 3450);
    parts::colour(this, {.text = Qt::black, .face = parts::shades::kSheetFace});
    lblBind = parts::banner(this, QStringLiteral("lblBind"),
                            QStringLiteral("Printed Bar Code Operations"), 5010,
                            parts::shades::kBannerFace, parts::shades::kBannerText);
    Label1 = parts::wrappedLabel(this, QStringLiteral("Label1"), QStringLiteral("Department: "),
                                 twips(120, 540, 1080, 255));
    cboDept = parts::picker(this, QStringLiteral("cboDept"), twips(1200, 480, 3600, 315),
                            parts::ChoiceEnds::ListPickEnterOrLeaving);
    Label2 = parts::wrappedLabel(this, QStringLiteral("Label2"), QStringLiteral("Operations: "),
                                 twips(120, 960, 1080, 255));
    lstOper =
        parts::make<QListWidget>(this, QStringLiteral("lstOper"), twips(1200, 900, 3600, 1500));
    Label1->setBuddy(cboDept);
    parts::nameAfter(lstOper, Label2->text());
    Command1 =
        parts::make<QPushButton>(this, QStringLiteral("Command1"), twips(1200, 2520, 2400, 375));
    Command1->setText(QStringLiteral("Print OpSheets"));
    connect(cboDept, &QComboBox::activated, this, &frmOpSheet::cboDept_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOpSheet::Command1_Click);
    load();
}

void frmOpSheet::load() {
    cboDept->clear();
    // A database that cannot be reached leaves the department box empty.
    Database db = openPlantDatabase();
    if (const auto entries = opsheet::departmentEntries(db)) cboDept->addItems(*entries);
    // Index -1 leaves no department chosen, so lstOper stays empty until one is picked, and
    // Command1_Click refuses to print before then.
    cboDept->setCurrentIndex(-1);
}

void frmOpSheet::cboDept_Click() {
    const QString department = cboDept->currentText();
    lstOper->clear();
    Database db = openPlantDatabase();
    // operationEntries takes the department ID from the first two characters of this text:
    // "03-Paint" queries DeptID "03".
    const auto entries = opsheet::operationEntries(db, department);
    // On a failed read lstOper stays empty from the clear above, so a later print is refused.
    if (!entries) {
        MessageBox::show(
            this, QStringLiteral("The operations could not be read:\r\n") + plainWords(db.error()),
            {}, QMessageBox::Warning);
        return;
    }
    lstOper->addItems(*entries);
    // An empty result shows the placeholder, so the list is never empty after a successful read
    // and the user sees why no rows print.
    if (lstOper->count() == 0) lstOper->addItem(QString::fromLatin1(opsheet::kNoOperations));
}

void frmOpSheet::Command1_Click() {
    // The operations are listed only once a department is chosen from the list.
    if (cboDept->currentText().trimmed().isEmpty() || lstOper->count() == 0) {
        MessageBox::show(this, QString::fromLatin1(opsheet::kNoDepartment), {},
                         QMessageBox::Information);
        cboDept->setFocus();
        return;
    }
    // A click while a print runs does nothing, so a second job cannot start over the first.
    if (printing_.running()) return;
    QStringList operations;
    for (int i = 0; i < lstOper->count(); ++i) operations << lstOper->item(i)->text();
    // A department of many operations prints for a while: a page a step, Cancel between.
    PrintRun::Report report;
    // Header and operations are copied into the lambda, so changing the box or list afterwards
    // does not change the job; the printed time is taken when the pages are built.
    report.pages = [header = cboDept->currentText(), operations] {
        return opsheet::sheetReport(printer(), header, operations, Clock::now());
    };
    printing_.start(std::move(report));
}

void frmOpSheet::closeEvent(QCloseEvent* event) {
    printing_.cancel();  // the pages printed so far are a whole document
    QWidget::closeEvent(event);
}
