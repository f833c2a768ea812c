#include "orders/oe_input.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>

#include "common/art_palette.h"
#include "common/box_text.h"
#include "common/clock.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/slow_step.h"
#include "common/ui_services.h"
#include "common/window_dates.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "orders/code_lookups.h"
#include "orders/job_log.h"

namespace {

using parts::make;
using parts::twips;

// The initial due time, which a job started first after the opening keeps.
const char* const kFirstDueTime = "5:00:00 PM";

const QSize kWindowSize(text::twipsToPixels(6435), text::twipsToPixels(5670));

struct DatePlace {
    const char* caption;
    QRect box, picture, calendar;
};
// Start, Press, Due, Proof, Bind: the box, its calendar picture, the calendar just under it.
const DatePlace kDates[] = {
    {"Start Date:", twips(1560, 1080, 960, 285), twips(2520, 1100, 285, 270),
     twips(1460, 1320, 2415, 2175)},
    {"Press Date:", twips(1560, 1440, 960, 285), twips(2520, 1460, 285, 270),
     twips(1460, 1680, 2415, 2175)},
    {"Due Date:", twips(1560, 1800, 960, 285), twips(2520, 1820, 285, 270),
     twips(1460, 2040, 2415, 2175)},
    {"Proof Date:", twips(4680, 1080, 960, 285), twips(5640, 1095, 285, 270),
     twips(3615, 1320, 2415, 2175)},
    {"Bind Date:", twips(4680, 1440, 960, 285), twips(5640, 1455, 285, 270),
     twips(3615, 1680, 2415, 2175)},
};

// Each caption stands right-aligned in a strip left of its box, under the boxes it may reach.
QLabel* fieldLabel(QWidget* parent, const char* caption, const QRect& box, QWidget* buddy,
                   QWidget* placed) {
    const QRect strip(box.left() - text::twipsToPixels(1320), box.top(), text::twipsToPixels(1215),
                      box.height());
    QLabel* label = parts::label(parent, "", QString::fromLatin1(caption), strip,
                                 Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(msSansSerif(8.25, true));
    label->setBuddy(buddy);
    label->stackUnder(placed);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a strip may reach over a box
    return label;
}

// A small calendar page, drawn once.
QPixmap calendarPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const QRect page = QRect(QPoint(0, 0), size).adjusted(1, 2, -2, -1);
    p.fillRect(page, artpalette::kCalendarPage);
    p.fillRect(QRect(page.topLeft(), QSize(page.width(), page.height() / 3)),
               artpalette::kCalendarHead);
    p.setPen(artpalette::kCalendarLines);
    p.drawRect(page);
    for (int x = page.left() + 3; x < page.right() - 1; x += 3)
        for (int y = page.top() + page.height() / 3 + 2; y < page.bottom() - 1; y += 3)
            p.drawPoint(x, y);
    return picture;
}

bool isFocusLoss(QEvent* event) {
    return event->type() == QEvent::FocusOut &&
           static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}

QString databaseFile() {
    return programState().DatabasePath;
}

}  // namespace

void SavedLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(FillColor);
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

OEInput::OEInput(OrderEntrySession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("OEInput"));
    setWindowTitle(QStringLiteral("Order Entry"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWindowSize);
    setFont(msSansSerif(8.25));
    parts::colour(this, {.face = parts::shades::kLightGrey, .boxFace = parts::shades::kLightGrey});
    buildControls();
    connectChangeTracking();
    txtTime->setText(QString::fromLatin1(kFirstDueTime));
    waitForLists(true);
    ui::centreOnScreen(this);
}

// Until the lists are read nothing can be typed, chosen or done but Quit: the reading would
// overwrite it. The wait cursor says the lists are coming.
void OEInput::waitForLists(bool waiting) {
    if (waiting)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    setLockedLook(waiting);
    jobPair->setLocked(waiting);
    for (QAbstractButton* action : Toolbar1->findChildren<QAbstractButton*>())
        action->setEnabled(!waiting || action->objectName() == QLatin1String("Undo"));
}

QLineEdit* OEInput::field(const char* name, const char* caption, QRect geometry) {
    QLineEdit* box = parts::box(this, QString::fromLatin1(name), geometry);
    if (*caption) fieldLabel(this, caption, geometry, box, box);
    return box;
}

