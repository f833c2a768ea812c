/*
 * A tool window for choosing open, closed or both kinds of job, portrait or landscape paper, and
 * optionally one CSR, then reading, listing and printing the CSR report through a PrintRun. The
 * run calls the steps in order. readReport reads the jobs a part at a time and then groups them.
 * listReport fills the three hidden work lists and filters the groups by the CSR box.
 * printedReport hands the filtered groups to the page layout. read_, printedGroups_ and shown_
 * carry the report between the steps. In landscape the first run ends after listing, and a second
 * run prints once a printer is chosen.
 */
#include "reports/location/frm_csr_rpt.h"

#include <QCloseEvent>
#include <optional>

#include "common/clock.h"
#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "reports/location/csr_report_pages.h"
#include "reports/location/location_names.h"
#include "reports/location/lookup_warning.h"

using controls::make;
using controls::twips;
namespace csr = location::csr;

namespace {

// Window sizes in twips: the normal height ends at the buttons, and the view height adds room for
// the three work lists below them.
constexpr int kWidth = 5520;
constexpr int kNormalHeight = 5835;
constexpr int kViewHeight = 9195;

// Each work list starts hidden in a fixed-pitch face, so its fixed-column lines stay aligned;
// chkView shows the lists.
WorkList* workList(QWidget* parent, const char* name, QRect geometry) {
    auto* l = make<WorkList>(parent, QString::fromLatin1(name), geometry);
    l->setFont(fonts::named(QStringLiteral("Courier New"), 8.25));
    l->hide();
    return l;
}

}  // namespace

