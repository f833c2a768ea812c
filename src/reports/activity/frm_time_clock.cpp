/*
 * Shows one employee's name, phone, masked SSN and two hour totals over a chosen date range. The
 * constructor fills the employee and range lists with gLoading at -1, so the pickers' handlers
 * skip refreshing while they are set up, then refreshes once. Each pick of an employee or a range
 * calls RefreshTimeCard, which re-reads the employee row and sums the time card rows for the dates
 * in the two date boxes. Preset ranges fill those boxes; the custom range shows them for typing or
 * for the popup calendar. breakCodes_, when set, supplies the lunch and break codes for the query.
 */
#include "reports/activity/frm_time_clock.h"

#include <QApplication>
#include <QKeyEvent>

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
#include "reports/activity/hours_text.h"
#include "reports/activity/time_card.h"

using parts::make;
using parts::twips;

namespace {

constexpr int kPanel = 240;  // the panel's corner in the window, twips

// A place on the panel, in the window's pixels.
QRect onPanel(int left, int top, int width, int height) {
    // Example: onPanel(915, 285, ...) lands at 1155, 525 twips in the window.
    return twips(kPanel + left, kPanel + top, width, height);
}

QLabel* valueLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    QLabel* label = parts::wrappedLabel(parent, name, {}, geometry);
    // Plain text, so database values are shown literally and never read as rich text.
    label->setTextFormat(Qt::PlainText);
    parts::colour(label, {.text = parts::shades::kPanelCaption});
    return label;
}

QString errorText(const DbError& error) {
    // Gives text of the form "Error <number>: <words>".
    return QStringLiteral("Error %1: %2").arg(error.number).arg(plainWords(error));
}

}  // namespace

frmTimeClock::frmTimeClock(station::BreakCodesSource breakCodes, QWidget* parent)
    : QWidget(parent), breakCodes_(std::move(breakCodes)) {
    build();
    lblName->clear();
    // The stored query is a convenience for other programs; the card never depends on it.
    if (Database db = parts::openDatabase(); db.isOpen()) timecard::SaveTimeClockQuery(db);
    // -1 tells cboEmplID_Click and cmbDates_Click not to refresh while the lists are filled; the
    // single refresh follows.
    gLoading = -1;
    FillTimeCardLists();
    RefreshTimeCard();
    // From here on, each pick refreshes the card.
    gLoading = 0;
}

QLabel* frmTimeClock::tag(const QString& caption, QWidget* buddy) {
    // Example: a buddy at x gets its caption at x minus 840 twips, 800 twips wide, leaving a 40
    // twip gap, with the buddy's top and height.
    const QRect place = buddy->geometry();
    return parts::buddyLabel(this, {}, caption,
                             QRect(place.left() - text::twipsToPixels(840), place.top(),
                                   text::twipsToPixels(800), place.height()),
                             buddy);
}