void OEInput::buildControls() {
    auto* panel = make<QFrame>(this, QStringLiteral("panel"), twips(120, 120, 6200, 5400));
    parts::colour(panel,
                  {.face = parts::shades::kEntryPanel, .boxFace = parts::shades::kEntryPanel});
    auto* rule = make<QFrame>(this, QStringLiteral("rule"), twips(120, 833, 6180, 15));
    rule->setFrameShape(QFrame::HLine);
    buildToolbar();
    // Wide enough for a plant of six-figure job counts, its right edge where it always was.
    lblTotalJobs = parts::label(this, "lblTotalJobs", {}, twips(4320, 360, 1860, 225),
                                Qt::AlignRight | Qt::AlignVCenter);
    lblTotalJobs->setFont(msSansSerif(8.25, true));
    parts::colour(lblTotalJobs, {.text = parts::shades::kEntryText,
                                 .face = parts::shades::kEntryPanel,
                                 .boxText = parts::shades::kEntryText,
                                 .boxFace = parts::shades::kEntryPanel});
    buildDates();
    txtTime = field("txtTime", "Due Time:", twips(4680, 1800, 1215, 285));
    buildCodeFields();
    txtAcctName = field("txtAcctName", "AcctName:", twips(1560, 2520, 4335, 285));
    parts::limitText(txtAcctName, jobentry::kAcctNameLength);
    txtPhone = field("txtPhone", "Phone:", twips(1560, 2880, 1215, 285));
    chkClosed = make<QCheckBox>(this, QStringLiteral("chkClosed"), twips(3240, 2880, 1215, 285));
    chkClosed->setText(QStringLiteral("Closed Job"));
    chkClosed->setEnabled(false);
    shpSaved = make<SavedLamp>(this, QStringLiteral("shpSaved"), twips(4680, 2915, 270, 195));
    lblSaved = parts::label(this, "lblSaved", {}, twips(5040, 2915, 855, 225));
    lblSaved->setFont(msSansSerif(8.25, true));
    txtQuote = field("txtQuote", "Quote No:", twips(1560, 3600, 700, 285));
    txtEstHrs = field("txtEstHrs", "Est Hrs:", twips(3240, 3600, 1150, 285));
    txtQty = field("txtQty", "Qty:", twips(5040, 3600, 860, 285));
    txtCost = field("txtCost", "Est Cost:", twips(1560, 3960, 1000, 285));
    txtJobDesc =
        make<QPlainTextEdit>(this, QStringLiteral("txtJobDesc"), twips(1560, 4680, 4335, 645));
    txtJobDesc->setTabChangesFocus(true);
    parts::limitText(txtJobDesc, jobentry::descriptionThatFits);
    fieldLabel(this, "Job Desc:", txtJobDesc->geometry(), txtJobDesc, txtJobDesc)
        ->setAlignment(Qt::AlignRight);
    // The names the look-ups fill in are read, never typed: Tab passes them by.
    for (QLineEdit* name : {txtProdCode, txtCSR, txtStock}) {
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::ClickFocus);
    }
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w))
            parts::colour(w, {.text = parts::shades::kEntryText,
                              .face = parts::shades::kOpenBox,
                              .boxText = parts::shades::kEntryText,
                              .boxFace = parts::shades::kOpenBox});
    txtJobNo->setFont(msSansSerif(8.25, true));
    calDate = parts::dateBoxCalendar(
        this, kDates[0].calendar, [this](const QDate& date) { calDate_Click(date); },
        [this] { return asDate[session_.gCalIndex]; }, [this] { closeCalendar(false); });
    calDate->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setTabOrderAsRead();
}

