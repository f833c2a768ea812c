/*
 * Lists jobs filtered by status, client and a date range, sorted on a chosen column, and prints
 * them. Every filter change funnels into LoadJobListing, where prepareList checks the dates,
 * snapshots the choices and starts a SteppedRun; buildStep reads jobs a timed part at a time, then
 * hands them to the model, and built ends the run. gDateGuard is non-empty while the calendar is
 * open or a preset is being written, and no list starts meanwhile. Printing uses the choices of
 * the last finished list, and rebuilds first when the client box names a different client.
 */
#include "reports/activity/frm_listings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <utility>

#include "common/clock.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/slow_step.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_dates.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "reports/activity/daily_listing.h"
#include "reports/activity/listing_report.h"

using parts::make;
using parts::twips;

namespace {

// First entry of the client box; it stands for no client filter, so typedClient and
// cboClient_Click turn it into an empty name.
const QString kAll = QStringLiteral("<All>");

}  // namespace

frmListings::frmListings(QWidget* parent) : QWidget(parent) {
    build();
    loadClients();
    // The window shows with its moving bar first; the jobs are read once it is on the screen.
    if (prepareList()) building_.startAfterPainted(pbarest);
}

void frmListings::build() {
    parts::makeToolWindow(this, QStringLiteral("frmListings"), QStringLiteral("Job Listings"), 9240,
                          6570);
    parts::colour(this, {.text = Qt::black, .face = parts::shades::kSheetFace});
    buildFilters();
    buildDates();
    lvwList = make<QTreeView>(this, QStringLiteral("lvwList"), twips(120, 1800, 8940, 3840));
    parts::nameAfter(lvwList, QStringLiteral("Jobs"));
    lvwList->setRootIsDecorated(false);
    lvwList->setUniformRowHeights(true);
    lvwList->setModel(&model);
    const int widths[] = {700, 1000, 1100, 1100, 1100, 1100, 1100, 3000, 800, 5000, 1200};
    // One width in twips per column, converted to pixels.
    for (int i = 0; i < listing::ColumnCount; ++i)
        lvwList->setColumnWidth(i, text::twipsToPixels(widths[i]));
    // Sorted by the window, not the view: every job of the plant may be listed, and a sort is
    // done under the wait cursor.
    QHeaderView* header = lvwList->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(listing::JobNo, Qt::AscendingOrder);
    // The click handler sorts by whatever section and direction the header's indicator then holds.
    connect(header, &QHeaderView::sectionClicked, this, &frmListings::lvwList_ColumnClick);
    lblLinesOfData =
        parts::wrappedLabel(this, QStringLiteral("lblLinesOfData"),
                            QStringLiteral("Lines Of Data:"), twips(120, 5760, 2400, 255));
    pbarest = make<QProgressBar>(this, QStringLiteral("pbarest"), twips(2640, 5760, 4440, 255));
    pbarest->hide();
    cmdReport = parts::button(this, "cmdReport", "Print Report", twips(7740, 5760, 1320, 315));
    connect(cmdReport, &QPushButton::clicked, this, &frmListings::PrintJobListing);
}

void frmListings::buildFilters() {
    lblClient = parts::wrappedLabel(this, QStringLiteral("lblClient"),
                                    QStringLiteral("Selected Client:"), twips(120, 180, 1300, 255));
    cboClient = parts::picker(this, QStringLiteral("cboClient"), twips(1440, 120, 3000, 315),
                              parts::ChoiceEnds::ListPickOnlyCompleted);
    lblClient->setBuddy(cboClient);
    Label1 = parts::wrappedLabel(this, QStringLiteral("Label1"), QStringLiteral("Sort Order:"),
                                 twips(120, 600, 1300, 255));
    cboSort = parts::picker(this, QStringLiteral("cboSort"), twips(1440, 540, 1500, 315),
                            parts::ChoiceEnds::ListPickOnlyCompleted);
    Label1->setBuddy(cboSort);
    cboSort->addItems(listing::sortChoices());
    // The default sort; prepareList looks this text up in sortChoices to find its column.
    cboSort->setCurrentText(QStringLiteral("Job #"));
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), twips(3000, 570, 1500, 255));
    Check1->setText(QStringLiteral("Descending"));
    const char* captions[] = {"Open", "Closed", "Both"};
    // Grouped so only one status is checked at a time; Open starts checked, matching gOption's
    // initial value.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option1[i] =
            parts::option(this, QStringLiteral("Option1(%1)").arg(i),
                          QString::fromLatin1(captions[i]), twips(120 + 1000 * i, 1020, 960, 255));
        group->addButton(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, &frmListings::Option1_Click);
    }
    Option1[0]->setChecked(true);
    // activated fires on a user's pick, not on the setCurrentIndex call in loadClients.
    connect(cboClient, &QComboBox::activated, this, &frmListings::cboClient_Click);
    connect(cboSort, &QComboBox::activated, this, &frmListings::cboSort_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmListings::Check1_Click);
}

