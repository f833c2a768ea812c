/*
 * Builds and drives the job location window. Every activation refills the customer and job pickers
 * when the open jobs' stamp differs from the one they were filled with. Choosing a customer lists
 * its jobs; choosing a job loads its view, whose activity rows fill rows_ and the hidden work
 * lists, and the scroll bar steps through them by 1-based position, showing each row's code,
 * location text and schedule progress between the job's start and due dates. The Reports menu
 * starts a print run that reads the jobs a part a step, names their locations for the location
 * report, then builds the pages.
 */
#include "reports/location/frm_location.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <optional>

#include "common/clock.h"
#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/report_page_frame.h"
#include "common/slow_step.h"
#include "common/station_control.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "reports/location/lookup_warning.h"
#include "reports/location/schedule.h"

using controls::make;
using controls::twips;
using location::ActivityRow;
using location::JobView;
using parts::plainLabel;
using parts::redCaptionFrame;

namespace {

// A function-local static, so one opener serves every location window; setHelpOpener replaces it,
// and until then it is empty and the Help menu does nothing.
frmLocation::HelpOpener& helpOpener() {
    static frmLocation::HelpOpener opener;
    return opener;
}

QFont boldFace() {
    return fonts::named(QStringLiteral("MS Sans Serif"), 8.25, true);
}

// The window's plain face, as the captions have it: inside a frame with a style of its own a
// picker would fall back to the wider default face and hide the start of a customer's name or of a
// job number.
void usePlainFace(QComboBox* c) {
    c->setFont(c->window()->font());
    c->lineEdit()->setFont(c->font());
}

// An invalid date gives an empty string, so a job without that date shows a blank box rather than
// a placeholder text.
QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString();
}

}  // namespace

frmLocation::frmLocation(QWidget* parent) : QMainWindow(parent) {
    // Captions take a smaller plain face: Liberation Sans runs wider than the bitmap face these
    // places were sized for. The boxes keep the bold face.
    parts::prepareToolWindow(this, "frmLocation", "Job Location",
                             fonts::named(QStringLiteral("MS Sans Serif"), 7.5));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, parts::shades::kSheetFace);
    setPalette(palette);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    setCentralWidget(body);
    buildControls(body);
    buildMenus();
    // Placed at the height each activation gives it, so that it stands centred while in use.
    setFixedSize(text::twipsToPixels(5535) - 6, text::twipsToPixels(7455) - 25);
    ui::centreOnScreen(this);
    // Options, called after centring, shows the banner button and sets the height to 7275 twips;
    // each activation then puts it back to 7455.
    Options();
}

void frmLocation::setHelpOpener(HelpOpener opener) {
    helpOpener() = std::move(opener);
}

