/*
 * A window that lists the jobs matching a status and a date range, shows the time-clock rows of
 * the job picked, and prints them. Changing the status or the date preset builds a new job reader
 * and reads its first short part at once. The rest is read by listing_, a part per tick between
 * repaints, and the picker's model grows after each part. Picking a job reads its rows into a new
 * shared vector; the list view shows that vector and a print takes its own share of it. The print
 * reads the job's header in one step, then draws the pages.
 */
#include "reports/activity/frm_activity.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <algorithm>
#include <utility>

#include "common/clock.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_dates.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "reports/activity/activity_report.h"

using parts::make;
using parts::twips;

frmActivity::frmActivity(QWidget* parent) : QWidget(parent) {
    build();
    lblData->setText(QStringLiteral("DataBase: ") + programState().DataPath);
    lblApp->setText(QStringLiteral("App Data: ") + programState().LocalDataPath);
    // setChecked emits no clicked signal, so the preset's range is applied by the explicit
    // setRange call, which also loads the job list.
    optDefault->setChecked(true);
    setRange(activity::allDates());  // the jobs listed
    // The picker's current text at this point decides whether any rows are read; with an empty
    // text the list stays empty.
    LoadActivityRows();
}

void frmActivity::build() {
    parts::makeToolWindow(this, QStringLiteral("frmActivity"), QStringLiteral("Activity Report"),
                          9240, 7380);
    parts::colour(this, {.text = Qt::black, .face = parts::shades::kSheetFace});
    lblActivity =
        parts::banner(this, QStringLiteral("lblActivity(3)"),
                      QStringLiteral("A c t i v i t y   R e p o r t   f o r   J o b   S h o w n"),
                      9240, parts::shades::kBannerFace, parts::shades::kBannerText);
    buildDates();
    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), twips(4680, 480, 4440, 1215));
    Frame1->setTitle(QStringLiteral("Report Paths"));
    lblData =
        parts::wrappedLabel(Frame1, QStringLiteral("lblData"), {}, twips(120, 300, 4200, 375));
    lblApp = parts::wrappedLabel(Frame1, QStringLiteral("lblApp"), {}, twips(120, 720, 4200, 375));
    buildPicker();
    lvwAct = make<QTreeWidget>(this, QStringLiteral("lvwAct"), twips(120, 3120, 9000, 3300));
    parts::nameAfter(lvwAct, QStringLiteral("Activity"));
    lvwAct->setRootIsDecorated(false);
    lvwAct->setUniformRowHeights(true);
    lvwAct->setHeaderLabels({"SortDate", "Emp #", "Date", "Start", "Stop", "Total", "Mat'l Code",
                             "Quantity", "OpCode"});
    // Column 0 holds the ISO date for sorting and is hidden, so it gets no width.
    const int widths[] = {0, 700, 1000, 900, 900, 1100, 1440, 1440, 1440};
    for (int i = 0; i < 9; ++i) lvwAct->setColumnWidth(i, text::twipsToPixels(widths[i]));
    lvwAct->setColumnHidden(0, true);
    lblLinesOfData =
        parts::wrappedLabel(this, QStringLiteral("lblLinesOfData"),
                            QStringLiteral("Lines Of Data: 0"), twips(120, 6540, 3000, 255));
    cmdReport = make<QPushButton>(this, QStringLiteral("cmdReport"), twips(7800, 6540, 1320, 315));
    cmdReport->setText(QStringLiteral("Print Report"));
    pbarest = make<QProgressBar>(this, QStringLiteral("pbarest"), twips(3240, 6540, 4440, 255));
    pbarest->hide();
    // The hidden box keeps the shown job's number. Row loading and the print header both read it.
    txtSearch = make<QLineEdit>(this, QStringLiteral("txtSearch"), twips(120, 7500, 1200, 285));
    txtSearch->hide();
    connect(cmdReport, &QPushButton::clicked, this, &frmActivity::PrintActivityReport);
}