// Tab goes row by row, left to right, as the boxes are read. A code's list lies under its box
// and takes no focus: Alt+Down or F4 in the box opens it.
void OEInput::setTabOrderAsRead() {
    QList<QWidget*> order;
    for (QAbstractButton* button : Toolbar1->findChildren<QAbstractButton*>()) order << button;
    for (int index : {0, 3, 1, 4, 2}) order << asDate[index];
    order << txtTime << txtAcctNo << txtJobNo << txtAcctName << txtPhone << chkClosed
          << txtProdCodeID << txtQuote << txtEstHrs << txtQty << txtCost << txtCSRID << txtStockID
          << txtJobDesc;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void OEInput::buildToolbar() {
    auto* banner = make<QLabel>(this, QStringLiteral("banner"), twips(240, 195, 4065, 600));
    banner->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                         "stop:0 %1, stop:1 %2); border: 1px solid %3;")
                              .arg(parts::shades::kToolbarLeft.name(),
                                   parts::shades::kToolbarRight.name(),
                                   parts::shades::kToolbarEdge.name()));
    Toolbar1 = make<QWidget>(this, QStringLiteral("Toolbar1"), twips(240, 195, 4065, 600));
    Toolbar1->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-weight: bold; border: none; }"
                       "QToolButton:hover { background: %2; }"
                       "QToolButton:focus { border: 1px dotted %1; }")
            .arg(parts::shades::kToolbarText.name(),
                 parts::shades::kToolbarHover.name(QColor::HexArgb)));
    struct Button {
        const char *key, *name, *tip;
    };
    const Button buttons[] = {{"New", "&New", "New Job"},
                              {"Cut", "&Edit", "Edit Job"},
                              {"Save", "&Save", "Save Job"},
                              {"Print", "&Print", "Print Job Ticket"},
                              {"Delete", "&Delete", "Delete This Job"},
                              {"Undo", "&Quit", "Cancel and Exit"}};
    const int width = Toolbar1->width() / 6;
    for (int i = 0; i < 6; ++i) {
        const QString key = QString::fromLatin1(buttons[i].key);
        auto* button = make<QToolButton>(Toolbar1, key, {i * width, 0, width, Toolbar1->height()});
        button->setText(QString::fromLatin1(buttons[i].name));
        button->setToolTip(QString::fromLatin1(buttons[i].tip));
        // Reached by Tab, but a click leaves the focus in the box being edited.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (key == QLatin1String("New") || key == QLatin1String("Save") ||
            key == QLatin1String("Delete"))
            parts::pressOnceShown({button});
    }
}

void OEInput::buildDates() {
    const QPixmap picture = calendarPicture(kDates[0].picture.size());
    for (int i = 0; i < 5; ++i) {
        asDate[i] = field(qPrintable(QStringLiteral("asDate(%1)").arg(i)), kDates[i].caption,
                          kDates[i].box);
        Image1[i] = make<QLabel>(this, QStringLiteral("Image1(%1)").arg(i), kDates[i].picture);
        Image1[i]->setPixmap(picture);
        Image1[i]->setCursor(Qt::PointingHandCursor);
        Image1[i]->setToolTip(QStringLiteral("Choose from the calendar"));
        asDate[i]->installEventFilter(this);
        Image1[i]->installEventFilter(this);
    }
}

void OEInput::buildCodeFields() {
    auto pair = [this](const char* combo, const char* box, const char* caption, QRect comboPlace,
                       QRect boxPlace) {
        auto* p = new LookupPair(this, QString::fromLatin1(combo), QString::fromLatin1(box),
                                 comboPlace, boxPlace);
        // Qt on Linux reads a drop-down by its value, never by a name given it: the caption is
        // the list's buddy, which a reader reads it by. The box over the list takes the name.
        fieldLabel(this, caption, comboPlace, p->list, p->list);
        parts::nameAfter(p->box, QString::fromLatin1(caption));
        return p;
    };
    acctPair = pair("cboAcctNo", "txtAcctNo", "Acct No:", twips(1560, 2160, 1215, 315),
                    twips(1560, 2170, 940, 300));
    jobPair = pair("cboJobNo", "txtJobNo", "Job No:", twips(4680, 2160, 1215, 315),
                   twips(4680, 2170, 940, 300));
    prodPair = pair("cboProdCodeID", "txtProdCodeID", "Prod Code:", twips(1560, 3240, 700, 315),
                    twips(1560, 3250, 430, 300));
    csrPair = pair("cboCSRID", "txtCSRID", "CSR", twips(3240, 3960, 700, 315),
                   twips(3240, 3970, 430, 300));
    stockPair = pair("cboStockID", "txtStockID", "Stock ID:", twips(1560, 4320, 800, 315),
                     twips(1570, 4320, 490, 300));
    cboAcctNo = acctPair->list, txtAcctNo = acctPair->box;
    cboJobNo = jobPair->list, txtJobNo = jobPair->box;
    cboProdCodeID = prodPair->list, txtProdCodeID = prodPair->box;
    cboCSRID = csrPair->list, txtCSRID = csrPair->box;
    cboStockID = stockPair->list, txtStockID = stockPair->box;
    txtProdCode = field("txtProdCode", "", twips(2400, 3240, 3500, 300));
    txtCSR = field("txtCSR", "", twips(4080, 3960, 1815, 285));
    txtStock = field("txtStock", "", twips(2400, 4320, 3500, 285));
    parts::nameAfter(txtProdCode, QStringLiteral("Product Category"));
    parts::nameAfter(txtCSR, QStringLiteral("CSR Name"));
    parts::nameAfter(txtStock, QStringLiteral("Stock Description"));
}