void frmLocation::buildControls(QWidget* body) {
    cmdHal = parts::bannerButton(body, "cmdHal", QStringLiteral("Halvenor Job Tracking"),
                                 twips(120, 120, 5175, 1120));
    // Hidden only until Options runs at the end of the constructor, which shows it and moves it to
    // the top-left corner.
    cmdHal->hide();

    Label4 = plainLabel(body, "Label4", "L O C A T I O N  R E P O R T", twips(120, 1250, 5175, 300),
                        Qt::AlignHCenter);
    parts::makeBanner(Label4);

    fraLocation = redCaptionFrame(body, "fraLocation", "Identify Customer or Job Number",
                                  twips(120, 1680, 5175, 1095));
    lblCustomer = plainLabel(fraLocation, "lblCustomer", "Customer:", twips(120, 320, 735, 255),
                             Qt::AlignRight | Qt::AlignVCenter);
    // Only a choice from the list shows a job; leaving typed text looks nothing up.
    cboCustomer = parts::picker(fraLocation, "cboCustomer", twips(960, 320, 2295, 315),
                                parts::ChoiceEnds::ListPickOnlyCompleted);
    lblCustomer->setBuddy(cboCustomer);
    lblJob = plainLabel(fraLocation, "lblJob", "Job No:", twips(3240, 320, 615, 255),
                        Qt::AlignRight | Qt::AlignVCenter);
    cboJob = parts::picker(fraLocation, "cboJob", twips(3920, 320, 1135, 315),
                           parts::ChoiceEnds::ListPickOnlyCompleted);
    lblJob->setBuddy(cboJob);
    cmdRefresh =
        make<QPushButton>(fraLocation, QStringLiteral("cmdRefresh"), twips(1680, 720, 1815, 255));
    cmdRefresh->setText(QStringLiteral("Refresh Customers"));
    cmdRefresh->setStyleSheet(parts::backgroundStyle(parts::shades::kReloadButton));

    lblProof = redCaptionFrame(body, "lblProof", "Job Information", twips(120, 2760, 5175, 1575));
    lblDate = plainLabel(lblProof, "lblDate", "Date:", twips(120, 240, 495, 255));
    txtDate = parts::box(lblProof, "txtDate", twips(600, 240, 1125, 285));
    Label6 = plainLabel(lblProof, "Label6", "Proof:", twips(1800, 240, 495, 255));
    txtProof = parts::box(lblProof, "txtProof", twips(2280, 240, 1125, 285));
    lblDue = plainLabel(lblProof, "lblDue", "Due:", twips(3550, 240, 495, 255));
    txtDue = parts::box(lblProof, "txtDue", twips(3920, 240, 1125, 285));
    Label5 = plainLabel(lblProof, "Label5", "Description:", twips(120, 600, 855, 255));
    txtDesc = parts::box(lblProof, "txtDesc", twips(1080, 600, 3975, 285));
    Label8 = plainLabel(lblProof, "Label8", "Stock:", twips(120, 960, 855, 255));
    txtStock = parts::box(lblProof, "txtStock", twips(720, 960, 4335, 285));

    Frame1 = redCaptionFrame(body, "Frame1", "Job Location", twips(120, 4320, 5175, 2055));
    lblRecord = plainLabel(Frame1, "lblRecord", "Record Number:", twips(75, 240, 1215, 255),
                           Qt::AlignRight | Qt::AlignVCenter);
    txtRecord = parts::box(Frame1, "txtRecord", twips(2280, 240, 540, 285));
    lblStart = plainLabel(Frame1, "lblStart", "Date:", twips(3210, 240, 450, 255),
                          Qt::AlignRight | Qt::AlignVCenter);
    txtStart = parts::box(Frame1, "txtStart", twips(3720, 240, 1125, 285));
    lblDept = plainLabel(Frame1, "lblDept", "Department:", twips(120, 600, 960, 255));
    txtDept = parts::box(Frame1, "txtDept", twips(1080, 600, 2055, 285));
    lblTime = plainLabel(Frame1, "lblTime", "Time:", twips(3240, 600, 375, 255),
                         Qt::AlignRight | Qt::AlignVCenter);
    txtTime = parts::box(Frame1, "txtTime", twips(3720, 600, 1125, 285));
    lblOper = plainLabel(Frame1, "lblOper", "Operation:", twips(120, 960, 855, 255));
    txtOper = parts::box(Frame1, "txtOper", twips(960, 960, 2175, 285));
    lblCode = plainLabel(Frame1, "lblCode", "Code:", twips(3240, 960, 450, 255));
    txtCode = parts::box(Frame1, "txtCode", twips(3720, 960, 1125, 285));
    lblStock = plainLabel(Frame1, "lblStock", "Stock Code:", twips(120, 1200, 960, 255));
    lblStock->setAutoFillBackground(true);
    lblStock->hide();
    lblStartDate = plainLabel(Frame1, "lblStartDate", "Start:", twips(120, 1440, 1050, 255));
    lblPercent = plainLabel(Frame1, "lblPercent", "% Complete", twips(1200, 1440, 2685, 255),
                            Qt::AlignHCenter | Qt::AlignVCenter);
    lblEndDate = plainLabel(Frame1, "lblEndDate", "End:", twips(3960, 1440, 1050, 255),
                            Qt::AlignRight | Qt::AlignVCenter);
    // The job's values are shown, never typed: bold on the boxes' cyan, each named by its caption.
    const std::pair<QLabel*, QLineEdit*> shown[] = {
        {lblDate, txtDate}, {Label6, txtProof},     {lblDue, txtDue},     {Label5, txtDesc},
        {Label8, txtStock}, {lblRecord, txtRecord}, {lblStart, txtStart}, {lblDept, txtDept},
        {lblTime, txtTime}, {lblOper, txtOper},     {lblCode, txtCode}};
    for (const auto& [caption, shownBox] : shown) {
        shownBox->setReadOnly(true);
        shownBox->setFont(boldFace());
        shownBox->setStyleSheet(parts::backgroundStyle(parts::shades::kShownBox));
        caption->setBuddy(shownBox);
    }
    for (QComboBox* picker : {cboCustomer, cboJob}) usePlainFace(picker);
    parts::nameAfter(txtStart, QStringLiteral("Location Date"));
    // A range of 0 to 1 at 0 shows an empty bar until a row with valid schedule progress sets its
    // own span.
    pbDate = make<QProgressBar>(Frame1, QStringLiteral("pbDate"), twips(120, 1680, 4935, 255));
    pbDate->setTextVisible(false);
    pbDate->setRange(0, 1);
    pbDate->setValue(0);

    vsJob = make<QScrollBar>(body, QStringLiteral("vsJob"), twips(5040, 4560, 135, 975));
    vsJob->setOrientation(Qt::Vertical);
    // Values are 1-based row numbers: showJob sets the range to 1..count of rows, and
    // clearLocationFrame sets it to 1..1.
    vsJob->setRange(1, 2);
    vsJob->setValue(2);
    vsJob->setSingleStep(1);
    vsJob->setPageStep(1);

    // Filled with each activity row's date, time and code in showJob, and emptied in
    // clearLocationFrame.
    cboStart = make<QComboBox>(body, QStringLiteral("cboStart"), twips(5640, 4560, 1935, 315));
    cboTime = make<QComboBox>(body, QStringLiteral("cboTime"), twips(5640, 4920, 1935, 315));
    cboCode = make<QComboBox>(body, QStringLiteral("cboCode"), twips(5640, 5280, 1935, 315));
    // Work lists kept beyond the window's edge: the keyboard passes them by.
    for (QComboBox* work : {cboStart, cboTime, cboCode}) work->setFocusPolicy(Qt::NoFocus);

    // activated fires only on a user's choice, so the setCurrentIndex calls in CustHalvPop and
    // cboCustomer_Click start no lookup of their own.
    connect(cboCustomer, &QComboBox::activated, this, &frmLocation::cboCustomer_Click);
    connect(cboJob, &QComboBox::activated, this, &frmLocation::cboJob_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmLocation::cmdRefresh_Click);
    // Enter in a picker presses "Refresh Customers", the window's default button.
    for (QComboBox* c : {cboCustomer, cboJob})
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, &frmLocation::cmdRefresh_Click);
    // showJob and clearLocationFrame block this signal while they set the range, so a load neither
    // runs vsJob_Change halfway nor writes into the cleared record box.
    connect(vsJob, &QScrollBar::valueChanged, this, &frmLocation::vsJob_Change);
}

