/*
 * Lists every posting of one day in a five-column list and prints them as a report. The date box
 * drives everything: each change of its text reloads the list, and showing or reactivating the
 * window puts today in it, unless the window is regaining focus from a modal dialog. The calendar
 * button, or a press in the box, toggles a popup calendar whose pick is written into the box and
 * so reloads the list. Printing reads the rows back out of the list, then a PrintRun steps through
 * a database read and the pages, and closing the window cancels it.
 */
#include "reports/activity/frm_daily.h"

#include <QApplication>
#include <QHeaderView>

#include "common/clock.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/slow_step.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_dates.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "reports/activity/daily_listing.h"
#include "reports/activity/daily_report.h"

using parts::make;
using parts::twips;

namespace {

// Copies the five column texts of each top-level item, in list order, so the report prints the
// rows on screen; an empty list gives an empty vector.
std::vector<daily::Row> listedRows(const QTreeWidget* list) {
    std::vector<daily::Row> rows;
    rows.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.push_back({item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)});
    }
    return rows;
}

}  // namespace

frmDaily::frmDaily(QWidget* parent) : QWidget(parent) {
    build();
}

void frmDaily::build() {
    parts::makeToolWindow(this, QStringLiteral("frmDaily"),
                          QStringLiteral("Daily Posting Activity"), 7260, 5985);
    parts::colour(this, {.text = Qt::black, .face = parts::shades::kSheetFace});
    lblAcct =
        parts::banner(this, QStringLiteral("lblAcct(3)"), QStringLiteral("Daily Posting Activity"),
                      7200, parts::shades::kBannerFace, parts::shades::kBannerText);
    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), twips(1680, 600, 3255, 855));
    Frame1->setTitle(QStringLiteral("Daily Activity"));
    Label4 =
        parts::wrappedLabel(Frame1, QStringLiteral("Label4"),
                            QStringLiteral("Enter Date for Listing: "), twips(120, 360, 1605, 255));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    asStart = make<QLineEdit>(Frame1, QStringLiteral("asStart"), twips(1720, 320, 1100, 285));
    Label4->setBuddy(asStart);
    // The filter turns a mouse press in the box into a calendar click; see eventFilter.
    asStart->installEventFilter(this);
    Image1 = parts::calendarButton(Frame1, QStringLiteral("Image1"), twips(2815, 330, 285, 270));
    lvwList = make<QTreeWidget>(this, QStringLiteral("lvwList"), twips(120, 1800, 6855, 3255));
    parts::nameAfter(lvwList, QStringLiteral("Postings of the day"));
    lvwList->setRootIsDecorated(false);
    lvwList->setUniformRowHeights(true);
    lvwList->setHeaderLabels({QStringLiteral("Job Number"), QStringLiteral("Employee"),
                              QStringLiteral("Location"), QStringLiteral("Time"),
                              QStringLiteral("OpCode")});
    // Column widths in twips, one per header label, converted to pixels below.
    const int widths[] = {1200, 1440, 2000, 1000, 1000};
    for (int i = 0; i < 5; ++i) lvwList->setColumnWidth(i, text::twipsToPixels(widths[i]));
    lblNoPostings = parts::label(this, "lblNoPostings", "", twips(120, 5160, 5520, 255));
    lblNoPostings->hide();
    cmdReport = make<QPushButton>(this, QStringLiteral("cmdReport"), twips(5760, 5160, 1215, 255));
    cmdReport->setText(QStringLiteral("Print Report"));
    cmdDaily = make<QPushButton>(this, QStringLiteral("cmdDaily"), twips(2160, 6120, 1600, 255));
    cmdDaily->setText(QStringLiteral("Get Daily Listing"));
    // Hidden: the listing is loaded on each change of the date box instead, though the button
    // stays connected.
    cmdDaily->hide();
    calDate = parts::popupCalendar(this, twips(1695, 6900, 2415, 2175), &frmDaily::calDate_Click);
    connect(asStart, &QLineEdit::textChanged, this, &frmDaily::asStart_Change);
    parts::nameAfter(Image1, Label4->text() + QStringLiteral(", from the calendar"));
    connect(Image1, &QToolButton::clicked, this, &frmDaily::Image1_Click);
    connect(cmdDaily, &QPushButton::clicked, this, &frmDaily::LoadDailyListing);
    connect(cmdReport, &QPushButton::clicked, this, &frmDaily::PrintDailyReport);
}

void frmDaily::Activate() {
    const QString today = Clock::today().toString(QStringLiteral("MM/dd/yyyy"));
    // A box that already holds today is left alone, so the list shown is not read again.
    if (asStart->text() == today) return;
    asStart->setText(today);
}

void frmDaily::asStart_Change() {
    // Runs on every keystroke too; LoadDailyListing ignores text that is not yet a whole date.
    station::windowAt(this, station::WindowMoment::Reload);
    LoadDailyListing();
}