void frmTimeClock::build() {
    parts::makeToolWindow(this, QStringLiteral("frmTimeClock"),
                          QStringLiteral("Employee Time Card"), 4380, 4935);
    parts::colour(this, {.text = Qt::black, .face = parts::shades::kLightGrey});
    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"), twips(240, 240, 3855, 4305));
    Picture1->setFrameShape(QFrame::StyledPanel);
    pnlHeader = make<QFrame>(Picture1, QStringLiteral("pnlHeader"), twips(0, 0, 3855, 4275));
    pnlHeader->lower();
    cboEmplID = make<QComboBox>(this, QStringLiteral("cboEmplID"), onPanel(915, 285, 825, 315));
    // Key presses are filtered so the number can only be picked; see eventFilter.
    cboEmplID->installEventFilter(this);
    tag(QStringLiteral("&Empl ID:"), cboEmplID);
    Label1 = parts::wrappedLabel(this, QStringLiteral("Label1"),
                                 QStringLiteral("Available 1st Shift Only"),
                                 onPanel(1800, 340, 1815, 255));
    lblName = valueLabel(this, QStringLiteral("lblName"), onPanel(915, 690, 2085, 195));
    lblPhone = valueLabel(this, QStringLiteral("lblPhone"), onPanel(915, 945, 1875, 195));
    tag(QStringLiteral("Phone #:"), lblPhone);
    lblSSN = valueLabel(this, QStringLiteral("lblSSN"), onPanel(915, 1215, 1875, 195));
    tag(QStringLiteral("SSN:"), lblSSN);
    cmbDates = make<QComboBox>(this, QStringLiteral("cmbDates"), onPanel(900, 1500, 2490, 315));
    tag(QStringLiteral("&Dates:"), cmbDates);
    lblDates = valueLabel(this, QStringLiteral("lblDates"), onPanel(885, 1965, 2625, 195));
    const int dateLeft[2] = {885, 2295}, imageLeft[2] = {1960, 3360};
    for (int i = 0; i < 2; ++i) {
        txtDate[i] = make<QLineEdit>(this, QStringLiteral("txtDate(%1)").arg(i),
                                     onPanel(dateLeft[i], 1920, 1080, 285));
        txtDate[i]->setPlaceholderText(QStringLiteral("__/__/____"));
        txtDate[i]->installEventFilter(this);
        // The date boxes and their calendar buttons show only for the custom range.
        txtDate[i]->hide();
        Image1[i] = parts::calendarButton(this, QStringLiteral("Image1(%1)").arg(i),
                                          onPanel(imageLeft[i], 1920, 285, 270));
        Image1[i]->hide();
        connect(Image1[i], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
    }
    buildTotals();
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"), onPanel(1560, 3960, 915, 255));
    cmdExit->setText(QStringLiteral("Exit"));
    calDate = parts::popupCalendar(this, twips(0, 2160, 2415, 2175), &frmTimeClock::calDate_Click);
    connect(cboEmplID, &QComboBox::activated, this, &frmTimeClock::cboEmplID_Click);
    connect(cmbDates, &QComboBox::activated, this, &frmTimeClock::cmbDates_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTimeClock::cmdExit_Click);
}

void frmTimeClock::buildTotals() {
    auto* shape = make<QFrame>(this, QStringLiteral("Shape1"), onPanel(900, 2490, 2490, 1065));
    shape->setFrameShape(QFrame::Panel);
    shape->setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < 2; ++i) {
        lblTotals[i] = valueLabel(this, QStringLiteral("lblTotals(%1)").arg(i),
                                  onPanel(2370, 2775 + 285 * i, 870, 210));
        QLabel* caption =
            tag(i == 0 ? QStringLiteral("Total Attended:") : QStringLiteral("Total Payable:"),
                lblTotals[i]);
        // Widened 300 twips to the left to fit the longer total captions.
        caption->setGeometry(caption->geometry().adjusted(-text::twipsToPixels(300), 0, 0, 0));
    }
}

void frmTimeClock::FillTimeCardLists() {
    Database db = parts::openDatabase();
    // A database that did not open reads no rows, its error kept.
    auto rows = db.select(QStringLiteral(
        "SELECT EmplID FROM EMPLOYEES WHERE EmplID IS NOT NULL GROUP BY EmplID ORDER BY EmplID"));
    // A failed select shows the error and leaves both lists empty.
    if (!rows) {
        MessageBox::show(this, errorText(db.error()));
        return;
    }
    QStringList numbers;
    while (rows->next()) numbers << rows->value(0).toString();
    // With no employees, the range list is not filled either.
    if (numbers.isEmpty()) {
        MessageBox::show(this, QStringLiteral("No Records Found"));
        return;
    }
    cboEmplID->addItems(numbers);
    cboEmplID->setCurrentIndex(0);
    cmbDates->addItems(timecard::rangeChoices());
    // Index 1 is the range chosen at start.
    cmbDates->setCurrentIndex(1);
    // Fills the date boxes for that range; gLoading is still -1, so no refresh yet.
    cmbDates_Click();
}

void frmTimeClock::cboEmplID_Click() {
    if (gLoading != -1) RefreshTimeCard();
}

void frmTimeClock::cmbDates_Click() {
    const int choice = cmbDates->currentIndex();
    // Preset ranges write their dates into the boxes even while hidden, since showTotals always
    // reads the boxes; choosing custom leaves the last dates there as a start.
    const bool custom = choice == timecard::kCustomRange;
    if (!custom) {
        const timecard::Range range = timecard::rangeFor(choice, Clock::today());
        txtDate[0]->setText(timecard::dateText(range.first));
        txtDate[1]->setText(timecard::dateText(range.last));
        lblDates->setText(timecard::rangeText(choice, range));
    }
    for (int i = 0; i < 2; ++i) {
        txtDate[i]->setVisible(custom);
        Image1[i]->setVisible(custom);
    }
    lblDates->setVisible(!custom);
    if (gLoading != -1) RefreshTimeCard();
}