void frmListings::buildDates() {
    const parts::DateRanges d =
        parts::dateRanges(this, QStringLiteral("fraDates"), twips(4560, 60, 4560, 1335),
                          QStringLiteral("asStart"), QStringLiteral("asEnd"));
    fraDates = d.frame;
    optDefault = d.optDefault;
    optToday = d.optToday;
    optMonth = d.optMonth;
    Label4 = d.caption;
    asStart = d.start;
    asEnd = d.end;
    // The initial range the first list is built from.
    asStart->setText(QStringLiteral("01/01/2000"));
    asEnd->setText(QStringLiteral("12/31/2080"));
    // A press in either box opens the calendar for that box; see eventFilter.
    for (int i = 0; i < 2; ++i) {
        (i == 0 ? asStart : asEnd)->installEventFilter(this);
        Image1[i] = d.image[i];
        connect(Image1[i], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
    }
    calDate =
        parts::popupCalendar(this, twips(4320, 1320, 2415, 2175), &frmListings::calDate_Click);
    // A calendar left without a pick closes, and the typed dates count again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving anywhere outside the calendar and its children closes it; clearing the
        // guard lets prepareList run again.
        if (calDate->isVisible() && now && now != calDate && !calDate->isAncestorOf(now)) {
            calDate->hide();
            gDateGuard.clear();
        }
    });
    // The all-dates preset keeps gDate as it is; the today and this-month presets set it.
    connect(optDefault, &QRadioButton::clicked, this,
            [this] { setRange(activity::allDates(), gDate); });
    connect(optToday, &QRadioButton::clicked, this, [this] {
        setRange({Clock::today(), Clock::today()}, true);
    });
    connect(optMonth, &QRadioButton::clicked, this,
            [this] { setRange(activity::thisMonth(Clock::today()), true); });
}

void frmListings::loadClients() {
    cboClient->addItem(kAll);
    Database db = parts::openDatabase();
    const auto names = db.isOpen() ? listing::clientNames(db) : std::nullopt;
    // With no names read, the box keeps only <All>.
    if (!names) {
        MessageBox::show(
            this, QStringLiteral("The customers could not be read:\r\n") + plainWords(db.error()));
        return;
    }
    QStringList sorted = *names;
    // Sorted without regard to case and placed after <All>, so index 0 stays the all-clients
    // entry.
    sorted.sort(Qt::CaseInsensitive);
    cboClient->addItems(sorted);
    cboClient->setCurrentIndex(0);
}

void frmListings::LoadJobListing() {
    if (!prepareList()) return;
    // repaint rather than update, since building_.start may read before control returns to the
    // event loop.
    pbarest->repaint();  // on the screen before the first part is read
    building_.start();   // a short list is built before the click returns
}

bool frmListings::prepareList() {
    // A set guard means the calendar is open or a preset is being written, and no list starts.
    if (!gDateGuard.isEmpty()) return false;
    const std::optional<QDate> first = readDate(asStart, QStringLiteral("Starting on"));
    // The end date is read only once the start date passes, so the user sees at most one date
    // message.
    const std::optional<QDate> last =
        first ? readDate(asEnd, QStringLiteral("Ending on")) : std::nullopt;
    if (!last) return false;
    gCust = typedClient();
    listing::Filter filter{gOption, gCust, gDate, *first, *last};
    // A typed text that names no choice keeps the column; the direction follows the box.
    int sortColumn = listing::sortChoices().indexOf(cboSort->currentText());
    // The sort choices are looked up by position, choice i naming column i. Example: text typed
    // into cboSort that matches no choice gives -1, and the header's current section is kept.
    if (sortColumn < 0) sortColumn = lvwList->header()->sortIndicatorSection();
    const Qt::SortOrder order = Check1->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder;
    lvwList->header()->setSortIndicator(sortColumn, order);
    model.setOrder(sortColumn, order);
    // Every job of the plant may be listed: read a part a step, then sorted, under the wait
    // cursor and the moving progress bar. A choice made meanwhile starts the list again.
    building_.cancel();
    // The Listed snapshot is copied to listed_ only when the list completes, so a failed or
    // cancelled build leaves the previous client and dates in place.
    list_.emplace(listing::JobsReader(filter),
                  Listed{statusWord(), cboClient->currentText(), asStart->text(), asEnd->text()});
    // A 0..0 range makes the bar a moving busy indicator with no percentage.
    pbarest->setRange(0, 0);
    pbarest->show();
    return true;
}

