/*
 * Shows every CSR in a grid, the current one in the boxes below it, and adds, edits, saves and
 * deletes CSRs through the toolbar. The constructor builds the controls, then Form_Load reads the
 * list and selects the first row; each later change of the grid's current row shows that CSR
 * through ShowCsr. The RecordForm in form_ holds the boxes' mode, switches the browsing and
 * entering tools, and writes an edit's changes, while a new CSR goes through csr::addCsr. Every
 * read or write opens the file named by dataFile_ anew, and busy_ stops selection changes from
 * reading a CSR while the list is rebuilt or reselected. The SSN box shows a masked number while
 * browsing and the whole one, kept in shownSsn_, while editing.
 */
#include "customers/frm_csr.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <array>

#include "common/box_text.h"
#include "common/controls.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"

using controls::make;
using controls::twips;

namespace {

const char* const kTitle = "Quorvane Halvenor";
const char* const kSupportLine = "For help call Quorvane support at 1-800-555-0147.";
const int kGridWidths[CsrListModel::kColumns] = {1110, 1110, 1800, 1800, 700, 1100};

// A numbered error shows as its number, a hyphen and plainWords' wording; an unnumbered one shows
// its own text.
QString errorLine(const DbError& error) {
    return error.number != 0 ? QStringLiteral("%1-%2").arg(error.number).arg(plainWords(error))
                             : error.text;
}

// The SSN column cuts its text at the left: the last four digits are the part that is shown.
class KeepEndDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base fills the option from the index first, so only the elide mode differs from a
        // plain cell.
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideLeft;
    }
};

}  // namespace

frmCSR::frmCSR(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCSR"));
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(msSansSerif(8.25));
    // The controls must exist before Form_Load fills them, and centring waits for the fixed size
    // that buildControls sets.
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
}

// The record part goes before the grid, whose selection still moves as its model goes.
frmCSR::~frmCSR() {
    // Without this, the lambda connected in buildControls could run grdCSR_EnterCell and ShowCsr
    // on the form_ member, which is destroyed before the child widgets.
    grdCSR->selectionModel()->disconnect(this);
}

// ---- controls ----

void frmCSR::buildControls() {
    // The toolbar, title and Background stack vertically with no gaps; everything inside
    // Background is placed at fixed twip positions.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(tbMain);
    Title = make<QLabel>(this, "Title");
    Title->setText(QStringLiteral("Customer Service/Sales Representative"));
    Title->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    Title->setFixedHeight(text::twipsToPixels(375));
    Title->setContentsMargins(8, 0, 0, 0);
    layout->addWidget(Title);
    Background = make<QWidget>(this, "Background");
    Background->setFixedSize(text::twipsToPixels(7890), text::twipsToPixels(2760));
    layout->addWidget(Background);

    // The grid panel takes the top 1275 twips of Background; the boxes start below it at 1365.
    pnlCustomers = make<QWidget>(Background, "pnlCustomers", twips(0, 0, 7890, 1275));
    pnlHeader = make<QWidget>(pnlCustomers, "pnlHeader", twips(0, 0, 7890, 90));
    grdCSR = make<QTableView>(pnlCustomers, "grdCSR", twips(0, 90, 7890, 1185));
    parts::nameAfter(grdCSR, QStringLiteral("Customer Service Representatives"));
    datCSR = new CsrListModel(this);
    datCSR->setObjectName(QStringLiteral("datCSR"));
    grdCSR->setModel(datCSR);
    grdCSR->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCSR->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCSR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCSR->verticalHeader()->hide();
    // Rows are the font's height plus 4 pixels, so each row is one line, matching
    // setWordWrap(false).
    grdCSR->verticalHeader()->setDefaultSectionSize(grdCSR->fontMetrics().height() + 4);
    grdCSR->setWordWrap(false);
    grdCSR->setTabKeyNavigation(false);  // Tab goes on to the boxes; the arrows move in the grid
    // Column 1 is the SSN column the delegate serves.
    grdCSR->setItemDelegateForColumn(1, new KeepEndDelegate(grdCSR));
    grdCSR->horizontalHeader()->setHighlightSections(false);
    // Every current-row change goes to grdCSR_EnterCell, which ignores it while busy_ is set.
    connect(grdCSR->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { grdCSR_EnterCell(); });
    // buildForm collects the boxes and the toolbar actions, so both must already exist.
    buildBoxes();
    buildForm();
    // The window's size is frozen at what its layout asks for, matching the fixed-size dialog
    // hint.
    setFixedSize(sizeHint());
}