void OEInput::connectChangeTracking() {
    connect(txtAcctName, &QLineEdit::textChanged, this, [this] {
        if (!session_.gNoChange) Delta();
    });
    for (QLineEdit* name : {txtAcctName, txtProdCode, txtCSR, txtStock})
        connect(name, &QLineEdit::textEdited, this, [this, name] { userEdited_.append(name); });
    for (QWidget* box :
         std::initializer_list<QWidget*>{txtAcctName, txtPhone, txtProdCode, txtQuote, txtEstHrs,
                                         txtQty, txtCost, txtCSR, txtStock, txtJobDesc, txtTime})
        box->installEventFilter(this);
    connect(jobPair, &LookupPair::picked, this, &OEInput::cboJobNo_Click);
    connect(jobPair, &LookupPair::typed, this, &OEInput::jobNumberTyped);
    connect(acctPair, &LookupPair::picked, this, [this] {
        codePicked(acctPair, &OEInput::takeChosenAccount, txtAcctName, &JobEntry::acctName);
    });
    connect(prodPair, &LookupPair::picked, this,
            [this] { codePicked(prodPair, &OEInput::PopCode, txtProdCode, &JobEntry::prodName); });
    connect(csrPair, &LookupPair::picked, this,
            [this] { codePicked(csrPair, &OEInput::PopCSR, txtCSR, &JobEntry::csrName); });
    connect(stockPair, &LookupPair::picked, this, [this] {
        codePicked(stockPair, &OEInput::PopStock, txtStock, &JobEntry::stockName);
    });
    // A code typed into a box runs the look-up its choice from the list runs.
    connect(acctPair, &LookupPair::typed, acctPair, &LookupPair::picked);
    connect(prodPair, &LookupPair::typed, prodPair, &LookupPair::picked);
    connect(csrPair, &LookupPair::typed, csrPair, &LookupPair::picked);
    connect(stockPair, &LookupPair::typed, stockPair, &LookupPair::picked);
}

void OEInput::Form_Load() {
    waitForLists(false);
    session_.gRet = false;
    CheckSaved();
    std::optional<parts::BusyCursor> busy(std::in_place);
    EraseScreen();
    DbError error;
    const std::optional<int> jobs = joblog::countJobs(databaseFile(), &error);
    if (!jobs || *jobs == 0) {
        busy.reset();
        MessageBox::show(
            this, jobs ? QStringLiteral("Sorry, you have not saved any jobs yet.")
                       : QStringLiteral("The job file cannot be read: %1").arg(plainWords(error)));
        return;
    }
    lblTotalJobs->setText(QStringLiteral("%1 Jobs on File").arg(*jobs));
    const QString firstJob = joblog::jobNumbers(databaseFile()).value(0);
    jobPair->setListText(firstJob);
    asDate[0]->setFocus();
    busy.reset();
    const parts::ListsToldOnce once;
    PopJob(JobList::Read);
    PopCust();
    PopCode();
    PopCSR();
    PopStock();
    jobPair->setListText(firstJob);
    DisableScreen();
}

// ---- screen states and the saved indicator ----

void OEInput::EraseScreen() {
    cboAcctNo->setEditText({});
    for (QLineEdit* box : {txtAcctNo, txtAcctName, txtPhone}) box->clear();
    cboProdCodeID->setEditText({});
    for (QLineEdit* box : {txtProdCodeID, txtProdCode, txtQuote, txtEstHrs, txtQty, txtCost})
        box->clear();
    cboCSRID->setEditText({});
    txtCSR->clear();
    txtCSRID->clear();
    cboStockID->setEditText({});
    txtStockID->clear();
    txtStock->clear();
    txtJobDesc->clear();
    userEdited_.clear();
}