// Returns true while another step is needed and false once the run should end, after success or
// failure.
bool frmListings::buildStep() {
    Building& list = *list_;
    if (!list.reader.done()) {
        // Taken before readPart, so it tells whether this step reads the first part.
        const bool first = !list.reader.started();
        Database db = parts::openDatabase();
        // readPart is given listPartMs as its time for this step; a false return, or a database
        // that did not open, empties the list.
        if (!db.isOpen() || !list.reader.readPart(db, listPartMs)) {
            model.setJobs({});
            gDetCount = 0;
            lblLinesOfData->setText(QStringLiteral("Lines Of Data:"));
            printWhenListed_ = false;  // nothing was listed to print; a new Print tries again
            const QString error = plainWords(db.error());
            // The message is shown after the step ends, not from inside it.
            building_.afterStep([this, error] {
                MessageBox::show(this, QStringLiteral("The jobs could not be read:\r\n") + error);
            });
            return false;
        }
        // A list read in one part is sorted in the same step; a longer one in a step of its own.
        if (!first || !list.reader.done()) return true;
    }
    // Example: a long list reads part one (first true, not done) and returns; later steps read on,
    // and the step after the one that finishes reading lands here and takes the jobs.
    model.setJobs(list.reader.take());
    gDetCount = model.rowCount();
    lblLinesOfData->setText(QStringLiteral("Lines Of Data: %1").arg(gDetCount));
    listed_ = list.listed;
    return false;
}

void frmListings::built(SteppedRun::Ending ending) {
    list_.reset();
    pbarest->hide();
    // The flag is cleared on every ending; printing follows only a build that ended Done, and a
    // failed read has already cleared it.
    if (!std::exchange(printWhenListed_, false) || ending != SteppedRun::Ending::Done) return;
    PrintJobListing();
}