void frmLocation::buildMenus() {
    mnuHelpLoc = menuBar()->addAction(QStringLiteral("&Help"));
    mnuHelpLoc->setObjectName(QStringLiteral("mnuHelpLoc"));
    connect(mnuHelpLoc, &QAction::triggered, this, [this] {
        if (helpOpener()) helpOpener()(this);
    });
    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Reports"));
    mnuRep = reports->menuAction();
    mnuRep->setObjectName(QStringLiteral("mnuRep"));
    mnuPast = reports->addAction(QStringLiteral("&Past Due Report"));
    mnuPast->setObjectName(QStringLiteral("mnuPast"));
    mnuLoc = reports->addAction(QStringLiteral("Job &Location Report"));
    mnuLoc->setObjectName(QStringLiteral("mnuLoc"));
    connect(mnuPast, &QAction::triggered, this, &frmLocation::mnuPast_Click);
    connect(mnuLoc, &QAction::triggered, this, &frmLocation::mnuLoc_Click);
}

// Moves the record box to 1320 twips and shows the banner button; it also sets a 7275-twip height
// that event overrides straight after each activation.
void frmLocation::Options() {
    cmdHal->show();
    txtRecord->move(text::twipsToPixels(1320), txtRecord->y());
    cmdHal->move(text::twipsToPixels(120), text::twipsToPixels(120));
    setFixedSize(text::twipsToPixels(5535) - 6, text::twipsToPixels(7275) - 25);
}