// The boxes in the columns' order; locked boxes are read-only and shaded. The grid, New and
// Refresh serve browsing (Edit and Delete also need a row), Save and Cancel an entry.
void frmCSR::buildForm() {
    const QStringList columns = csr::columnNames();
    // Paired with csr::columnNames() by index, so both lists must keep the same order, and the
    // loop reads one box per name.
    const QList<QLineEdit*> inColumnOrder = {txtCSRCode1, txtName1,       txtAddress1,
                                             txtCity1,    txtState1,      txtZip1,
                                             txtPhone1,   txtCommission1, txtSSN1};
    QList<RecordForm::Box> boxes;
    for (int i = 0; i < columns.size(); ++i)
        boxes.append({inColumnOrder[i], {columns[i], csr::caption(columns[i])}});
    form_.emplace(
        boxes,
        RecordForm::Controls{.browsing = {grdCSR},
                             .browsingTools = {cmdAdd, cmdRefresh},
                             .enteringTools = {cmdSave, cmdCancel}},
        [](QWidget* box, bool locked) {
            // A style sheet set on a shown box leaves it the program's default font: the
            // window's is given back.
            const QString sheet =
                QStringLiteral("QLineEdit { background-color: %1; }")
                    .arg((locked ? parts::shades::kGridFrame : parts::shades::kOpenBox).name());
            // Setting a sheet only when it differs avoids restyling, and resetting the font, on
            // every mode change.
            if (box->styleSheet() != sheet) {
                box->setStyleSheet(sheet);
                box->setFont(box->window()->font());
            }
            static_cast<QLineEdit*>(box)->setReadOnly(locked);
        });
}