void OEInput::setLockedLook(bool locked) {
    for (auto& [index, date] : asDate) date->setReadOnly(locked);
    for (QLineEdit* box : {txtTime, txtAcctName, txtPhone, txtQuote, txtEstHrs, txtQty, txtCost})
        box->setReadOnly(locked);
    txtJobDesc->setReadOnly(locked);
    for (LookupPair* pair : {acctPair, prodPair, csrPair, stockPair}) pair->setLocked(locked);
    const QColor back = locked ? parts::shades::kEntryPanel : parts::shades::kOpenBox;
    for (QWidget* w : findChildren<QWidget*>())
        if (w != txtJobNo && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                              qobject_cast<QComboBox*>(w)))
            parts::colour(w, {.face = back, .boxFace = back});
}

// While jobs are only looked at, a job number typed into its box shows that job.
void OEInput::DisableScreen() {
    setLockedLook(true);
    choosingByNumber_ = true;
    parts::colour(txtJobNo, {.face = parts::shades::kOpenBox, .boxFace = parts::shades::kOpenBox});
}

// The job number is the one field that stays closed once the fields were opened: a number comes
// from the counter, never from typing.
void OEInput::EnableScreen() {
    setLockedLook(false);
    choosingByNumber_ = false;
    txtJobNo->setReadOnly(false);
    txtJobNo->setEnabled(false);
}

void OEInput::Delta() {
    session_.gRet = false;
    CheckSaved();
}

void OEInput::CheckSaved() {
    const bool saved = session_.gRet;
    lblSaved->setText(saved ? QStringLiteral("Saved") : QStringLiteral("Not Saved"));
    shpSaved->FillColor = saved ? parts::shades::kSavedLamp : parts::shades::kNotSavedLamp;
    shpSaved->update();
}

// ---- look-ups ----

// A code found fills its boxes; a code not found (or none) empties them, so no description of
// another job stays behind.
void OEInput::lookUpCode(LookupPair* pair, const CodeLookup& lookup, QList<QLineEdit*> boxes) {
    const QString code = pair->listText();
    const lookups::Result result = lookups::lookUp(databaseFile(), lookup, code);
    const QStringList values = result.found.row().value_or(QStringList());
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(values.value(i));
        userEdited_.removeAll(boxes[i]);
    }
    pair->refill(result.codes);
}

// The job keeps its own copy of the customer's name and phone, as it was saved: only an account
// chosen again (`takeCustomerCopy`) brings the customer's current ones, and an account not on
// file leaves the copy in place.
void OEInput::PopCust(bool takeCustomerCopy) {
    const QString code = acctPair->listText();
    const lookups::Result result = lookups::lookUp(databaseFile(), lookups::kCustomers, code);
    if (takeCustomerCopy && result.found.found()) {
        txtAcctName->setText(result.found->value(0));
        txtPhone->setText(result.found->value(1));
    }
    userEdited_.removeAll(txtAcctName);
    acctPair->refill(result.codes);
}

void OEInput::takeChosenAccount() {
    PopCust(true);
}

void OEInput::PopCode() {
    lookUpCode(prodPair, lookups::kProducts, {txtProdCode});
}

void OEInput::PopCSR() {
    lookUpCode(csrPair, lookups::kCsrs, {txtCSR});
}

void OEInput::PopStock() {
    lookUpCode(stockPair, lookups::kStock, {txtStock});
}