bool frmLocation::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        Options();
        setFixedSize(text::twipsToPixels(5535) - 6, text::twipsToPixels(7455) - 25);
        // The user's choice stays while the jobs are as they were listed.
        Database db = Database::open(programState().DatabasePath);
        const QString stamp = location::openJobsStamp(db);
        // An empty stamp never counts as a match, so while openJobsStamp gives nothing every
        // activation refills the pickers and drops the current choice.
        if (stamp.isEmpty() || stamp != listedStamp_) CustHalvPop();
    }
    return QMainWindow::event(e);
}

void frmLocation::closeEvent(QCloseEvent* e) {
    printing_.cancel();  // the pages printed so far are a whole document
    e->accept();
}

// Shows the description and the database error on two lines in a warning box; it always returns
// false.
bool frmLocation::reportFailure(const QString& what, const QString& error) {
    MessageBox::show(this, what + QStringLiteral("\r\n") + error, {}, QMessageBox::Warning);
    return false;
}

void frmLocation::CustHalvPop() {
    cboCustomer->clear();
    cboJob->clear();
    // The pickers and cache are emptied before the read, so a failed read leaves empty pickers and
    // an empty listedStamp_, and the next activation tries again.
    names_.reset();  // names are read again with the next lookup
    listedStamp_.clear();
    Database db = Database::open(programState().DatabasePath);
    // The stamp is read before the lists: if the jobs change between the two reads, the older
    // stamp is kept and the next activation refills once more.
    const QString stamp = location::openJobsStamp(db);
    const auto lists = location::openJobPickers(db);
    if (!lists) {
        // Activation refills the pickers: the same failure is told once, not at every return
        // to the window.
        if (!pickerFailureShown_)
            reportFailure(QStringLiteral("The jobs could not be read:"), parts::databaseError(db));
        pickerFailureShown_ = true;
        return;
    }
    pickerFailureShown_ = false;
    listedStamp_ = stamp;
    cboCustomer->addItems(lists->customers);
    cboJob->addItems(lists->jobs);
    cboCustomer->setCurrentIndex(-1);
    cboJob->setCurrentIndex(-1);
    cboJob->setEditText(QString());
}

void frmLocation::cmdRefresh_Click() {
    station::windowAt(this, station::WindowMoment::Reload);
    // A refresh the user asks for shows a failure again, even one already told at an activation.
    pickerFailureShown_ = false;
    CustHalvPop();
}

void frmLocation::EraseData() {
    for (QLineEdit* b : {txtDate, txtDue, txtProof, txtDesc, txtStock}) b->clear();
    clearLocationFrame();
}

// Restores the frame's look with no job: stock caption hidden, operation caption and box shown,
// empty progress, no rows and a scroll bar of 1..1.
void frmLocation::clearLocationFrame() {
    for (QLineEdit* b : {txtDept, txtOper, txtRecord, txtCode, txtTime, txtStart}) b->clear();
    for (QLabel* l : {lblStartDate, lblEndDate, lblPercent}) l->clear();
    pbDate->setRange(0, 1);
    pbDate->setValue(0);
    lblStock->hide();
    lblOper->show();
    txtOper->show();
    rows_.clear();
    for (QComboBox* list : {cboStart, cboTime, cboCode}) list->clear();
    const QSignalBlocker quiet(vsJob);
    vsJob->setRange(1, 1);
    vsJob->setValue(1);
}

void frmLocation::cboCustomer_Click() {
    const QString customer = cboCustomer->currentText();
    cboJob->clear();
    EraseData();
    Database db = Database::open(programState().DatabasePath);
    const auto jobs = location::jobsOfCustomer(db, customer);
    if (!jobs) {
        reportFailure(QStringLiteral("The customer's jobs could not be read:"),
                      parts::databaseError(db));
        return;
    }
    cboJob->addItems(*jobs);
    // With zero or one job the caption stays black and GetLocation runs at once, with the only job
    // or, for none, an empty job number (value(0) on an empty list); with two or more the caption
    // turns red and nothing is picked until the user chooses.
    if (jobs->size() < 2) {
        parts::colour(lblJob, {.text = Qt::black});
        cboJob->setCurrentIndex(jobs->isEmpty() ? -1 : 0);
        cboJob->setEditText(jobs->value(0));
        GetLocation();
    } else {
        parts::colour(lblJob, {.text = parts::shades::kCaptionRed});
        cboJob->setCurrentIndex(-1);
        cboJob->setEditText(QString());
    }
}

