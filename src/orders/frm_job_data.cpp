/*
 * Shows one job at a time, read by row id through `datJobNo`, with the activity rows of that job
 * stepped by `datModa` in editable boxes. `Form_Load` reads the job ids into `jobs_`. `showJob`
 * fills the header fields and the stock line, then `openActivity` reloads `activity_`.
 * `showActivity` fills the boxes and records `shown_`, the baseline that `changedBoxes` compares
 * against. Before either cursor moves, `datModa_Validate` runs `storeChangedRow`, and a refused or
 * conflicting store keeps the cursor where it is. Clicking the date box opens a calendar below the
 * boxes and grows the window while it shows; closing the window stores pending changes or asks
 * before dropping them.
 */
#include "orders/frm_job_data.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "common/box_text.h"
#include "common/clock.h"
#include "common/controls.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/record_form.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_dates.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"

using controls::make;
using controls::twips;
using namespace jobdata;

namespace {

// Style sheet text giving the frame-caption shade as text colour; every header field, count label
// and the stock line use it.
QString darkRed() {
    return QStringLiteral("color: %1;").arg(parts::shades::kFrameCaption.name());
}

// The window's own height; the calendar below the activity boxes makes it taller while open.
const int kWindowHeight = 4875;
// Just below the lower row of activity boxes, under the date box's column: it covers no box.
const int kCalendarLeft = 2160, kCalendarTop = 4110;

// The caption's width runs from `left` to 60 twips short of the field it names, so left 120 and
// fieldLeft 1200 give a caption 1020 twips wide that ends just before the field.
QLabel* caption(QWidget* parent, const char* name, const char* text, int left, int top,
                int fieldLeft) {
    auto* l = make<QLabel>(parent, name, twips(left, top, fieldLeft - left - 60, 255));
    l->setText(QString::fromLatin1(text));
    l->setFont(msSansSerif(8.25, true));
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return l;
}

// A read-only value display: a boxed label in the dark-red text colour, filled by `showJob`.
QLabel* field(QWidget* parent, const char* name, QRect geometry) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(darkRed());
    return l;
}

// A bordered dark-red field, 285 twips high, with its caption to its left.
QLabel* labelledField(QWidget* parent, const char* captionText, int captionLeft, int captionTop,
                      const char* name, int left, int top, int width) {
    caption(parent, nullptr, captionText, captionLeft, captionTop, left);
    return field(parent, name, twips(left, top, width, 285));
}

// Bold, right-aligned dark-red text for the job and activity counts.
QLabel* countLabel(QWidget* parent, const char* name, QRect geometry) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setFont(msSansSerif(8.25, true));
    l->setStyleSheet(darkRed());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A panel in the button-face colour with a grey drop shadow, behind a block of fields.
void shadowedPanel(QWidget* parent, int left, int top, int width, int height) {
    // The shadow is created first and offset 60 twips down and right: the panel created after it
    // stacks above it, so the shadow shows only along the lower and right edges.
    auto* shadow = make<QWidget>(parent, QString(), twips(left + 60, top + 60, width, height));
    shadow->setStyleSheet(parts::backgroundStyle(parts::shades::kShadow));
    auto* panel = make<QWidget>(parent, QString(), twips(left, top, width, height));
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
}

}  // namespace