void frmListings::lvwList_ColumnClick() {
    const parts::BusyCursor busy;  // every job listed is sorted again
    const QHeaderView* header = lvwList->header();
    model.sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

std::optional<QDate> frmListings::readDate(QLineEdit* box, const QString& caption) {
    const std::optional<QDate> date = daily::listingDate(box->text());
    if (!date) {
        MessageBox::show(this, QStringLiteral("The date \"%1\" under \"%2\" cannot be read.\r\n"
                                              "Type it as mm/dd/yyyy, for example 01/31/2027, or "
                                              "pick it from the calendar.")
                                   .arg(box->text().trimmed(), caption));
        return std::nullopt;
    }
    // The accepted date is written back in parts::dateText's form, so the box shows the day as it
    // will be used.
    box->setText(parts::dateText(*date));  // the day as it was understood
    return date;
}

// A name typed in other capitals than the list's is that customer; an empty box is all.
int frmListings::clientNamed() const {
    const QString typed = cboClient->currentText().trimmed();
    if (typed.isEmpty()) return 0;
    // An exact, case-sensitive match wins; otherwise MatchFixedString matches ignoring case, so
    // typing acme finds ACME.
    const int index = cboClient->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 ? index : cboClient->findText(typed, Qt::MatchFixedString);
}

QString frmListings::typedClient() {
    // The box takes the list's own spelling, so what is later compared and stored is the entry's
    // text.
    if (const int index = clientNamed(); index >= 0)
        cboClient->setEditText(cboClient->itemText(index));
    // A name matching no entry is returned as typed.
    return cboClient->currentText() == kAll ? QString() : cboClient->currentText();
}

void frmListings::Option1_Click() {
    // Open and Closed follow their radios; Both is what remains when neither is checked.
    gOption = Option1[0]->isChecked()   ? activity::JobStatus::Open
              : Option1[1]->isChecked() ? activity::JobStatus::Closed
                                        : activity::JobStatus::Both;
    LoadJobListing();
}

void frmListings::cboClient_Click() {
    gCust = cboClient->currentText() == kAll ? QString() : cboClient->currentText();
    LoadJobListing();
}

void frmListings::cboSort_Click() {
    gDate = true;
    LoadJobListing();
}

void frmListings::Check1_Click() {
    gDate = true;
    LoadJobListing();
}

void frmListings::setRange(const activity::DateRange& range, bool applies) {
    // The guard is held while both boxes are written and cleared before LoadJobListing, which
    // would refuse while it is set.
    gDateGuard = QStringLiteral("Preset");
    asStart->setText(parts::dateText(range.first));
    asEnd->setText(parts::dateText(range.last));
    gDateGuard.clear();
    calDate->hide();
    // applies becomes gDate in the Filter built by prepareList.
    gDate = applies;
    LoadJobListing();
}

void frmListings::Image1_Click(int index) {
    gDateGuard = index == 0 ? QStringLiteral("Start") : QStringLiteral("End");
    // The calendar opens under the box it fills: 4320 twips across for the start, 6240 for the
    // end.
    calDate->move(text::twipsToPixels(index == 0 ? 4320 : 6240), text::twipsToPixels(1320));
    const QDate date = parts::dateIn(index == 0 ? asStart : asEnd);
    calDate->setSelectedDate(date.isValid() ? date : Clock::today());
    calDate->show();
    calDate->raise();
    // Focus goes to the calendar so the focusChanged handler can close it when the user moves
    // elsewhere.
    calDate->setFocus();
}

void frmListings::calDate_Click(const QDate& date) {
    // The guard names the box the calendar was opened for; if it was cleared meanwhile, neither
    // box changes and only the list reloads.
    if (gDateGuard == QStringLiteral("Start")) asStart->setText(parts::dateText(date));
    if (gDateGuard == QStringLiteral("End")) asEnd->setText(parts::dateText(date));
    calDate->hide();
    gDateGuard.clear();
    LoadJobListing();
}

QString frmListings::statusWord() const {
    if (Option1[0]->isChecked()) return QStringLiteral("Open");
    if (Option1[1]->isChecked()) return QStringLiteral("Closed");
    return QStringLiteral("Both");
}

void frmListings::PrintJobListing() {
    if (printing_.running()) return;
    // The pages are of the client the box names: one typed and not yet listed is taken as a
    // pick, and printed once listed; a name no client has is refused.
    const int client = clientNamed();
    if (client < 0) {
        MessageBox::show(this, QStringLiteral("No client is named \"%1\". Pick a client from "
                                              "the Selected Client list, or <All>.")
                                   .arg(cboClient->currentText().trimmed()));
        return;
    }
    // Example: typing acme when ACME was last listed matches, so nothing is rebuilt; naming
    // another client rebuilds, and built prints once that list completes.
    if (cboClient->itemText(client) != listed_.client) {
        printWhenListed_ = true;
        LoadJobListing();
        // When prepareList refused, or a short list was built and printed within LoadJobListing,
        // nothing is running, and the flag is cleared so a later build does not print.
        if (!building_.running()) printWhenListed_ = false;
        return;
    }
    if (gDetCount == 0) {
        MessageBox::show(this, QStringLiteral("Cannot Print a Report if No Data Available"));
        return;
    }
    // Every job of the plant prints for a while: a page a step, the jobs as listed now.
    PrintRun::Report report;
    // The subtitle comes from listed_, the choices of the list shown, not the boxes' current text.
    report.pages =
        [jobs = model.sharedJobs(),
         subtitle = listing::subtitle(listed_.status, listed_.client, listed_.start, listed_.end)] {
            return listing::listingReport(printer(), jobs, subtitle, Clock::now());
        };
    // A finished report closes the window.
    report.printed = [this] { close(); };
    printing_.start(std::move(report));
}

void frmListings::closeEvent(QCloseEvent* event) {
    // Both the list build and the print run are stopped before the window closes.
    building_.cancel();
    printing_.cancel();  // the pages printed so far are a whole document
    QWidget::closeEvent(event);
}

bool frmListings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == asStart) Image1_Click(0);
        if (watched == asEnd) Image1_Click(1);
    }
    return QWidget::eventFilter(watched, event);
}