void frmCSR::buildToolbar() {
    tbMain = make<QToolBar>(this, "tbMain");
    tbMain->setWindowTitle(QStringLiteral("Data Entry"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Builds one toolbar action; the & in the caption marks its access key.
    auto tool = [this](const char* name, const char* caption, const char* tip, bool enabled) {
        QAction* a = tbMain->addAction(QString::fromLatin1(caption));
        a->setIconText(a->text());  // the button keeps the caption's access key
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(tip));
        a->setEnabled(enabled);
        tbMain->widgetForAction(a)->setFocusPolicy(Qt::TabFocus);  // the keyboard reaches it too
        return a;
    };
    cmdAdd = tool("cmdAdd", "&New", "Add new record", true);
    cmdEdit = tool("cmdEdit", "&Edit", "Edit Record", true);
    cmdDelete = tool("cmdDelete", "&Delete", "Delete Current Record", true);
    cmdRefresh = tool("cmdRefresh", "&Refresh", "Refresh Data", true);
    cmdSave = tool("cmdSave", "&Save", "Save Changes", false);
    cmdCancel = tool("cmdCancel", "&Cancel", "Cancel Changes", false);
    cmdSearch = tool("cmdSearch", "Se&arch", "Search", true);
    cmdPrint = tool("cmdPrint", "&Print", "Print Listing", true);
    cmdHelp = tool("cmdHelp", "&Help", "Help Topics", true);
    for (QAction* acting : {cmdAdd, cmdDelete, cmdSave})
        parts::pressOnceShown({qobject_cast<QAbstractButton*>(tbMain->widgetForAction(acting))});
    // All nine actions reach one slot, which tells them apart by object name.
    connect(tbMain, &QToolBar::actionTriggered, this, &frmCSR::tbMain_ToolClick);
}

void frmCSR::buildBoxes() {
    // Each box carries its tag as a label to its left.
    auto field = [this](const char* name, const char* tag, int left, int top, int width,
                        int tagLeft) {
        // 255: what the columns hold, so a stored value shows whole
        QLineEdit* box = parts::box(Background, name, twips(left, top, width, 285), 255);
        parts::buddyLabel(Background, QStringLiteral("lbl") + name, QString::fromLatin1(tag),
                          twips(tagLeft, top, left - tagLeft - 60, 285), box);
        return box;
    };
    txtCSRCode1 = field("txtCSRCode1", "CSR Code:", 1200, 1365, 1755, 60);
    txtName1 = field("txtName1", "Name:", 4080, 1365, 3180, 3000);
    txtAddress1 = field("txtAddress1", "Address:", 1200, 1700, 6060, 60);
    txtCity1 = field("txtCity1", "City:", 1200, 2040, 1755, 60);
    txtState1 = field("txtState1", "State:", 4080, 2040, 885, 3000);
    txtZip1 = field("txtZip1", "Zip:", 6370, 2040, 885, 5040);
    txtPhone1 = field("txtPhone1", "Phone:", 1200, 2370, 1755, 60);
    txtCommission1 = field("txtCommission1", "Commission:", 4080, 2370, 885, 3000);
    txtSSN1 = field("txtSSN1", "SSN:", 5520, 2370, 1755, 5000);
}

// ---- load, layout, grid ----

void frmCSR::Form_Load() {
    // Search, Print and Help stay off; tbMain_ToolClick switches Search and Print off again on
    // every click.
    cmdSearch->setEnabled(false);
    cmdPrint->setEnabled(false);
    cmdHelp->setEnabled(false);
    // Start may later point the window at another file.
    dataFile_ = databaseFileIn(programState().DataPath);
    InitCsrLayout();
    // Row 1 is selected if the list has any rows.
    relistAndShow(1);
}

void frmCSR::InitCsrLayout() {
    parts::colour(tbMain, {.face = parts::shades::kGridFrame});
    parts::colour(Background, {.face = parts::shades::kGridPanel});
    Title->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;")
            .arg(parts::shades::kDarkTitle.name(), parts::shades::kDarkTitleText.name()));
    parts::colour(pnlHeader, {.face = parts::shades::kBannerFace});
    grdCSR->setStyleSheet(
        QStringLiteral("QTableView { background-color: %1; gridline-color: %2; "
                       "selection-background-color: %3; "
                       "selection-color: %4; }"
                       "QTableView::item { padding: 0px 1px; }"
                       "QHeaderView::section { background-color: %2; "
                       "border: 1px solid %2; padding-left: 2px; }")
            .arg(parts::shades::kGridFace.name(), parts::shades::kGridFrame.name(),
                 parts::shades::kGridSelection.name(), parts::shades::kGridSelectionText.name()));
    FormatCsrGrid();
    // No row is current until relistAndShow picks one.
    grdCSR->selectionModel()->clearCurrentIndex();
}

int frmCSR::widestCell(int column) const {
    // A cell's text is padded by the focus frame margin plus 2 pixels on each side: a margin of 1
    // gives 2 * (1 + 2) = 6.
    const int margins =
        2 * (grdCSR->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdCSR) + 2);
    int widest = 0;
    for (int row = 0; row < datCSR->rowCount(); ++row)
        widest = std::max(widest, grdCSR->fontMetrics().horizontalAdvance(
                                      datCSR->index(row, column).data().toString()));
    return widest + margins;
}