WorkList::WorkList(QWidget* parent) : QListView(parent), lines_(new TextListModel(this)) {
    setModel(lines_);
    setUniformItemSizes(true);  // one line of one font each: laid out without measuring each
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Hands the model the count and a function that makes the text of a given row.
void WorkList::setLines(int count, std::function<QString(int row)> line) {
    lines_->setTexts(count, std::move(line));
}

QString WorkList::text(int row) const {
    return lines_->index(row).data().toString();
}

// The controls must exist before load() fills the CSR box and sets the height.
frmCSRrpt::frmCSRrpt(QWidget* parent) : QWidget(parent) {
    parts::prepareToolWindow(this, "frmCSRrpt", "CSR Morning Location Report",
                             fonts::named(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette back = palette();
    back.setColor(QPalette::Window, parts::shades::kSheetFace);
    setPalette(back);
    setAutoFillBackground(true);
    buildControls();
    load();
}

void frmCSRrpt::buildControls() {
    // cmdHal and cmdLeg share one place; cmdHal stays hidden until load() shows it, and cmdLeg is
    // lowered behind it.
    cmdHal = parts::bannerButton(this, "cmdHal", QStringLiteral("Halvenor Job Tracking"),
                                 twips(120, 0, 5175, 1120));
    cmdHal->hide();
    cmdLeg = parts::bannerButton(this, "cmdLeg", QStringLiteral("CSR Morning Report"),
                                 twips(120, 0, 5175, 1120));
    cmdLeg->lower();
    Label1 = parts::plainLabel(this, "Label1", " C S R  M o r n i n g  R e p o r t ",
                               twips(120, 1120, 5175, 300));
    Label1->setAlignment(Qt::AlignCenter);
    parts::makeBanner(Label1);
    Label1->setFont(fonts::named(QStringLiteral("Courier New"), 11, true));

    fraSort =
        parts::redCaptionFrame(this, "fraSort", "Report Options", twips(120, 1560, 5175, 1095));
    // The frame's caption stands above its line, not on it: the two lines of help start below
    // the line and the options below them.
    Label2 = parts::plainLabel(
        fraSort, "Label2",
        "Identify the type of report desired.  Closed Jobs are those that have been "
        "previously Invoiced or were manually Archived.",
        twips(120, 300, 4935, 420), Qt::AlignLeft | Qt::AlignTop);
    Option1 = parts::option(fraSort, "Option1", "Open Jobs", twips(120, 750, 1215, 255));
    Option2 = parts::option(fraSort, "Option2", "Closed Jobs", twips(1560, 750, 1215, 255));
    Option3 = parts::option(fraSort, "Option3", "Both", twips(3120, 750, 1215, 255));
    Option3->setChecked(true);

    Frame1 =
        parts::redCaptionFrame(this, "Frame1", "Printing Options", twips(120, 2760, 5175, 1935));
    Label3 = parts::plainLabel(
        Frame1, "Label3",
        "Identify the type of Printed Report desired.  Those printed in Portrait "
        "include enough information for the Morning Session.  The Landscape Report "
        "identifies add'l info such as Phone, Estimated Cost and Hours. Enter CSRs "
        "name below if just that report desired. Leave Blank for all.",
        twips(120, 240, 4935, 975));
    Option5 =
        parts::option(Frame1, "Option5", "Landscape 132 Columns", twips(120, 1560, 2295, 255));
    Option4 = parts::option(Frame1, "Option4", "Portrait 80 Columns", twips(2520, 1560, 1740, 255));
    Option4->setChecked(true);
    // Liberation Sans runs wider than the bitmap face these places were sized for: the help
    // texts and the option captions take a step smaller so that they fit.
    const QFont smaller = fonts::named(QStringLiteral("MS Sans Serif"), 7.5);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Option1, Option2, Option3,
                                                      Option4, Option5})
        w->setFont(smaller);

    // The CSR box's text is the printed report's filter, read when the listing step runs.
    cboCSR = parts::picker(this, QStringLiteral("cboCSR"), twips(240, 3960, 4815, 315),
                           parts::ChoiceEnds::ListPickEnterOrLeaving);
    parts::nameAfter(cboCSR, QStringLiteral("CSR"));
    cboCSR->raise();
    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"), twips(3240, 4800, 1095, 375));
    cmdPrint->setText(QStringLiteral("Print Report"));
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"), twips(4560, 4800, 735, 375));
    cmdExit->setText(QStringLiteral("Exit"));
    cmdExit->setStyleSheet(parts::backgroundStyle(parts::shades::kExitButton));
    chkView = make<QCheckBox>(this, QStringLiteral("chkView"), twips(240, 4920, 2775, 255));
    chkView->setText(QStringLiteral("Enable RuvuvAzoz"));

    lblJobs =
        parts::plainLabel(this, "lblJobs", "Listing of all jobs in plant.  Sorted by Job Number.",
                          twips(120, 5400, 5175, 255));
    lstJobs = workList(this, "lstJobs", twips(120, 5640, 5175, 900));
    lblSales =
        parts::plainLabel(this, "lblSales", "Sorted CSRs with identifed job and record number.",
                          twips(120, 6600, 5175, 255));
    lstSales = workList(this, "lstSales", twips(120, 6840, 5175, 900));
    lblSort = parts::plainLabel(this, "lblSort", "Individual sort of jobs per CSR",
                                twips(120, 7800, 5175, 255));
    lstSort = workList(this, "lstSort", twips(120, 8040, 5175, 480));
    for (QLabel* l : {lblJobs, lblSales, lblSort}) l->hide();
    for (QLabel* l : {Label1, Label2, Label3, lblJobs, lblSales, lblSort}) l->setWordWrap(true);

    // As the window is read: the CSR box stands above the paper's options, the check box left
    // of the buttons.
    parts::tabInOrder(
        {Option1, Option2, Option3, cboCSR, Option5, Option4, chkView, cmdPrint, cmdExit});

    connect(cmdPrint, &QPushButton::clicked, this, &frmCSRrpt::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCSRrpt::cmdExit_Click);
    connect(chkView, &QCheckBox::clicked, this, &frmCSRrpt::chkView_Click);
}

void frmCSRrpt::setHeight(int twipsHigh) {
    // Fixed size from twips, less 6 pixels wide and 25 high.
    setFixedSize(text::twipsToPixels(kWidth) - 6, text::twipsToPixels(twipsHigh) - 25);
}

// A blank first entry lets the box be cleared to mean every CSR; filteredGroups trims the filter,
// so " " matches all groups. The names follow the SALESMEN table's row order, and null names are
// skipped. If the query fails, a warning shows and the box keeps only the blank entry.
void frmCSRrpt::load() {
    setHeight(kNormalHeight);
    ui::centreOnScreen(this);
    cboCSR->clear();
    cboCSR->addItem(QStringLiteral(" "));
    cboCSR->setEditText(QString());
    cmdHal->show();
    cmdHal->move(text::twipsToPixels(120), 0);
    Database db = Database::open(databaseFileIn(programState().DataPath));
    auto rows = db.select(QStringLiteral("SELECT SLSNAME FROM SALESMEN ORDER BY rowid"));
    if (!rows) {
        MessageBox::show(
            this, QStringLiteral("The CSRs could not be read:\r\n") + parts::databaseError(db), {},
            QMessageBox::Warning);
    }
    while (rows && rows->next())
        if (!rows->value(0).isNull()) cboCSR->addItem(rows->value(0).toString());
    cboCSR->setEditText(QString());
    cmdPrint->setFocus();
}

// The lists and their labels follow the check box, and the height grows or shrinks to hold them.
void frmCSRrpt::chkView_Click() {
    const bool on = chkView->isChecked();
    if (on) {
        station::windowAt(this, station::WindowMoment::WideView);
        chkView->setText(QStringLiteral("Uncheck for Normal View"));
        setHeight(kViewHeight);
    } else {
        chkView->setText(QStringLiteral("Check to Enable RuvuvAzoz"));
        station::windowAt(this, station::WindowMoment::NarrowView);
        setHeight(kNormalHeight);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{lstJobs, lstSales, lstSort, lblJobs, lblSales, lblSort})
        w->setVisible(on);
}

void frmCSRrpt::cmdExit_Click() {
    close();
}

void frmCSRrpt::closeEvent(QCloseEvent* e) {
    printing_.cancel();  // the pages printed so far are a whole document
    e->accept();
}

// Neither Open nor Closed checked falls back to Both, the option checked at start.
csr::Mode frmCSRrpt::mode() const {
    if (Option1->isChecked()) return csr::Mode::Open;
    if (Option2->isChecked()) return csr::Mode::Closed;
    return csr::Mode::Both;
}

// Replaces DP in place with the CSR report's text for it. When the location names cannot be
// loaded, the lookup counts as failed: the warning shows and DP keeps its value.
void frmCSRrpt::GetDeptOperHal(QString& DP) {
    Database db = Database::open(databaseFileIn(programState().DataPath));
    const auto names = location::LocationNames::load(db);
    const location::CsrLookup lookup =
        names ? names->forCsrReport(DP) : location::CsrLookup{DP, true};
    if (lookup.failed) {
        location::warnLookupFailed(this);
        return;
    }
    DP = lookup.text;
}

// The run calls this again for as long as it returns Again. The first call clears the lists, loads
// the location names and makes the reader, without reading jobs yet. Each later call reads one
// part for about kReadPartMs. If the names could not be loaded, no reader exists and the call
// reports the database's error.
PrintRun::Read frmCSRrpt::readReport(csr::Mode mode, Reading& reading) {
    // The jobs are grouped by CSR in steps of their own, after the last part: in one go with it,
    // that part held the window twice as long as the others.
    if (reading.reader && reading.reader->done()) {
        // One group step a call until every group is made, then the report moves into read_ for
        // listReport.
        if (!reading.reader->groupPart(PrintRun::kReadPartMs)) return PrintRun::Read::Again;
        read_ = reading.reader->take();
        // Failed location lookups do not stop the report; the warning waits until the step ends.
        if (read_->lookupFailures > 0)
            printing_.afterStep([this] { location::warnLookupFailed(this); });
        return PrintRun::Read::Next;
    }
    // A database opened per part, closed when the call returns, so no read stays open between
    // parts.
    Database db = Database::open(programState().DatabasePath);
    if (!reading.reader) {
        for (WorkList* list : {lstJobs, lstSales, lstSort}) list->clear();
        shown_.reset();
        reading.names = location::LocationNames::load(db);
        if (reading.names) {
            reading.reader = std::make_unique<csr::CsrReportReader>(mode, *reading.names);
            return PrintRun::Read::Again;  // the names are a step of their own
        }
    }
    if (!reading.reader || !reading.reader->readPart(db, PrintRun::kReadPartMs)) {
        const QString error = parts::databaseError(db);
        printing_.afterStep([this, error] {
            MessageBox::show(this,
                             QStringLiteral("The report could not read the jobs:\r\n") + error, {},
                             QMessageBox::Warning);
        });
        return PrintRun::Read::Nothing;
    }
    return PrintRun::Read::Again;
}

PrintRun::Read frmCSRrpt::listReport(bool landscape) {
    // Moves the report out of read_ into a shared const copy that the lists' line functions
    // capture. Their lines stay readable after read_ is emptied, and shown_ keeps the same report
    // for the window.
    auto shown = std::make_shared<const csr::CsrReport>(*std::exchange(read_, std::nullopt));
    shown_ = shown;
    lstJobs->setLines(int(shown->jobs.size()),
                      [shown, landscape](int row) { return shown->jobs[row].line(landscape); });
    // Each CSR line names the job's line number in the job list (counted from 2).
    struct SalesLine {
        const csr::CsrGroup* group;
        qsizetype job;  // in the group
    };
    // One entry per job of every group, in group order, so the CSR list reads by CSR and then by
    // job number within each CSR.
    auto sales = std::make_shared<std::vector<SalesLine>>();
    sales->reserve(size_t(shown->jobs.size()));
    for (const csr::CsrGroup& group : shown->groups)
        for (qsizetype j = 0; j < group.jobs.size(); ++j) sales->push_back({&group, j});
    lstSales->setLines(int(sales->size()), [shown, sales](int row) {
        const SalesLine& line = (*sales)[size_t(row)];
        const csr::GroupJobs& jobs = line.group->jobs;
        // rowOf gives the job's place from 0 among the report's jobs, and adding 2 gives its line
        // in the job list: the first job shows as record 2.
        return csr::csrLine(line.group->key, jobs.rowOf(line.job) + 2,
                            shown->jobs.jobNumber(jobs.rowOf(line.job)).toString());
    });
    // A blank or empty box prints every CSR's group.
    const QString filter = cboCSR->currentText();
    printedGroups_ = csr::filteredGroups(shown->groups, filter);
    // Nothing matched: the message shows after the step, and returning Nothing ends the run before
    // any page.
    if (printedGroups_.isEmpty()) {
        printing_.afterStep([this, text = csr::noJobMatched(mode(), filter)] {
            MessageBox::show(this, text, {}, QMessageBox::Information);
        });
        return PrintRun::Read::Nothing;
    }
    return PrintRun::Read::Next;
}

// listReport returned Next only with groups left in printedGroups_, so last() has a group to read
// here. The sort list shows the last printed group's jobs. The exchange hands the groups to the
// layout and leaves printedGroups_ empty.
PagedReport frmCSRrpt::printedReport(csr::Form form, csr::Mode mode) {
    const bool landscape = form == csr::Form::Landscape;
    lstSort->setLines(int(printedGroups_.last().jobs.size()),
                      [last = printedGroups_.last(), landscape](int row) {
                          return last.jobs[row].line(landscape);
                      });
    return csr::csrReport(printer(), form, mode, std::exchange(printedGroups_, {}), Clock::now());
}

// Every CSR's jobs of the whole plant are read and printed for a while: the progress shows at
// once, the jobs are read in the run's first steps and a page drawn a step.
void frmCSRrpt::print(csr::Form form) {
    const bool landscape = form == csr::Form::Landscape;
    const csr::Mode printed = mode();
    PrintRun::Report report;
    auto reading = std::make_shared<Reading>();
    // Read first, then list; for landscape a third step follows.
    report.reading = {[this, printed, reading] { return readReport(printed, *reading); },
                      [this, landscape] { return listReport(landscape); }};
    if (landscape) {
        // Nothing to print is told before the printer is asked for, once the reading is done.
        report.reading.append([this, printed] {
            // The dialog waits until the run has ended, and it opens only when the listing found
            // groups to print.
            printing_.afterRun([this, printed] { askPrinterThenPrint(printed); });
            return PrintRun::Read::Nothing;
        });
    }
    report.pages = [this, form, printed] { return printedReport(form, printed); };
    printing_.start(std::move(report));
}

// A second run with no reading steps: it prints the groups listReport left in printedGroups_. It
// does nothing if the dialog is cancelled or another run has started in the meantime.
void frmCSRrpt::askPrinterThenPrint(csr::Mode mode) {
    std::shared_ptr<PrintTarget> chosen = PrinterDialog::chooseForOnePrint(this);
    if (!chosen || printing_.running()) return;
    PrintRun::Report report;
    report.printer = std::move(chosen);
    report.pages = [this, mode] { return printedReport(csr::Form::Landscape, mode); };
    printing_.start(std::move(report));
}

// A click while a run is going is ignored; the paper option picks the path.
void frmCSRrpt::cmdPrint_Click() {
    if (printing_.running()) return;
    if (Option5->isChecked())
        PrintLandscapeReport();
    else
        print(csr::Form::Portrait);
}

void frmCSRrpt::PrintLandscapeReport() {
    if (!printing_.running()) print(csr::Form::Landscape);
}