// Every box of the job is set from its row, an empty (Null) column emptying its box: nothing of
// the job shown before stays behind to be printed or saved as this job's. The code lists' entries
// are their look-ups' to read.
bool OEInput::PopJob(JobList jobList) {
    const QString job = txtJobNo->text();
    jobPair->setListText(job);
    loadedRow_ = joblog::loadJob(databaseFile(), job);
    if (const std::optional<JobRecord>& row = loadedRow_) {
        auto show = [](QLineEdit* box, const std::optional<QString>& value) {
            box->setText(value.value_or(QString()));
        };
        jobPair->setListText(row->Job);
        show(asDate[0], jobentry::shownDate(row->StartDate));
        show(asDate[3], jobentry::shownDate(row->ProofDate));
        show(asDate[1], jobentry::shownDate(row->PressDate));
        show(asDate[4], jobentry::shownDate(row->BindDate));
        show(asDate[2], jobentry::shownDate(row->DueDate));
        txtTime->setText(jobentry::shownTime(row->DueTime).value_or(QStringLiteral("17:00")));
        acctPair->setListText(row->AcctNo.toString());
        session_.gNoChange = true;
        txtAcctName->clear();
        show(txtAcctName, jobentry::shownValue(row->AcctName));
        session_.gNoChange = false;
        show(txtPhone, jobentry::shownValue(row->Phone));
        prodPair->setListText(row->ProdCode.toString());
        txtProdCode->clear();
        txtQuote->setText(row->QuoteNo.toString());
        show(txtEstHrs, jobentry::shownValue(row->EstHrs));
        show(txtQty, jobentry::shownValue(row->QTY));
        show(txtCost, jobentry::shownValue(row->EstCost));
        csrPair->setListText(row->CSRCode.toString());
        txtCSR->clear();
        stockPair->setListText(row->StockNo.toString());
        txtStock->clear();
        txtJobDesc->setPlainText(
            jobentry::descriptionInBox(jobentry::shownValue(row->DESCRIPTION).value_or(QString())));
    } else {
        for (LookupPair* pair : {acctPair, prodPair, csrPair}) pair->setListText({});
    }
    if (jobList == JobList::Read) jobPair->refill(joblog::jobNumbers(databaseFile()));
    txtAcctNo->setText(acctPair->listText());
    txtJobNo->setText(jobPair->listText());
    txtProdCodeID->setText(prodPair->listText());
    txtStockID->setText(stockPair->listText());
    txtCSRID->setText(csrPair->listText());
    // The product, CSR and stock names are left to their look-ups, which always follow: a name
    // of the job chosen before never stands beside this job's codes.
    userEdited_.clear();
    if (loadedRow_) saveBase_ = shownEntry();
    return loadedRow_.has_value();
}

// ---- choosing a job and tracking changes ----

// A number typed as the list holds it, or without its leading zeros, chooses that job; any other
// text leaves the job shown as it was.
void OEInput::jobNumberTyped() {
    if (!choosingByNumber_) return;  // a new job's number, kept for the save
    const QString typed = txtJobNo->text().trimmed();
    int row = cboJobNo->findText(typed, Qt::MatchFixedString);
    if (row < 0) row = cboJobNo->findText(typed.rightJustified(8, u'0'), Qt::MatchFixedString);
    if (row < 0 || typed.isEmpty()) {
        ui::beep();
        jobPair->setListText(loadedRow_ ? loadedRow_->Job : QString());
        txtJobNo->setText(jobPair->listText());
        return;
    }
    jobPair->setListText(cboJobNo->itemText(row));
    cboJobNo_Click();
}

void OEInput::cboJobNo_Click() {
    const QString job = jobPair->listText();
    txtJobNo->setText(job);
    for (auto& [index, date] : asDate) date->clear();
    txtTime->clear();
    const parts::ListsToldOnce once;  // emptied, then filled: each list told once
    EraseScreen();
    const bool found = PopJob(JobList::Read);
    PopCust();
    PopCode();
    PopCSR();
    PopStock();
    takeSnapshot();
    if (!found) {  // deleted or archived meanwhile: nothing on screen is a stored job
        Delta();
        MessageBox::show(this, QStringLiteral("Job %1 is no longer on file: it was deleted or "
                                              "archived. Choose another job.")
                                   .arg(job));
        return;
    }
    session_.gRet = true;
    CheckSaved();
}

// What the window shows now becomes what it showed: each box is compared with it from here on.
void OEInput::takeSnapshot() {
    session_.shown = shownEntry();
}

// The dates and the due time are part of the job like any other field: a change shows.
void OEInput::dateOrTimeLeft(QObject* box) {
    for (int i = 0; i < JobEntry::kDates; ++i)
        if (box == asDate[i] && asDate[i]->text() != session_.shown.date(i)) Delta();
    if (box == txtTime && txtTime->text() != session_.shown.dueTime) Delta();
}