// The columns take their designed widths; a column whose heading or values need more grows, and
// the room comes from the columns with room to spare, widest spare first, so the grid still fits.
void frmCSR::FormatCsrGrid() {
    // needed is the larger of the heading's and the longest value's width; width starts as the
    // larger of that and the designed width.
    std::array<int, CsrListModel::kColumns> width{}, needed{};
    int total = 0;
    for (int i = 0; i < CsrListModel::kColumns; ++i) {
        needed[i] = std::max(grdCSR->horizontalHeader()->sectionSizeHint(i), widestCell(i));
        width[i] = std::max(text::twipsToPixels(kGridWidths[i]), needed[i]);
        total += width[i];
    }
    // The grid's own width, less its frame and the scroll bar its rows may need.
    const int room = grdCSR->width() - 2 * grdCSR->frameWidth() -
                     grdCSR->verticalScrollBar()->sizeHint().width();
    int excess = total - room;
    // One pixel at a time comes off the column with the most spare; on a tie the leftmost wins.
    // Columns 2 and 3 with 30 and 20 spare and an excess of 15 lose 13 and 2 pixels.
    while (excess > 0) {
        int roomiest = 0;
        for (int i = 1; i < CsrListModel::kColumns; ++i)
            if (width[i] - needed[i] > width[roomiest] - needed[roomiest]) roomiest = i;
        // No column has spare left: the rest of the excess stays and the grid scrolls sideways.
        if (width[roomiest] <= needed[roomiest]) break;
        --width[roomiest];
        --excess;
    }
    for (int i = 0; i < CsrListModel::kColumns; ++i) grdCSR->setColumnWidth(i, width[i]);
}

bool frmCSR::reloadList(const QString& failureText) {
    // Each reload opens its own connection; on failure the grid is emptied, so no stale rows stay
    // listed, and the error is shown.
    Database db = Database::open(dataFile_);
    auto rows = db.isOpen() ? csr::listCsrs(db, orderByCode_) : std::nullopt;
    if (!rows) {
        datCSR->setRows({});
        showError(failureText, db.error());
        return false;
    }
    datCSR->setRows(*rows);
    return true;
}

bool frmCSR::listHasRows() const {
    return datCSR->rowCount() > 0;
}

int frmCSR::currentGridRow() const {
    const QModelIndex current = grdCSR->currentIndex();
    // Grid rows are counted from 1 here; 0 means no row is current.
    return current.isValid() ? current.row() + 1 : 0;
}