void frmActivity::buildDates() {
    const parts::DateRanges d =
        parts::dateRanges(this, QStringLiteral("fraDates(1)"), twips(120, 480, 4440, 1215),
                          QStringLiteral("apStart"), QStringLiteral("apEnd"));
    fraDates = d.frame;
    optDefault = d.optDefault;
    optToday = d.optToday;
    optMonth = d.optMonth;
    apStart = d.start;
    apEnd = d.end;
    // The date boxes are read-only, so they change only through a preset or the calendar.
    for (QLineEdit* box : {apStart, apEnd}) {
        box->setReadOnly(true);
        parts::colour(box, {.text = Qt::black, .face = parts::shades::kQuietBox});
    }
    for (int i = 0; i < 2; ++i) {
        Image1[i] = d.image[i];
        connect(Image1[i], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
    }
    // The calendar is shared by both date boxes; gCalIndex tells calDate_Click which box it fills.
    calDate = parts::popupCalendar(this, twips(240, 1680, 2415, 2175), &frmActivity::calDate_Click);
    connect(optDefault, &QRadioButton::clicked, this, [this] { setRange(activity::allDates()); });
    connect(optToday, &QRadioButton::clicked, this, [this] {
        setRange({Clock::today(), Clock::today()});
    });
    connect(optMonth, &QRadioButton::clicked, this,
            [this] { setRange(activity::thisMonth(Clock::today())); });
}

void frmActivity::buildPicker() {
    lblJobsOpen =
        parts::wrappedLabel(this, QStringLiteral("lblJobsOpen"),
                            QStringLiteral("Select Jobs to Include:"), twips(120, 1800, 1800, 255));
    const char* captions[] = {"Open", "Clsd", "Both"};
    auto* group = new QButtonGroup(this);
    // The buttons share one exclusive group. A click on any of them reads the job list again with
    // the new status.
    for (int i = 0; i < 3; ++i) {
        Option1[i] =
            parts::option(this, QStringLiteral("Option1(%1)").arg(i),
                          QString::fromLatin1(captions[i]), twips(1980 + 900 * i, 1800, 840, 255));
        group->addButton(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, &frmActivity::LoadActivityJobs);
    }
    // Both is checked to start, matching the status() fallback.
    Option1[2]->setChecked(true);
    lblInstruct = parts::wrappedLabel(this, QStringLiteral("lblInstruct"),
                                      QStringLiteral("Select Appropriate Job Below for Report"),
                                      twips(4680, 1800, 4440, 255));
    lblSelect =
        parts::wrappedLabel(this, QStringLiteral("lblSelect"),
                            QStringLiteral("Select Job For Report: "), twips(120, 2280, 1800, 255));
    cboSearch = make<QComboBox>(this, QStringLiteral("cboSearch"), twips(1980, 2220, 7140, 315));
    // The model is parented to the combo box and only asks for a row's text when that row is
    // shown.
    jobs_ = new TextListModel(cboSearch);
    cboSearch->setModel(jobs_);
    parts::listBelow(cboSearch);
    lblSelect->setBuddy(cboSearch);
    // activated fires only on a user's choice, so a model that grows while parts are read does not
    // reload the rows.
    connect(cboSearch, &QComboBox::activated, this, &frmActivity::LoadActivityRows);
}

void frmActivity::setRange(const activity::DateRange& range) {
    // Setting the boxes first matters: LoadActivityJobs builds its filter from their text.
    apStart->setText(parts::dateText(range.first));
    apEnd->setText(parts::dateText(range.last));
    calDate->hide();
    LoadActivityJobs();
}

activity::JobStatus frmActivity::status() const {
    if (Option1[0]->isChecked()) return activity::JobStatus::Open;
    if (Option1[1]->isChecked()) return activity::JobStatus::Closed;
    return activity::JobStatus::Both;
}

void frmActivity::LoadActivityJobs() {
    // The running listing is cancelled before reading_ is replaced, so no tick of the old run
    // reads a part into the new reader.
    listing_.cancel();
    reading_ = std::make_unique<activity::ActivityJobsReader>(
        activity::JobFilter{status(), parts::dateIn(apStart), parts::dateIn(apEnd)});
    // The model starts with no rows and reads through its own share of the entries. This keeps the
    // texts alive even after reading_ is replaced.
    jobs_->setTexts(0, [entries = reading_->entries()](int row) { return entries->at(row); });
    // The first part at once, so that the first job's rows can show; the rest once the window
    // has been painted with it.
    if (readJobsPart(std::min(jobsPartMs, kFirstJobsPartMs)))
        listing_.startAfterPainted(cboSearch);
    else
        jobsRead();
}

// Each part opens its own Database. It returns true only while more parts remain; a failure or the
// last part returns false, which ends the run.
bool frmActivity::readJobsPart(int budgetMs) {
    Database db = parts::openDatabase();
    if (!db.isOpen() || !reading_->readPart(db, budgetMs)) {
        // Entries read before a failing part stay listed, because grow is skipped only for this
        // part.
        jobsError_ = QStringLiteral("The jobs could not be read:\r\n") + plainWords(db.error());
        return false;
    }
    jobs_->grow(reading_->entries()->size());
    return !reading_->done();
}

// Once the last part has returned, or the list was read again: a failure is told now, with the
// jobs read before it still listed.
void frmActivity::jobsRead() {
    // The error is taken and cleared at once, so a failure is told only once.
    if (const QString error = std::exchange(jobsError_, {}); !error.isEmpty())
        MessageBox::show(this, error);
}

void frmActivity::LoadActivityRows() {
    // A picker entry begins with the job number, so its first 8 characters are the job. An empty
    // picker leaves the text empty and no query is run.
    txtSearch->setText(cboSearch->currentText().left(8));
    lvwAct->clear();
    // A new vector is made rather than the old one cleared. A running print may still hold the old
    // one, and it is const.
    rows_ = std::make_shared<const std::vector<activity::ActivityRow>>();
    // A count of zero makes a print refused until showRows has run.
    gDetCount = 0;
    if (!txtSearch->text().isEmpty()) {
        Database db = parts::openDatabase();
        auto rows = db.isOpen() ? activity::activityRows(db, txtSearch->text()) : std::nullopt;
        // On failure the message is shown and the list stays empty, with a count of 0.
        if (!rows)
            MessageBox::show(this, QStringLiteral("The activity rows could not be read:\r\n") +
                                       plainWords(db.error()));
        else
            rows_ = std::make_shared<const std::vector<activity::ActivityRow>>(std::move(*rows));
    }
    showRows();
}

void frmActivity::showRows() {
    // All items are built first and then added in one call.
    QList<QTreeWidgetItem*> items;
    for (const activity::ActivityRow& row : *rows_)
        items << new QTreeWidgetItem(QStringList{row.date.toString(Qt::ISODate), row.emplId,
                                                 row.dateText, row.start, row.stop, row.total,
                                                 row.matlCode, row.quantity, row.opCode});
    lvwAct->addTopLevelItems(items);
    gDetCount = static_cast<int>(rows_->size());
    lblLinesOfData->setText(QStringLiteral("Lines Of Data: %1").arg(gDetCount));
}

void frmActivity::PrintActivityReport() {
    if (gDetCount == 0) {
        MessageBox::show(this, QStringLiteral("Cannot Print a Report if No Data Available"));
        return;
    }
    // A second click while a print runs is ignored.
    if (printing_.running()) return;
    gHead = QString::fromLatin1(activity::kActivityTitle);
    // Without a data folder the header has no database to read: the pages carry the rows only.
    const QString job = programState().DataPath.isEmpty() ? QString() : txtSearch->text();
    auto header = std::make_shared<activity::HeaderPage>(
        activity::HeaderPage{gHead, job, apStart->text(), apEnd->text(), {}});
    // A long job's rows print for a while: the header is read in a step, then a page a step.
    PrintRun::Report report;
    // If the database cannot be opened, the header row stays empty and printing still goes on.
    report.reading = {[header] {
        Database db = parts::openDatabase();
        if (db.isOpen()) header->header = activity::readJobHeader(db, header->job).row();
        return PrintRun::Read::Next;
    }};
    // The pages take the rows_ pointer of this moment, so picking another job while printing does
    // not change what is printed.
    report.pages = [header, rows = rows_] {
        return activity::activityReport(printer(), *header, rows, Clock::now());
    };
    printing_.start(std::move(report));
}

void frmActivity::closeEvent(QCloseEvent* event) {
    listing_.cancel();
    // Both runs are cancelled so that neither ticks after the window has closed.
    printing_.cancel();  // the pages printed so far are a whole document
    QWidget::closeEvent(event);
}

void frmActivity::Image1_Click(int index) {
    gCalIndex = index;
    // The calendar is placed under the box it fills: at 240 twips for the start box, 1920 for the
    // end box.
    calDate->move(text::twipsToPixels(index == 0 ? 240 : 1920), text::twipsToPixels(1680));
    const QDate date = parts::dateIn(index == 0 ? apStart : apEnd);
    // An empty or unreadable box opens the calendar on today.
    calDate->setSelectedDate(date.isValid() ? date : Clock::today());
    calDate->show();
    calDate->raise();
}

void frmActivity::calDate_Click(const QDate& date) {
    (gCalIndex == 0 ? apStart : apEnd)->setText(parts::dateText(date));
    calDate->hide();
}