void frmLocation::cboJob_Click() {
    // Undoes the red caption that cboCustomer_Click sets when a customer has several jobs.
    parts::colour(lblJob, {.text = Qt::black});
    GetLocation();
}

void frmLocation::GetLocation() {
    const QString job = cboJob->currentText();
    // Nothing of the previous job stays on view.
    EraseData();
    // Reset with the boxes so that a failed or empty read never lets SearchHalv measure progress
    // against the previous job's dates.
    shownStart_ = shownDue_ = QDate();
    Database db = Database::open(programState().DatabasePath);
    const auto view = location::loadJobView(db, job);
    if (view.failed()) {
        reportFailure(QStringLiteral("The job could not be read:"), parts::databaseError(db));
        return;
    }
    // A job that is not found leaves the cleared boxes with no message; only a database failure is
    // reported.
    if (view.found()) showJob(*view);
}

void frmLocation::showJob(const JobView& view) {
    shownStart_ = view.start;
    shownDue_ = view.due;
    txtDate->setText(shortDate(view.start));
    txtProof->setText(shortDate(view.proof));
    txtDue->setText(shortDate(view.due));
    txtDesc->setText(view.desc);
    // With a stock description the number is trimmed and joined by a dash, e.g. "A12 " and "Gloss"
    // give "A12-Gloss"; without one the number shows as stored.
    txtStock->setText(view.stockDesc ? view.stockNo.trimmed() + u'-' + *view.stockDesc
                                     : view.stockNo);
    // When the job was picked by number, the customer picker shows the job's account name as its
    // text.
    if (!view.acctName.isEmpty()) cboCustomer->setEditText(view.acctName);
    if (view.rows.isEmpty()) return;
    rows_ = view.rows;
    const int count = static_cast<int>(rows_.size());
    txtRecord->setText(QString::number(count));
    for (const ActivityRow& row : rows_) {
        cboStart->addItem(report::shortDateText(row.date));
        cboTime->addItem(row.time);
        cboCode->addItem(row.code);
    }
    {
        const QSignalBlocker quiet(vsJob);
        // The bar starts on the last row: 3 rows give a range of 1..3 at value 3, and
        // SearchHalv(3) shows rows_[2].
        vsJob->setRange(1, count);
        vsJob->setValue(count);
    }
    SearchHalv(count);
}

void frmLocation::vsJob_Change(int value) {
    // The record box shows the 1-based position, matching the bar's range.
    txtRecord->setText(QString::number(value));
    SearchHalv(value);
}

void frmLocation::SearchHalv(int j) {
    // j is 1-based; a position outside 1..rows_.size() leaves the frame as it is.
    if (j < 1 || j > rows_.size()) return;
    const ActivityRow& row = rows_[j - 1];
    txtCode->setText(row.code);
    txtStart->setText(report::shortDateText(row.date));
    // Only the first five characters, e.g. "14:30:00" shows as "14:30".
    txtTime->setText(row.time.left(5));
    txtDept->clear();
    txtOper->clear();
    QString code = row.code;
    GetDeptOperHal(code);
    // The stock caption is placed at 600 twips, over the department caption's place, and the
    // operation row is hidden; the else branch undoes this for ordinary codes.
    lblStock->move(lblStock->x(), text::twipsToPixels(600));
    lblStock->show();
    lblStock->raise();
    lblOper->hide();
    txtOper->hide();
    // A code ending "-2" is captioned "Stock Qty:" and one ending "-1" "Stock Code:"; the
    // department box then shows the code without its last two characters, e.g. "4500-2" shows
    // "4500", replacing whatever GetDeptOperHal put there.
    if (row.code.endsWith(QLatin1String("-2")) || row.code.endsWith(QLatin1String("-1"))) {
        lblStock->setText(row.code.endsWith(QLatin1String("-2")) ? QStringLiteral("Stock Qty:")
                                                                 : QStringLiteral("Stock Code:"));
        txtDept->setText(row.code.chopped(2));
        txtOper->clear();
    } else {
        lblStock->hide();
        lblOper->show();
        txtOper->show();
    }
    const auto progress = schedule::windowProgress(shownStart_, shownDue_, row.date);
    // Without valid progress the start, end, percent caption and bar keep the values they already
    // had.
    if (!progress.valid) return;
    const schedule::WindowProgress& p = progress.progress;
    lblStartDate->setText(report::shortDateText(shownStart_));
    lblEndDate->setText(report::shortDateText(shownDue_));
    pbDate->setRange(0, p.span);
    pbDate->setValue(p.barValue);
    lblPercent->setText(p.caption);
}