void frmCSR::selectGridRow(int row) {
    // Takes a row counted from 1, as currentGridRow gives it.
    const QModelIndex index = datCSR->index(row - 1, 0);
    grdCSR->setCurrentIndex(index);
    grdCSR->selectRow(row - 1);
    grdCSR->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void frmCSR::enableRowTools() {
    cmdEdit->setEnabled(listHasRows());
    cmdDelete->setEnabled(listHasRows());
}

// ---- showing a CSR ----

void frmCSR::grdCSR_EnterCell() {
    // While the list is being rebuilt or reselected, selection changes must not read a CSR.
    if (busy_) return;
    const int row = currentGridRow();
    if (row > 0) ShowCsr(datCSR->rows()[row - 1].code);
}

void frmCSR::ShowCsr(const QString& code) {
    if (busy_ || code.isEmpty()) return;
    Database db = Database::open(dataFile_);
    const auto found = db.isOpen() ? csr::findCsr(db, code) : std::nullopt;
    // A read error is reported; a CSR merely not found leaves the boxes as they were.
    if (db.error().isError())
        return showError(QStringLiteral("The CSR could not be read:"), db.error());
    if (!found) return;
    shown_ = *found;
    // The stored values fill the boxes first; the SSN box is then overwritten with the masked
    // form.
    form_->show(found->stored);
    txtSSN1->setText(csr::maskedSsn(found->ssn));
    shownSsn_ = found->ssn;
}

void frmCSR::RefreshCsrList() {
    relistAndShow(currentGridRow());
}

void frmCSR::relistAndShow(int row) {
    reloadList(QStringLiteral("The list of CSRs could not be read:"));
    enableRowTools();
    // busy_ mutes the selection changes made by cancel and selectGridRow; the CSR is then read
    // once, explicitly, at the end. A requested row 5 of a list now holding 3 becomes row 3.
    busy_ = true;
    FormatCsrGrid();
    // Any entry in progress is dropped, and the boxes return to browsing.
    if (listHasRows())
        form_->cancel();
    else
        form_->showNothing();  // no CSR is left
    if (listHasRows()) selectGridRow(std::clamp(row, 1, datCSR->rowCount()));
    busy_ = false;
    if (listHasRows()) grdCSR_EnterCell();
}

// ---- tools ----

void frmCSR::tbMain_ToolClick(QAction* tool) {
    cmdSearch->setEnabled(false);
    cmdPrint->setEnabled(false);
    // Actions are matched by their object names, upper-cased.
    const QString name = tool->objectName().toUpper();
    if (name == QLatin1String("CMDADD") || name == QLatin1String("CMDEDIT")) {
        enterEditing(name == QLatin1String("CMDADD"));
    } else if (name == QLatin1String("CMDDELETE")) {
        DeleteCsr(true);
    } else if (name == QLatin1String("CMDREFRESH")) {
        RefreshCsrList();
    } else if (name == QLatin1String("CMDSAVE") || name == QLatin1String("CMDCANCEL")) {
        // A failed save or a refused drop keeps the entry open; only success returns to browsing.
        if (name == QLatin1String("CMDSAVE") ? !SaveCsr() : !mayDropEntry()) return;
        returnToBrowse();
    }
}

bool frmCSR::mayDropEntry() {
    // The question names the new CSR, or the shown CSR by name, falling back to its code when the
    // name is empty.
    return form_->mayDrop(this, adding() ? QStringLiteral("the new CSR")
                                         : QStringLiteral("CSR %1").arg(
                                               shown_.name.isEmpty() ? currentCode_ : shown_.name));
}

void frmCSR::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open with the unsaved typing.
    if (!mayDropEntry()) return event->ignore();
    QWidget::closeEvent(event);
}

void frmCSR::enterEditing(bool addingNew) {
    const int row = currentGridRow();
    // The code of the row current at entry is what codeAccepted, SaveCsr and returnToBrowse work
    // from.
    currentCode_ = row > 0 ? datCSR->rows()[row - 1].code : QString();
    // When beginEdit refuses, the entry starts as a new CSR instead.
    if (addingNew || !form_->beginEdit())
        form_->beginNew();
    else
        txtSSN1->setText(shownSsn_);  // whole while it is being edited
    // enableRowTools turns Edit and Delete back on when the entry ends.
    for (QAction* a : {cmdEdit, cmdDelete, cmdSearch, cmdPrint}) a->setEnabled(false);
    txtCSRCode1->setFocus();
}

// The boxes show the CSR as stored; one gone meanwhile leaves them as it was shown, its SSN
// masked again.
void frmCSR::returnToBrowse() {
    form_->cancel();
    // Masking what the box holds now means a CSR no longer on file still never leaves a whole SSN
    // showing.
    txtSSN1->setText(csr::maskedSsn(txtSSN1->text()));
    ShowCsr(currentCode_);
    enableRowTools();
}

csr::Csr frmCSR::typedCsr() const {
    // Field order must match csr::Csr; the last field is left empty.
    return {txtCSRCode1->text(), txtName1->text(),
            txtAddress1->text(), txtCity1->text(),
            txtState1->text(),   txtZip1->text(),
            txtPhone1->text(),   txtCommission1->text(),
            txtSSN1->text(),     {}};
}