void frmDaily::LoadDailyListing() {
    // Cleared first, so a date that cannot be read, or a day that fails to load, leaves an empty
    // list.
    lvwList->clear();
    lblNoPostings->hide();
    // Only a complete date names a month's file: half-typed text is no day to list.
    const auto day = daily::listingDate(asStart->text());
    if (!day) return;
    // A busy day's list takes a while to read and fill: the user sees it coming first.
    const parts::BusyCursor busy;
    showReadingSign(*day);
    const daily::Listing listing = daily::readListing(programState().DataPath, *day);
    // The reading sign is taken down before the outcome decides what, if anything, the label says
    // next.
    lblNoPostings->hide();
    if (!listing.error.isEmpty()) {
        MessageBox::show(this,
                         QStringLiteral("The postings could not be read:\r\n") + listing.error);
        return;
    }
    if (listing.rows.empty()) {
        lblNoPostings->setText(daily::noPostingsOn(*day));
        lblNoPostings->show();
        return;
    }
    // Items are built first and added in one call, not inserted one row at a time.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(listing.rows.size()));
    for (const daily::Row& row : listing.rows)
        items << new QTreeWidgetItem(
            QStringList{row.job, row.employee, row.location, row.time, row.opCode});
    lvwList->addTopLevelItems(items);
}

void frmDaily::showReadingSign(const QDate& day) {
    lblNoPostings->setText(QStringLiteral("Reading the postings of %1...")
                               .arg(day.toString(QStringLiteral("MM/dd/yyyy"))));
    lblNoPostings->show();
    // The read that follows runs without returning to the event loop, so a forced repaint is the
    // only way the sign appears before it; a hidden window needs none.
    if (isVisible()) repaint();
}

void frmDaily::PrintDailyReport() {
    ProgramState& state = programState();
    // The database file is derived from the data folder each time a report starts.
    state.DatabasePath = databaseFileIn(state.DataPath);
    station::windowAt(this, station::WindowMoment::Print);
    if (lvwList->topLevelItemCount() == 0) {
        MessageBox::show(this, QString::fromLatin1(daily::kNoData));
        return;
    }
    // A click while a report is printing is ignored rather than queued.
    if (printing_.running()) return;
    // A busy day prints for a while: the shop tables are read in a step, then a page a step,
    // the progress and its Cancel shown throughout.
    auto rows = std::make_shared<std::vector<daily::Row>>(listedRows(lvwList));
    PrintRun::Report report;
    // rows is shared by both steps: reading replaces the listed rows with those reportRows
    // returns, and the pages are drawn from the replaced rows.
    report.reading = {[this, rows, file = state.DatabasePath] {
        Database db = Database::open(file);
        auto named = db.isOpen() ? daily::reportRows(db, *rows) : std::nullopt;
        if (named) {
            *rows = std::move(*named);
            return PrintRun::Read::Next;
        }
        const QString why = QStringLiteral("The report could not read the shop tables:\r\n") +
                            plainWords(db.error());
        // The message waits until the step ends; returning Nothing stops the run before any page.
        printing_.afterStep([this, why] { MessageBox::show(this, why); });
        return PrintRun::Read::Nothing;
    }};
    // The date is the box's text when Print was clicked, not when the pages are drawn.
    report.pages = [rows, date = asStart->text()] {
        return daily::dailyReport(printer(), rows, date, Clock::now());
    };
    printing_.start(std::move(report));
}

void frmDaily::closeEvent(QCloseEvent* event) {
    printing_.cancel();  // the pages printed so far are a whole document
    QWidget::closeEvent(event);
}

void frmDaily::Image1_Click() {
    calDate->move(text::twipsToPixels(1695), text::twipsToPixels(1140));
    // Toggles: a second click hides an open calendar, though its date is still set below.
    calDate->setVisible(calDate->isHidden());
    calDate->raise();
    const auto day = daily::listingDate(asStart->text());
    // A box that holds no whole date opens the calendar on today.
    calDate->setSelectedDate(day ? *day : Clock::today());
}

void frmDaily::calDate_Click(const QDate& date) {
    // Setting the text fires asStart_Change, so a pick reloads the list.
    asStart->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
    calDate->hide();
}

void frmDaily::changeEvent(QEvent* event) {
    // On deactivation the flag records whether a modal widget took over; on reactivation it is
    // read and cleared at once, and only a return from elsewhere resets the date. Example: an
    // error box from a load closes, the flag is true, and the typed date stays.
    if (event->type() == QEvent::ActivationChange) {
        // Coming back from a message box or dialog is no return from another window: the day
        // the user chose stays.
        if (!isActiveWindow())
            backFromDialog_ = QApplication::activeModalWidget() != nullptr;
        else if (!std::exchange(backFromDialog_, false))
            Activate();
    }
    QWidget::changeEvent(event);
}

void frmDaily::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the base handler, so the window is shown before today is set and the list loads.
    Activate();
}

bool frmDaily::eventFilter(QObject* watched, QEvent* event) {
    // The press is still passed to the base filter, so the box receives it too.
    if (watched == asStart && event->type() == QEvent::MouseButtonPress) Image1_Click();
    return QWidget::eventFilter(watched, event);
}