void OEInput::takeUpTypedCodes() {
    for (LookupPair* pair : {acctPair, prodPair, csrPair, stockPair}) pair->takeUpTyped();
}

void OEInput::codePicked(LookupPair* pair, void (OEInput::*lookUp)(), QLineEdit* name,
                         QString JobEntry::*shownName) {
    (this->*lookUp)();
    pair->box->setText(pair->listText());
    if (name->text() != session_.shown.*shownName) Delta();
}

// A name typed over (not one a look-up filled in) no longer belongs to the code beside it.
void OEInput::nameBoxLeft(QWidget* box) {
    const std::map<QWidget*, std::pair<LookupPair*, QString JobEntry::*>> codeOf{
        {txtAcctName, {acctPair, &JobEntry::acctName}},
        {txtProdCode, {prodPair, &JobEntry::prodName}},
        {txtCSR, {csrPair, &JobEntry::csrName}},
        {txtStock, {stockPair, &JobEntry::stockName}}};
    const auto& [pair, shownName] = codeOf.at(box);
    if (static_cast<QLineEdit*>(box)->text() == session_.shown.*shownName) return;
    if (userEdited_.contains(box)) {
        pair->box->clear();
        pair->setListText({});
    }
    Delta();
}

bool OEInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 5; ++i)
            if (watched == asDate[i] || watched == Image1[i]) openCalendar(i);
    // However the calendar goes (Esc anywhere in the window), the window takes its size back.
    if (watched == calDate && event->type() == QEvent::Hide) setFixedSize(kWindowSize);
    if (event->type() == QEvent::KeyPress && !calDate->isHidden() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeCalendar(true);
        return true;
    }
    if (!isFocusLoss(event)) return QWidget::eventFilter(watched, event);
    const std::map<QObject*, QString JobEntry::*> shownTexts{{txtPhone, &JobEntry::phone},
                                                             {txtQuote, &JobEntry::quote},
                                                             {txtEstHrs, &JobEntry::estHrs},
                                                             {txtQty, &JobEntry::qty},
                                                             {txtCost, &JobEntry::cost}};
    if (auto it = shownTexts.find(watched); it != shownTexts.end()) {
        if (static_cast<QLineEdit*>(watched)->text() != session_.shown.*it->second) Delta();
    } else if (watched == txtJobDesc) {
        if (shownEntry().description != session_.shown.description) Delta();
    } else if (watched == txtAcctName || watched == txtProdCode || watched == txtCSR ||
               watched == txtStock) {
        nameBoxLeft(static_cast<QWidget*>(watched));
    } else {
        dateOrTimeLeft(watched);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the calendar ----

// A box that holds no date opens the calendar on today. The calendar opens beside the boxes,
// the window growing to hold it, so that no click meant for a box lands on a date.
void OEInput::openCalendar(int index) {
    session_.gCalIndex = index;
    calDate->setSelectedDate(
        jobentry::parseDate(asDate[index]->text()).value_or(Clock::now().date()));
    const QSize size = calDate->sizeHint();
    const int top = std::min(kDates[index].box.top(), kWindowSize.height() - size.height() - 8);
    calDate->setGeometry(QRect(QPoint(kWindowSize.width(), std::max(0, top)), size));
    setFixedSize(kWindowSize.width() + size.width() + 8, kWindowSize.height());
    calDate->raise();
    calDate->show();
    // Opened from its picture, the calendar's date box takes the focus: the calendar belongs
    // to the box that holds the focus.
    if (!asDate[index]->hasFocus()) asDate[index]->setFocus(Qt::MouseFocusReason);
}

// `toDateBox`: the focus goes back to the date box (a date picked, Esc), rather than on to
// whatever the focus left the calendar for.
void OEInput::closeCalendar(bool toDateBox) {
    if (calDate->isHidden()) return;
    if (toDateBox) asDate[session_.gCalIndex]->setFocus(Qt::OtherFocusReason);
    calDate->hide();
    setFixedSize(kWindowSize);
}

void OEInput::calDate_Click(const QDate& date) {
    closeCalendar(true);
    QLineEdit* box = asDate[session_.gCalIndex];
    box->setText(jobentry::dateText(date));
    dateOrTimeLeft(box);
}