bool frmCSR::SaveCsr() {
    const QString saveError = QStringLiteral(
        "While saving current CSR information the following"
        "\r\nerror occurred:");
    // A refused code, or a renaming the user declines, writes nothing.
    if (!codeAccepted()) return false;
    const int remembered = currentGridRow();
    const bool addingNew = adding();
    {
        // A code is stored without blanks around it.
        if (form_->changed(QStringLiteral("SLSID")))
            txtCSRCode1->setText(csr::normalCode(txtCSRCode1->text()));
        Database db = Database::open(dataFile_);
        const RowEdit::Outcome saved =
            !db.isOpen() ? RowEdit::Outcome{RowEdit::Status::Failed, {}, db.error()}
            : addingNew  ? csr::addCsr(db, typedCsr())
                         : form_
                              ->changes(QStringLiteral("SALESMEN"), QStringLiteral("SLSID = ?"),
                                        {shown_.code})
                              .save(db);
        // refusedSave always returns false, so the entry stays open.
        if (!saved.ok()) return refusedSave(saved, saveError);
    }
    // The model reset must not show a CSR midway; the chosen row is shown later by returnToBrowse.
    busy_ = true;
    const bool reloaded = reloadList(saveError);
    enableRowTools();
    FormatCsrGrid();
    busy_ = false;
    // The write has already happened; returning false keeps the entry open.
    if (!reloaded) return false;
    // The saved code becomes current, so returnToBrowse reads the CSR back under it.
    currentCode_ = csr::normalCode(txtCSRCode1->text());
    int row = remembered;
    if (addingNew) {
        const auto& rows = datCSR->rows();
        auto match = std::find_if(rows.begin(), rows.end(),
                                  [this](const csr::Csr& c) { return c.code == currentCode_; });
        // A new CSR at index 3 selects row 4; one not found falls back to row 1. An edit keeps its
        // remembered row.
        row = match == rows.end() ? 1 : static_cast<int>(match - rows.begin()) + 1;
    }
    busy_ = true;
    if (listHasRows()) selectGridRow(std::clamp(row, 1, datCSR->rowCount()));
    busy_ = false;
    return true;
}

// Another station removed the CSR or changed what the user changed: nothing was written, and
// the boxes show the CSR as stored now, still open for the user's changes.
bool frmCSR::refusedSave(const RowEdit::Outcome& saved, const QString& saveError) {
    // Three outcomes: a database failure, a row gone, or conflicting changes made elsewhere.
    if (saved.status == RowEdit::Status::Failed) {
        showError(saveError, saved.error);
        return false;
    }
    const QString name = shown_.name.isEmpty() ? currentCode_ : shown_.name;
    if (saved.status == RowEdit::Status::Gone) {
        MessageBox::show(this,
                         QStringLiteral("CSR %1 is no longer on file: another station deleted "
                                        "it. Nothing was saved.")
                             .arg(name),
                         QString::fromLatin1(kTitle), QMessageBox::Warning);
        return false;
    }
    const QStringList lines =
        changedElsewhereLines(saved.conflicts, csr::caption, [](const RowEdit::Conflict& c) {
            // The other station's value of each conflicting column, with an SSN masked.
            return c.column == QLatin1String("SLSSSN") ? csr::maskedSsn(c.now.toString())
                                                       : c.now.toString();
        });
    MessageBox::show(this,
                     QStringLiteral("CSR %1 was changed at another station since it was shown:"
                                    "\r\n%2\r\n\r\nNothing was saved. The boxes now show the "
                                    "CSR as it is: make your changes again.")
                         .arg(name, lines.join(QStringLiteral("\r\n"))),
                     QString::fromLatin1(kTitle), QMessageBox::Warning);
    // The boxes reread the stored CSR and reopen for editing, its SSN whole again.
    ShowCsr(currentCode_);
    form_->beginEdit();
    txtSSN1->setText(shownSsn_);  // whole while it is being edited
    return false;
}