frmJobData::frmJobData(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmJobData"));
    setWindowTitle(QStringLiteral("Edit Job Data"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(msSansSerif(8.25));
    setStyleSheet(
        QStringLiteral("frmJobData { %1 }").arg(parts::backgroundStyle(parts::shades::kLightGrey)));
    setAttribute(Qt::WA_StyledBackground);
    // The panels are made before the blocks, so the fields created later stack above them and stay
    // visible.
    shadowedPanel(this, 120, 120, 6645, 1935);
    shadowedPanel(this, 120, 2400, 6645, 1815);
    buildJobBlock();
    buildActivityBlock();
    // The size is fixed in twips converted to pixels; only the calendar changes the height, and
    // `closeCalendar` restores it.
    setFixedSize(text::twipsToPixels(7065), text::twipsToPixels(kWindowHeight));
    showActivity(-1);  // nothing to change until the jobs are read, once the window is shown
    ui::centreOnScreen(this);
}

// ---- controls ----

void frmJobData::buildJobBlock() {
    lblJobNo = caption(this, "lblJobNo", "&Job No:", 120, 285, 1200);
    txtJobNo = make<QLineEdit>(this, "txtJobNo", twips(1200, 240, 975, 330));
    // Caps the job number at 8 characters; the box is read-only because the job shown is chosen
    // only through the navigator.
    parts::limitText(txtJobNo, 8);
    txtJobNo->setReadOnly(true);
    txtJobNo->setStyleSheet(darkRed());
    // The buddy lets the "&Job No:" mnemonic move focus to the job number box.
    lblJobNo->setBuddy(txtJobNo);
    datJobNo =
        new RecordNavigator(this, QStringLiteral("datJobNo"), QStringLiteral("  Scroll Jobs"));
    datJobNo->setGeometry(twips(2280, 240, 2535, 345));

    lblClient = labelledField(this, "Client:", 120, 645, "lblClient", 1170, 645, 3675);
    lblDesc = labelledField(this, "Desc:", 120, 945, "lblDesc", 1170, 945, 3675);
    lblStock = labelledField(this, "Material:", 120, 1245, "lblStock", 1170, 1245, 3675);
    // The stock line box stands over the bound stock code, which it shows in full.
    lblStock->hide();
    // Set 20 twips right of and below the hidden `lblStock` and 35 twips narrower, so the stock
    // line sits inside that field's outline without a border of its own.
    Text1 = make<QLineEdit>(this, "Text1", twips(1190, 1265, 3640, 255));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setBackgroundRole(QPalette::Button);
    Text1->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: palette(button); %1 }").arg(darkRed()));

    // The dates, quantity and cost stand in one column, 300 twips apart.
    const char* const rightCaptions[] = {"Start:", "Proof:", "Due:", "Qty:", "Cost:"};
    const char* const rightNames[] = {"lblStartDate", "lblProofDate", "lblDueDate", "lblQty(0)",
                                      "lblCost"};
    QLabel** rightFields[] = {&lblStartDate, &lblProofDate, &lblDueDate, &lblQty0, &lblCost};
    // The first two captions ("Start:", "Proof:") start at 4575 and the rest at 4590; the rows
    // step 300 twips, so Qty (i = 3) sits at top 1260.
    for (int i = 0; i < 5; ++i)
        *rightFields[i] = labelledField(this, rightCaptions[i], i < 2 ? 4575 : 4590, 360 + 300 * i,
                                        rightNames[i], 5625, 360 + 300 * i, 975);
    lblTotalJobs = countLabel(this, "lblTotalJobs", twips(2880, 1680, 1995, 225));
    datJobNo->raise();  // over the empty left end of the "Start:" caption, which reaches under it
    // Each move asked of the job navigator goes through `datJobNo_Reposition`, which stores the
    // open activity row first.
    connect(datJobNo, &RecordNavigator::moveRequested, this, &frmJobData::datJobNo_Reposition);
}

void frmJobData::buildActivityBlock() {
    datModa = new RecordNavigator(this, QStringLiteral("datModa"),
                                  QStringLiteral("  Scroll Activity for job above"));
    datModa->setGeometry(twips(2880, 2640, 3675, 345));
    lblTotalActivity = countLabel(this, "lblTotalActivity", twips(360, 2680, 1995, 225));
    // Makes one activity box with its length cap and a bold caption to its left, buddied so the
    // caption's mnemonic reaches the box.
    auto box = [this](const char* labelName, const char* text, int labelLeft, int labelTop,
                      const char* name, int left, int top, int width, int maxLength) {
        auto* b = make<QLineEdit>(this, name, twips(left, top, width, 330));
        parts::limitText(b, maxLength);
        caption(this, labelName, text, labelLeft, labelTop, left)->setBuddy(b);
        return b;
    };
    txtEmplID = box("lblEmplID", "&Empl ID:", 0, 3390, "txtEmplID", 1080, 3360, 555, 3);
    // 32767 is QLineEdit's own default limit, so the date box gets no tighter cap than usual.
    txtDate = box("lblDate", "&Date:", 1620, 3390, "txtDate", 2355, 3360, 970, 32767);
    txtOpCode = box("lblOpCode", "&Op Codes:", 3375, 3390, "txtOpCode", 4410, 3360, 630, 5);
    txtMatl = box("lblMatl", "Matlerial", 5160, 3390, "txtMatl", 6000, 3360, 630, 5);
    txtStartTimeoLD =
        box("lblStartTime", "&Start Time:", 240, 3780, "txtStartTimeoLD", 1320, 3720, 555, 5);
    txtEndTimeOld =
        box("lblEndTime", "E&nd Time:", 1875, 3780, "txtEndTimeOld", 2880, 3720, 555, 5);
    txtElapsed = box("lblElapsed", "Ela&psed:", 3345, 3795, "txtElapsed", 4440, 3720, 555, 5);
    txtQty = box("lblQuantity", "Quantity", 5160, 3750, "txtQty", 6000, 3720, 630, 5);
    // The three time boxes take the mask "99:99" with '_' shown for blanks.
    for (QLineEdit* time : {txtStartTimeoLD, txtEndTimeOld, txtElapsed})
        time->setInputMask(QStringLiteral("99:99;_"));
    // The filter catches mouse presses on the date box to open the calendar, and Esc while the
    // calendar is open.
    txtDate->installEventFilter(this);

    // A date picked goes through `calDate_Click`, and the calendar's close goes through
    // `closeCalendar`, so the window always shrinks back when the calendar hides.
    calDate = parts::dateBoxCalendar(
        this, {}, [this](const QDate& date) { calDate_Click(date); }, [this] { return txtDate; },
        [this] { closeCalendar(); });
    connect(datModa, &RecordNavigator::moveRequested, this, &frmJobData::datModa_Reposition);
}

// Maps a `Field` straight to its box: the array order must follow the `Field` values, the same
// order `kColumns` and `kNames` use in job_data.cpp.
QLineEdit* frmJobData::activityBox(Field field) const {
    QLineEdit* const boxes[kFieldCount] = {txtEmplID,       txtDate,       txtOpCode,  txtMatl,
                                           txtStartTimeoLD, txtEndTimeOld, txtElapsed, txtQty};
    return boxes[field];
}

// ---- opening ----

void frmJobData::Form_Load() {
    // On a database that did not open, or a failed read, `jobs` is empty-handed and the database
    // error is shown; an empty table gets its own message.
    Database db = Database::open(programState().DatabasePath);
    auto jobs = db.isOpen() ? jobRows(db) : std::nullopt;
    if (!jobs) {
        MessageBox::show(
            this, QStringLiteral("The jobs could not be read:\r\n\r\n") + plainWords(db.error()));
    } else if (jobs->isEmpty()) {
        MessageBox::show(this, QStringLiteral("There are no jobs on file."));
    }
    // A failed read leaves an empty list, so `showJob(0)` finds row 0 out of range and blanks
    // every field.
    jobs_ = jobs.value_or(QList<qint64>());
    lblTotalJobs->setText(QString::number(jobs_.size()) + QStringLiteral(" Jobs on File"));
    datJobNo->setRowCount(jobs_.size());
    showJob(0);
}

// ---- the job cursor ----

void frmJobData::datJobNo_Reposition(int row) {
    // A refused or conflicting store of the open activity row cancels the job move.
    if (!datModa_Validate()) return;
    showJob(row);
}

void frmJobData::showJob(int row) {
    // Out of range (no jobs, or a negative row), the navigator is not moved and the
    // default-constructed `JobHeader` fills the fields.
    const bool inRange = row >= 0 && row < jobs_.size();
    bool any = false;
    JobHeader job;
    if (inRange) {
        datJobNo->setPosition(row);
        Database db = Database::open(programState().DatabasePath);
        // A job removed since the window opened shows as no job.
        const auto header = db.isOpen() ? jobHeader(db, jobs_[row]) : Found<JobHeader>::failure();
        // Both a failed read and a row that is no longer found leave `any` false.
        any = header.found();
        if (any) job = *header;
    }
    txtJobNo->setText(job.job);
    lblClient->setText(job.client);
    lblDesc->setText(job.desc);
    lblStock->setText(job.stockNo);
    lblStartDate->setText(job.startDate);
    lblProofDate->setText(job.proofDate);
    lblDueDate->setText(job.dueDate);
    lblQty0->setText(job.qty);
    lblCost->setText(job.cost);
    // Nothing of the job shown before may stay: a missing stock item shows its bare code.
    Text1->setText(any && !job.stockNo.isEmpty()
                       ? stockLine(programState().DatabasePath, job.stockNo)
                       : job.stockNo);
    // Must follow `txtJobNo->setText`: `openActivity` and `countActivity` both read the job number
    // from that box.
    openActivity();
    countActivity();
}

// ---- the activity cursor ----

void frmJobData::openActivity() {
    Database db = Database::open(programState().DatabasePath);
    // Without an open database or a job number no query runs, and the activity list is empty.
    auto rows = db.isOpen() && !txtJobNo->text().isEmpty() ? activityRows(db, txtJobNo->text())
                                                           : std::nullopt;
    activity_ = rows.value_or(QList<Activity>());
    datModa->setRowCount(0);
    datModa->setRowCount(activity_.size());
    // With no rows, `showActivity(0)` clears and disables every box.
    showActivity(0);
}

void frmJobData::showActivity(int row) {
    const bool any = row >= 0 && row < activity_.size();
    if (any) datModa->setPosition(row);
    // The boxes are enabled only when a row is shown, so nothing can be typed while no row is
    // open.
    for (int f = 0; f < kFieldCount; ++f) {
        QLineEdit* box = activityBox(Field(f));
        box->setText(any ? activity_[row].value[f] : QString());
        box->setEnabled(any);
        // Read back from the box after `setText`, so the baseline holds the text as the input mask
        // formats it, and a box left untouched compares equal.
        shown_[f] = box->text();
    }
    // A calendar opened for the previous row must not stay open over the new one.
    closeCalendar();
}

void frmJobData::datModa_Reposition(int row) {
    if (!datModa_Validate()) return;
    showActivity(row);
}

// Lists, in `Field` order, each box whose text differs from what it held when its row was shown.
QList<Change> frmJobData::changedBoxes() const {
    QList<Change> changes;
    for (int f = 0; f < kFieldCount; ++f)
        if (activityBox(Field(f))->text() != shown_[f])
            changes << Change{Field(f), activityBox(Field(f))->text()};
    return changes;
}

QString frmJobData::storeChangedRow() {
    // Nothing to store (no row open, or no box changed) counts as success and returns empty.
    const int row = datModa->position();
    if (row < 0 || row >= activity_.size()) return {};
    const QList<Change> changes = changedBoxes();
    if (changes.isEmpty()) return {};
    Database db = Database::open(programState().DatabasePath);
    // `refusal` runs before any write; an unopened database returns its error instead.
    QString why = db.isOpen() ? refusal(db, changes) : plainWords(db.error());
    if (!why.isEmpty()) return why;
    const RowEdit::Outcome written = writeActivity(db, activity_[row], changes);
    switch (written.status) {
        case RowEdit::Status::Failed:
            return QStringLiteral("The activity row could not be stored:\r\n\r\n") +
                   plainWords(written.error);
        case RowEdit::Status::Gone:
            // The flag tells `datModa_Validate` to re-read the rows so the user sees what is
            // stored now.
            changedElsewhere_ = true;
            return QStringLiteral(
                       "This activity row of job %1 is no longer on file: another "
                       "station deleted it. The correction was not stored.")
                .arg(txtJobNo->text());
        case RowEdit::Status::ChangedElsewhere:
            changedElsewhere_ = true;
            // Lists each conflicting column by its caption with the value now on file, one per
            // line.
            return QStringLiteral(
                       "This activity row of job %1 was changed at another station "
                       "since it was shown:\r\n%2\r\nThe correction was not stored.")
                .arg(txtJobNo->text(), changedElsewhereLines(written.conflicts, jobdata::caption,
                                                             [](const RowEdit::Conflict& c) {
                                                                 return c.now.toString();
                                                             })
                                           .join(QStringLiteral("\r\n")));
        // Reached on `Written`: the store succeeded.
        default:
            break;
    }
    // The re-read refreshes `activity_[row]`, including its stored values, so the next change to
    // this row compares against what was just written; if the re-read fails the old copy stays.
    if (auto rows = activityRows(db, txtJobNo->text())) {
        for (const Activity& a : *rows)
            if (a.rowId == activity_[row].rowId) activity_[row] = a;
    }
    // The written texts become the new baseline, so the same edits are not stored again.
    for (int f = 0; f < kFieldCount; ++f) shown_[f] = activityBox(Field(f))->text();
    return {};
}

// A row changed or removed elsewhere is shown as it is now: the move asked for is not made, so
// the user sees what is stored before going on.
bool frmJobData::datModa_Validate() {
    // Cleared before each store, so only this store's outcome decides whether to reload.
    changedElsewhere_ = false;
    if (const QString why = storeChangedRow(); !why.isEmpty()) {
        MessageBox::show(this, why, {}, QMessageBox::Warning);
        if (changedElsewhere_) {
            const int row = datModa->position();
            openActivity();
            // Keeps the position within the reloaded rows: at row 4 of 5, with one row deleted
            // elsewhere, 4 rows remain and row min(4, 3) = 3 is shown.
            showActivity(std::min(row, int(activity_.size()) - 1));
            countActivity();
        }
        return false;
    }
    // The count is read again from the database on each move, so postings made elsewhere show up.
    countActivity();
    return true;
}

void frmJobData::countActivity() {
    Database db = Database::open(programState().DatabasePath);
    // The count comes from the database, not from `activity_`; a failed count leaves only "
    // Activity Entries".
    const auto count = db.isOpen() ? activityCount(db, txtJobNo->text()) : std::nullopt;
    lblTotalActivity->setText((count ? QString::number(*count) : QString()) +
                              QStringLiteral(" Activity Entries"));
}

// ---- the calendar ----

bool frmJobData::eventFilter(QObject* watched, QEvent* event) {
    // The press is only noted here, not consumed, so the box still takes focus and places its
    // cursor.
    if (watched == txtDate && event->type() == QEvent::MouseButtonPress && txtDate->isEnabled())
        txtDate_Click();
    // Esc on any object this filter watches closes an open calendar and is consumed, so it goes no
    // further.
    if (event->type() == QEvent::KeyPress && !calDate->isHidden() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeCalendar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmJobData::keyPressEvent(QKeyEvent* event) {
    // Esc that reaches the window itself closes an open calendar; any other key takes the normal
    // path.
    if (event->key() == Qt::Key_Escape && !calDate->isHidden())
        closeCalendar();
    else
        QWidget::keyPressEvent(event);
}

// The calendar opens below the activity boxes, the window growing to hold it, so that no click
// meant for a box lands on a date.
void frmJobData::txtDate_Click() {
    // Opens at the date typed in the box, or at today when the box holds no readable date.
    calDate->setSelectedDate(parseDate(txtDate->text()).value_or(Clock::now().date()));
    const QSize size = calDate->sizeHint();
    const QRect place(text::twipsToPixels(kCalendarLeft), text::twipsToPixels(kCalendarTop),
                      size.width(), size.height());
    // The window grows to 8 pixels below the calendar's bottom, but never becomes shorter than its
    // normal height.
    setFixedSize(width(), std::max(text::twipsToPixels(kWindowHeight), place.bottom() + 8));
    calDate->setGeometry(place);
    calDate->show();
    calDate->raise();
}

void frmJobData::closeCalendar() {
    // Returns early when the calendar is already hidden, so the window size is not reset again.
    if (calDate->isHidden()) return;
    calDate->hide();
    setFixedSize(width(), text::twipsToPixels(kWindowHeight));
}

void frmJobData::calDate_Click(QDate date) {
    // The calendar closes before the box is filled; the new text counts as a change once it
    // differs from `shown_`.
    closeCalendar();
    txtDate->setText(text::dateInBox(date));
}

// A change that cannot be stored is not dropped without a word: the user corrects it, or says to
// drop it. Nobody asked for the store the close makes when the program was asked to end: the
// change is dropped and logged.
void frmJobData::closeEvent(QCloseEvent* event) {
    // When the program is ending and `droppedAsTheProgramEnds` reports the change dropped, the
    // window closes with no store and no question.
    if (!changedBoxes().isEmpty() &&
        droppedAsTheProgramEnds(QStringLiteral("an activity row of job %1").arg(txtJobNo->text())))
        return event->accept();
    // Otherwise the pending change is stored. A refusal asks whether to drop it, with No as the
    // default, and any answer but Yes keeps the window open.
    if (const QString why = storeChangedRow(); !why.isEmpty()) {
        const auto answer = MessageBox::show(
            this, why + QStringLiteral("\r\n\r\nClose the window and drop the change?"), {},
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