void frmTimeClock::RefreshTimeCard() {
    // The wait cursor lasts through both reads.
    const parts::BusyCursor busy;
    showEmployee();
    showTotals();
}

void frmTimeClock::showEmployee() {
    // Cleared first, so a failed read or an unknown number leaves blanks rather than the previous
    // employee.
    lblName->clear();
    lblPhone->clear();
    lblSSN->clear();
    // If an EmplID occurs more than once, only its first row by rowid is shown.
    Database db = parts::openDatabase();
    auto row = db.select(QStringLiteral("SELECT Name, Phone, SSN FROM EMPLOYEES WHERE EmplID = ? "
                                        "ORDER BY rowid LIMIT 1"),
                         {cboEmplID->currentText()});
    if (!row) {
        MessageBox::show(this, errorText(db.error()) + QStringLiteral("\r\n\r\n"));
        return;
    }
    // No row: the labels stay empty and no message is shown.
    if (!row->next()) return;
    lblName->setText(row->value(0).toString());
    lblPhone->setText(row->value(1).toString());
    lblSSN->setText(timecard::maskedSsn(row->value(2).toString()));
}

void frmTimeClock::showTotals() {
    timecard::Query query;
    query.emplId = cboEmplID->currentText();
    const auto first = timecard::parseDateBox(txtDate[0]->text());
    const auto last = timecard::parseDateBox(txtDate[1]->text());
    if (!first || !last) {
        // The message names the first box that fails to parse.
        const QString bad = first ? txtDate[1]->text() : txtDate[0]->text();
        MessageBox::show(this, QStringLiteral("Error: \"%1\" is not a date of the form "
                                              "mm/dd/yyyy.\r\n\r\n")
                                   .arg(bad));
        return;
    }
    query.first = *first;
    query.last = *last;
    // Without a source, the query's lunch and break codes stay as timecard::Query leaves them.
    if (breakCodes_) {
        const station::BreakCodes codes = breakCodes_();
        query.lunchCode = codes.lunch;
        query.breakCode = codes.breakCode;
    }
    Database db = parts::openDatabase();
    // A database that did not open is treated like a failed read and reported with its error.
    const auto rows = db.isOpen() ? timecard::rows(db, query) : std::nullopt;
    if (!rows) {
        MessageBox::show(this, errorText(db.error()) + QStringLiteral("\r\n\r\n"));
        return;
    }
    const timecard::Totals totals = timecard::SumTimeCardTotals(*rows);
    lblTotals[0]->setText(activity::FormatHours(totals.attended, 3, 0));
    lblTotals[1]->setText(activity::FormatHours(totals.payable, 3, 0));
}

void frmTimeClock::Image1_Click(int index) {
    // Remembered so calDate_Click writes the pick into the box the calendar was opened for.
    gCalIndex = index;
    // The calendar opens under its box: the start box's at the panel's edge, the end box's 1400
    // twips further right.
    calDate->move(text::twipsToPixels(kPanel + (index == 0 ? 0 : 1400)),
                  text::twipsToPixels(kPanel + 2160));
    const auto date = timecard::parseDateBox(txtDate[index]->text());
    // A box holding no valid date opens the calendar on today.
    calDate->setSelectedDate(date && date->isValid() ? *date : Clock::today());
    calDate->show();
    calDate->raise();
}

void frmTimeClock::calDate_Click(const QDate& date) {
    // Only the box is set; the totals are read again on the next pick of an employee or a range.
    txtDate[gCalIndex]->setText(timecard::dateText(date));
    calDate->hide();
}

void frmTimeClock::cmdExit_Click() {
    close();
}

bool frmTimeClock::eventFilter(QObject* watched, QEvent* event) {
    // The number is chosen from the list: typed characters never reach the box.
    if (watched == cboEmplID && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Printable characters from 32 to 127 are swallowed; empty text and control keys such as
        // arrows pass on, so the list can still be stepped through.
        if (!typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() <= 127)
            return true;
    }
    // A press in a date box opens the calendar for it, and the press is still passed on.
    for (int i = 0; i < 2; ++i)
        if (watched == txtDate[i] && event->type() == QEvent::MouseButtonPress) Image1_Click(i);
    return QWidget::eventFilter(watched, event);
}