bool frmCSR::codeAccepted() {
    const QString code = csr::normalCode(txtCSRCode1->text());
    // The code counts as changed when adding, or when it is not the same code as the current one
    // by csr::sameCode.
    const bool changed = adding() || !csr::sameCode(code, currentCode_);
    // Blank and too-long codes are refused first; only a changed code is checked against the
    // table, and only a renaming looks for customers and jobs that name the old code.
    QString refusal = csr::codeRefusal(code, changed);
    std::optional<csr::CsrUse> use;
    if (refusal.isEmpty() && changed) {
        Database db = Database::open(dataFile_);
        if (db.isOpen()) refusal = csr::duplicateRefusal(db, code);
        if (db.isOpen() && !adding()) use = csr::csrUse(db, currentCode_);
    }
    if (!refusal.isEmpty()) {
        MessageBox::show(this, refusal, QString::fromLatin1(kTitle), QMessageBox::Warning);
        return false;
    }
    // With no usage found, or none read (adding, or the file would not open), the code is
    // accepted.
    if (!use || !use->any()) return true;
    return ask(use->text() + QStringLiteral(" still name the CSR code \"%1\" and will keep it. "
                                            "Change the code to \"%2\" anyway?")
                                 .arg(currentCode_, code));
}

bool frmCSR::ask(const QString& question) {
    // No is the default button, so Enter declines.
    return MessageBox::show(this, question, QString::fromLatin1(kTitle), QMessageBox::Warning,
                            QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

void frmCSR::DeleteCsr(bool confirm) {
    // The delete works from the code in the box, not from the grid's row.
    const QString code = csr::normalCode(txtCSRCode1->text());
    if (confirm && !ask(QStringLiteral("Deleting CSR ") + txtName1->text() + QStringLiteral(". ") +
                        namingNote(code) + QStringLiteral("Proceed with deletion?")))
        return;
    // The question is modal; if the window closed meanwhile, nothing is deleted.
    if (!isVisible()) return;  // closed while it asked: the answer goes with it
    {
        Database db = Database::open(dataFile_);
        const auto deleted = db.isOpen() ? csr::deleteCsr(db, code) : std::nullopt;
        // The error is shown with a blank line before the support line.
        if (!deleted)
            return showError(QStringLiteral("The following error occured while deleting CSR:"),
                             db.error(), true);
        // Zero rows deleted means another station removed it first; it is reported, and the list
        // still reloads.
        if (*deleted == 0)
            MessageBox::show(this,
                             QStringLiteral("No CSR with the code \"%1\" is on file: nothing "
                                            "deleted.")
                                 .arg(code),
                             QString::fromLatin1(kTitle), QMessageBox::Information);
    }
    relistAndShow(1);
}

QString frmCSR::namingNote(const QString& code) {
    Database db = Database::open(dataFile_);
    // When the file will not open, the question carries no note.
    const auto use = db.isOpen() ? csr::csrUse(db, code) : std::nullopt;
    if (!use || !use->any()) return {};
    return use->text() + QStringLiteral(" still name the code \"%1\" and will keep it. ").arg(code);
}

void frmCSR::showError(const QString& lead, const DbError& error, bool spaced) {
    // The lead, a blank line, the error line, then the support line after a line break or a blank
    // line.
    MessageBox::show(this,
                     lead + QStringLiteral("\r\n\r\n") + errorLine(error) +
                         QString::fromLatin1(spaced ? "\r\n\r\n" : "\r\n") +
                         QString::fromLatin1(kSupportLine),
                     QString::fromLatin1(kTitle), QMessageBox::Critical);
}

// ---- public operations nothing in the program calls ----

void frmCSR::Start(const QString& vsDataFile, qint16, qint16, const QString&, qint32, qint32) {
    dataFile_ = vsDataFile;
    // The other arguments are accepted and ignored.
    orderByCode_ = true;
    show();
}

std::optional<qint32> frmCSR::faIndex(const QTableView* grd, qint16 row, qint16 col) {
    // Computed in 64 bits: 6 columns, row 3, column 2 gives 6 * 3 + 2 = 20. Without a model the
    // column count is 0, so the result is just col.
    const qint64 index = qint64(grd->model() ? grd->model()->columnCount() : 0) * row + col;
    if (index < std::numeric_limits<qint32>::min() || index > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(index);
}