const location::LocationNames* frmLocation::names() {
    // Loaded on first use; a failed load leaves names_ empty, so the next call reads the database
    // again and returns null meanwhile.
    if (!names_) {
        Database db = Database::open(programState().DatabasePath);
        names_ = location::LocationNames::load(db);
    }
    return names_ ? &*names_ : nullptr;
}

void frmLocation::GetDeptOperHal(QString& DP) {
    const location::LocationNames* known = names();
    const location::WindowLookup lookup =
        known ? known->forWindow(DP) : location::WindowLookup{DP, false, true, {}, {}};
    // The boxes are filled before the failure check, so a department found ahead of a nameless
    // operation still shows.
    if (lookup.department) txtDept->setText(*lookup.department);
    if (lookup.operation) txtOper->setText(*lookup.operation);
    if (lookup.failed) {
        location::warnLookupFailed(this);
        return;
    }
    DP = lookup.text;
}

void frmLocation::mnuLoc_Click() {
    printReport(location::ReportKind::Location);
}

void frmLocation::mnuPast_Click() {
    printReport(location::ReportKind::PastDue);
}

// The progress shows at once; the jobs are read in the run's first steps, a part a step.
void frmLocation::printReport(location::ReportKind kind) {
    // The reader and the job list are shared, captured by the run's steps; the reading steps fill
    // jobs, and the pages step moves them out with std::exchange, leaving the list empty.
    auto reader = std::make_shared<location::ReportJobsReader>(Clock::today());
    auto jobs = std::make_shared<location::ReportJobs>();
    PrintRun::Report report;
    report.reading = {[this, kind, reader, jobs] { return readReportJobs(kind, *reader, *jobs); }};
    // Only the location report names locations; the past-due report goes from reading straight to
    // its pages.
    if (kind == location::ReportKind::Location)
        report.reading.append([this, jobs] { return nameLocations(*jobs); });
    report.pages = [kind, jobs] {
        return location::jobReport(printer(), kind, std::exchange(*jobs, {}), Clock::now());
    };
    printing_.start(std::move(report));
}

PrintRun::Read frmLocation::readReportJobs(location::ReportKind kind,
                                           location::ReportJobsReader& reader,
                                           location::ReportJobs& jobs) {
    Database db = Database::open(programState().DatabasePath);
    // Each call reads one part, bounded by PrintRun::kReadPartMs; messages are handed to
    // printing_.afterStep rather than shown here.
    if (!reader.readPart(db, PrintRun::kReadPartMs)) {
        const QString error = parts::databaseError(db);
        printing_.afterStep([this, error] {
            reportFailure(QStringLiteral("The report could not read the jobs:"), error);
        });
        return PrintRun::Read::Nothing;
    }
    // Again until the reader is done; Next only when at least one job was read, otherwise Nothing
    // after an information message.
    if (!reader.done()) return PrintRun::Read::Again;
    jobs = reader.take();
    if (jobs.isEmpty()) {
        printing_.afterStep([this, kind] {
            MessageBox::show(this, location::noJobToReport(kind), {}, QMessageBox::Information);
        });
        return PrintRun::Read::Nothing;
    }
    return PrintRun::Read::Next;
}

// Without names each location prints as its code, after the same warning a single look-up
// gives; it is told once for the whole report.
PrintRun::Read frmLocation::nameLocations(location::ReportJobs& jobs) {
    Database db = Database::open(programState().DatabasePath);
    const auto names = location::LocationNames::load(db);
    // A failed load counts as one failure, so the warning is given once and every location prints
    // as its code; names are read fresh here, not from the window's names_ cache. The step always
    // returns Next.
    const int failures = names ? location::resolveLocationTexts(jobs, *names) : 1;
    if (!names) location::useCodesAsLocationTexts(jobs);
    if (failures > 0) printing_.afterStep([this] { location::warnLookupFailed(this); });
    return PrintRun::Read::Next;
}
