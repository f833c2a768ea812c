/*
 * Lets the user pick a department, browse its operations by number or by name, and add, edit or
 * delete one operation at a time. Form_Activate reloads everything, but only while browsing. It
 * runs on each activation and on a show made by the program. showDepartment and fillOperations
 * refill the lists, and showOperation puts one operation into the lists and the code box. New and
 * Edit raise three entry boxes over the lists, and form_ tracks the mode (0 browsing, 1 edit, 2
 * new) and what changed. Save checks the entry with entryRefused, writes it with storeNew or
 * storeEdit, then ends the entry and refills the department. Row i of cboOper is operations_[i],
 * while the number list is sorted apart from it.
 */
#include "setup/master/frm_oper.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "setup/master/frm_departments.h"

using namespace parts;

namespace {

// The window's fixed size, set again on each reload in Form_Activate.
const QSize kSize = twipsSize(5385, 4230);

// Shown when the number box is empty or above 999 and the number list does not hold a valid
// operation number either.
const char* const kOpCodeWarning =
    "Warning: OpCode Data Must be 3 Digits, where the\r\n"
    "final Operation Number is between 001 and 999.\r\n"
    "The program will create the correct Number Scheme \r\n"
    "by clicking New below.";
const char* const kOperationNumberWarning =
    "Warning: Operation Data Must be 3 Digits, where the\r\n"
    "Operation Number is between 001 and 999.\r\n";

// Every warning here uses the critical icon and reads its text as Latin-1.
void warn(QWidget* parent, const char* text) {
    MessageBox::show(parent, QString::fromLatin1(text), QStringLiteral("Warning"),
                     QMessageBox::Critical);
}

}  // namespace

frmOper::frmOper(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmOper", "Operations", Qt::Dialog);
    setFixedSize(kSize);
    buildControls();
    // Only the name and percent boxes map to columns. An empty percent counts as 100, and no
    // percent above 100 is taken.
    form_.emplace(QList<RecordForm::Box>{{txtOper, {"Desc", "Op Name"}},
                                         {txtPct,
                                          {.name = "Percent",
                                           .caption = "% Cost",
                                           .kind = RecordEdit::Kind::Number,
                                           .nullText = "100",
                                           .highest = 100,
                                           .emptyMeans = "100"}}});
    // The number box is handed over without a column: a new number is written through storeNew,
    // and an edit keys its row on the shown code instead.
    form_->alsoTypedIn({txtOperID});
    connectControls();
    ui::centreOnScreen(this);
}

// The record part goes before the widgets, which still report focus changes as they go.
frmOper::~frmOper() {
    parts::stopWatchingFocus(this);
}

void frmOper::buildControls() {
    fraDept = redFrame(this, "fraDept", "Departments", twips(60, 60, 5265, 1140));
    Label4 = label(fraDept, "Label4", "Dept ID:", twips(120, 300, 1050, 255));
    cboDeptID = parts::picker(fraDept, "cboDeptID", twips(1200, 240, 975, 315),
                              parts::ChoiceEnds::ListPickEnterOrLeaving);
    Label8 = label(fraDept, "Label8", "Must be 2 Digits", twips(2280, 300, 1800, 255));
    Label5 = label(fraDept, "Label5", "Name:", twips(120, 720, 1050, 255));
    cboName = parts::picker(fraDept, "cboName", twips(1200, 660, 3000, 315),
                            parts::ChoiceEnds::ListPickEnterOrLeaving);

    fraOper = redFrame(this, "fraOper", "Operations", twips(60, 1260, 5265, 2460));
    QWidget* f = fraOper;
    Label1 = label(f, "Label1", "Op Code:", twips(120, 300, 1050, 255));
    txtOpCode5 = box(f, "txtOpCode5", twips(1200, 240, 975, 315));
    // The code box is derived, never typed: it holds the department ID followed by the three-digit
    // number.
    txtOpCode5->setEnabled(false);
    Label6 = label(f, "Label6", "Operation:", twips(120, 660, 1050, 255));
    cboOperID3 = parts::picker(f, "cboOperID3", twips(1200, 600, 975, 315),
                               parts::ChoiceEnds::ListPickEnterOrLeaving);
    Label7 = label(f, "Label7", "Must be 3 Digits", twips(2280, 660, 1800, 255));
    Label2 = label(f, "Label2", "Op Name:", twips(120, 1020, 1050, 255));
    cboOper = parts::picker(f, "cboOper", twips(1200, 960, 3735, 315),
                            parts::ChoiceEnds::ListPickEnterOrLeaving);
    Label14 = label(f, "Label14", "% Cost:", twips(120, 1380, 1050, 255));
    cboPct = parts::picker(f, "cboPct", twips(1200, 1320, 975, 315),
                           parts::ChoiceEnds::ListPickEnterOrLeaving);
    parts::nameAfter(txtOpCode5, Label1->text());
    Label4->setBuddy(cboDeptID);
    Label5->setBuddy(cboName);
    Label6->setBuddy(cboOperID3);
    Label2->setBuddy(cboOper);
    Label14->setBuddy(cboPct);
    // The entry boxes lie over their lists, leaving each list's drop-down button in reach.
    txtOperID = box(f, "txtOperID", twips(1200, 600, 690, 315));
    txtOper = box(f, "txtOper", twips(1200, 960, 3450, 315), 255);
    txtPct = box(f, "txtPct", twips(1200, 1320, 690, 315));
    parts::listUnder(txtOperID, cboOperID3);
    parts::listUnder(txtOper, cboOper);
    parts::listUnder(txtPct, cboPct);
    // A list is read on Linux by its value, so the caption stays its buddy; the box over it is
    // named after the caption too, or a reader would name it after its frame.
    parts::nameAfter(txtOperID, Label6->text());
    parts::nameAfter(txtOper, Label2->text());
    parts::nameAfter(txtPct, Label14->text());
    // The entry boxes stay hidden while browsing; New and Edit show them.
    setEntryBoxesVisible(false);

    // Six buttons spaced 840 twips apart, each 780 wide, leave 60 twips between them. The last
    // ends at 180 + 5 × 840 + 780 = 5160, inside the frame's 5265.
    auto place = [](int i) { return twips(180 + i * 840, 1860, 780, 435); };
    cmdDelete = button(f, "cmdDelete", "Delete", place(0),
                       parts::backgroundStyle(parts::shades::kDeleteButtonRed) +
                           QStringLiteral("; font-weight: bold"));
    cmdRefresh = button(f, "cmdRefresh", "Refresh", place(1));
    cmdEdit = button(f, "cmdEdit", "Edit", place(2));
    cmdNew = button(f, "cmdNew", "New", place(3));
    cmdSave = button(f, "cmdSave", "Save", place(4));
    Command2 = button(f, "Command2", "Exit", place(5));
}

void frmOper::connectControls() {
    // activated fires only on the user's choice, so filling or setting a list from code never
    // starts a reload.
    connect(cboDeptID, &QComboBox::activated, this, &frmOper::cboDeptID_Click);
    connect(cboName, &QComboBox::activated, this, &frmOper::cboName_Click);
    connect(cboOperID3, &QComboBox::activated, this, &frmOper::cboOperID3_Click);
    connect(cboOper, &QComboBox::activated, this, &frmOper::cboOper_Click);
    connect(cboPct, &QComboBox::activated, this, &frmOper::cboPct_Click);
    onFocusOut(txtOperID, [this] { txtOperID_LostFocus(); });
    onFocusOut(cboOperID3, [this] { cboOperID3_LostFocus(); });
    // Enter on a number typed into the list is settled at once, not only when the list loses the
    // focus.
    connect(cboOperID3->lineEdit(), &QLineEdit::returnPressed, this, &frmOper::takeTypedNumber);
    onFocusIn(cboPct, [this] { cboPct_GotFocus(); });
    onFocusOut(txtPct, [this] { txtPct_LostFocus(); });
    parts::pressOnceShown({cmdDelete, cmdNew, cmdSave});
    connect(cmdEdit, &QPushButton::clicked, this, &frmOper::cmdEdit_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmOper::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmOper::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmOper::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmOper::cmdRefresh_Click);
    // Exit goes through close(), so closeEvent can still ask before dropping an entry.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void frmOper::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QWidget::changeEvent(event);
}

// Also loads on showing, for window managers that do not hand a new window the activation.
void frmOper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) Form_Activate();
}

void frmOper::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, with what was typed.
    if (!mayDropEntry()) return event->ignore();
    // The form is emptied before the window goes, so a later show starts with nothing pending.
    form_->showNothing();
    event->accept();
}

// ---- looking ----

// Reloads departments and operations; an entry under way keeps its department and values.
void frmOper::Form_Activate() {
    // Mode 1 or 2 is an entry under way. Reloading now would overwrite its department and values.
    if (gEditMode() != 0) return;
    EnableNow();
    setFixedSize(kSize);
    cboName->setEnabled(false);
    fillPercentChoices();
    // Each activation refills from scratch; without this the rows would be added again every time.
    for (QComboBox* list : {cboDeptID, cboOperID3, cboName, cboOper}) list->clear();
    Database db = openPlantDatabase();
    QStringList ids;
    // Names go in as listed, but the IDs are sorted as text afterwards. Row i of the name list
    // therefore need not be row i of the ID list, which is why the name is looked up by ID below.
    for (const master::DepartmentEntry& d : master::listedDepartments(db)) {
        ids << d.id;
        cboName->addItem(d.name);
    }
    master::sortAsText(ids);
    cboDeptID->addItems(ids);
    // value(0) gives a null string rather than going out of range when no department is listed;
    // findDepartment then finds none and the name is left blank.
    cboDeptID->setEditText(ids.value(0));
    const auto first = master::findDepartment(db, ids.value(0));
    cboName->setEditText(first ? first->name : QString());
    fillOperations(cboDeptID->currentText());
    showFirstOperation();
}

void frmOper::EnableNow() {
    enableAll({txtOperID, txtOper, txtPct, cboOperID3, cboOper, cboPct}, true);
}

void frmOper::fillPercentChoices() {
    // Clearing an editable list empties its text too, so the percent shown is saved and put back.
    const QString shown = cboPct->currentText();
    cboPct->clear();
    cboPct->addItems(master::percentChoices());
    cboPct->setEditText(shown);
}

void frmOper::fillOperations(const QString& departmentId) {
    Database db = openPlantDatabase();
    // operations_ keeps the table's order and matches cboOper row for row. The number list is
    // sorted, so its rows do not line up with it.
    operations_ = master::operationsOf(db, departmentId);
    QStringList numbers;
    cboOper->clear();
    for (const master::Operation& op : operations_) {
        numbers << op.number;
        cboOper->addItem(op.name);
    }
    master::sortAsText(numbers);
    cboOperID3->clear();
    cboOperID3->addItems(numbers);
}

// Each list's current entry is the operation shown, not only its text: Enter on a number typed
// over it is then always a choice, and never taken as the entry already chosen.
void frmOper::showOperation(const master::Operation& op) {
    parts::endPressUnderway(this);
    // findText returns -1 for a number not listed, leaving no current entry while the text still
    // shows the number.
    cboOperID3->setCurrentIndex(cboOperID3->findText(op.number));
    cboOperID3->setEditText(op.number);
    cboOper->setCurrentIndex(indexOfOperation(op.number));
    cboOper->setEditText(op.name);
    txtOpCode5->setText(master::operationCode(cboDeptID->currentText(), op.number));
    cboPct->setEditText(op.percent);
}

int frmOper::indexOfOperation(const QString& number) const {
    for (int i = 0; i < operations_.size(); ++i)
        if (operations_[i].number == number) return i;
    return -1;
}

// While browsing, the number box always names the operation shown: a typed number that is
// listed is shown, any other typing is put back.
void frmOper::takeTypedNumber() {
    if (gEditMode() != 0) return;
    const QString typed = cboOperID3->currentText();
    // The number is the code minus the department's prefix: department "12" with code "12005"
    // gives "005".
    const QString shownNumber = txtOpCode5->text().mid(cboDeptID->currentText().size());
    if (typed == shownNumber) return;
    // MatchFixedString ignores case, and the listed item's own text is what gets shown.
    const int listed = cboOperID3->findText(typed, Qt::MatchFixedString);
    if (listed >= 0)
        showNumber(cboOperID3->itemText(listed));
    else
        cboOperID3->setEditText(shownNumber);
}

void frmOper::showFirstOperation() {
    // The sorted list's first entry is the lowest number as text, so "002" comes before "010". A
    // number with no operation shows a default-constructed one instead.
    const QString first = cboOperID3->itemText(0);
    for (const master::Operation& op : operations_)
        if (op.number == first) return showOperation(op);
    showOperation({});
}

// The lists again as the table has them now, showing operation `number` when it is there.
void frmOper::refillShownDepartment(const QString& number) {
    Database db = openPlantDatabase();
    if (const auto department = master::findDepartment(db, cboDeptID->currentText()))
        cboName->setEditText(department->name);
    fillOperations(cboDeptID->currentText());
    for (const master::Operation& op : operations_)
        if (op.number == number) return showOperation(op);
    showFirstOperation();
}

void frmOper::cboDeptID_Click() {
    showDepartment(cboDeptID->currentText());
}

// Shows a department's operations; one without any gets the default operations.
void frmOper::showDepartment(const QString& id) {
    // The department pickers are disabled while a department is being shown.
    enableAll({cboDeptID, cboName}, false);
    cboOper->setEditText(QString());
    Database db = openPlantDatabase();
    if (const auto department = master::findDepartment(db, id))
        cboName->setEditText(department->name);
    // The percent choices are emptied here; they are filled again when the percent list gets the
    // focus.
    cboPct->clear();
    fillOperations(cboDeptID->currentText());
    showFirstOperation();
    // A department with no operations gets the defaults, keyed on the first two characters of its
    // ID.
    if (operations_.isEmpty()) BuildFileName(cboDeptID->currentText().left(2));
}

// Adds the default operations, refills the lists and shows the first number. The code is built by
// plain concatenation, as in txtOperID_LostFocus. On failure the number list is left empty.
void frmOper::BuildFileName(const QString& Code) {
    Database db = openPlantDatabase();
    cboOperID3->clear();
    const DbError failure = master::addDefaultOperations(db, Code);
    if (failure.isError()) {
        MessageBox::show(
            this, master::refusedMessage(
                      QStringLiteral("The default operations could not be added:"), failure));
        return;
    }
    fillOperations(cboDeptID->currentText());
    cboOperID3->setEditText(cboOperID3->itemText(0));
    txtOpCode5->setText(cboDeptID->currentText() + cboOperID3->currentText());
}

void frmOper::cboName_Click() {
    // Only loads the departments window hidden; the pointer it returns is not kept here.
    frmDepartments::loadHidden();
}

void frmOper::cboOperID3_Click() {
    showNumber(cboOperID3->currentText());
}

// The operation as stored now; one gone meanwhile shows its number without a name or percent.
void frmOper::showNumber(const QString& number) {
    Database db = openDatabase();
    const auto op = master::findOperation(db, cboDeptID->currentText() + number);
    if (db.error().isError())
        MessageBox::show(this, master::refusedMessage(
                                   QStringLiteral("The operation could not be read:"), db.error()));
    // A number no longer on file is still shown, with an empty name and percent.
    showOperation(op ? *op : master::Operation{number, {}, {}, {}, {}});
}

void frmOper::cboOper_Click(int index) {
    // The index is a cboOper row and so an operations_ position; anything outside that range does
    // nothing.
    if (index >= 0 && index < operations_.size()) showOperation(operations_[index]);
}

// ---- entries ----

void frmOper::setEntryBoxesVisible(bool visible) {
    for (QLineEdit* entry : {txtOperID, txtOper, txtPct}) {
        entry->setVisible(visible);
        // Raised so each box sits above the list it covers.
        if (visible) entry->raise();
    }
}

// The entry boxes show the operation as stored now: that is what a Save compares with.
void frmOper::cmdEdit_Click() {
    if (mayDropEntry()) editExisting(txtOpCode5->text());
}

bool frmOper::mayDropEntry() {
    // A new entry is named as such; any other entry is named by the code shown.
    return form_->mayDrop(this, gEditMode() == 2
                                    ? QStringLiteral("the new operation")
                                    : QStringLiteral("operation %1").arg(txtOpCode5->text()));
}

void frmOper::editExisting(const QString& code) {
    Database db = openDatabase();
    const auto op = master::findOperation(db, code);
    // A read error and a deleted operation get different messages, and in both cases nothing
    // changes.
    if (!op) {
        MessageBox::show(
            this, db.error().isError()
                      ? master::refusedMessage(QStringLiteral("The operation could not be read:"),
                                               db.error())
                      : QStringLiteral("Operation %1 no longer exists.").arg(code));
        return;
    }
    // The pickers are disabled so the operation shown cannot change under the edit.
    enableAll({cboPct, cboOper, cboOperID3, cboDeptID, cboName}, false);
    fraOper->setTitle(QStringLiteral("Operations - Edit Mode"));
    txtOpCode5->setText(op->code);
    txtOperID->setText(op->number);
    form_->show(op->stored);
    form_->beginEdit();
    setEntryBoxesVisible(true);
    // The number is part of the code the save looks the row up by, so it cannot change during an
    // edit.
    txtOperID->setEnabled(false);
    cmdSave->setEnabled(true);
    enableAll({cmdEdit, cmdNew}, false);
}

void frmOper::cmdNew_Click() {
    if (!mayDropEntry()) return;
    fraOper->setTitle(QStringLiteral("Operations - New"));
    form_->beginNew();
    enableAll({cboPct, cboOper}, true);
    txtOpCode5->clear();
    txtOpCode5->hide();
    Label1->hide();
    for (QLineEdit* entry : {txtOperID, txtOper, txtPct}) entry->clear();
    for (QComboBox* list : {cboOperID3, cboOper, cboPct}) list->setEditText(QString());
    fillPercentChoices();  // the list is opened beside its box, never given the focus
    cboDeptID->setEnabled(true);
    cboName->setEnabled(false);
    setEntryBoxesVisible(true);
    txtOperID->setEnabled(true);
    txtOperID->raise();
    cmdSave->setEnabled(true);
    txtOperID->setFocus();
}

void frmOper::txtOperID_LostFocus() {
    const QString typed = txtOperID->text();
    if (typed.isEmpty() || txtOperID->isHidden()) return;
    const double value = text::numericValue(typed);
    // The typed text must be exactly three characters and between 1 and 999. "05" is refused for
    // its length although its value is 5, and "1000" for its value.
    if (value < 1 || value > 999 || typed.size() != 3) {
        warn(this, kOperationNumberWarning);
        txtOperID->setText(master::paddedOperationNumber(typed));
    }
    // Derived the same way as in BuildFileName: department ID followed by the number.
    txtOpCode5->setText(cboDeptID->currentText() + txtOperID->text());
    EnableNow();
    txtOper->setFocus();
}

void frmOper::cboOperID3_LostFocus() {
    // While browsing, leaving the list is treated like Enter on a typed number.
    if (gEditMode() == 0) return takeTypedNumber();
    const QString entry = txtOperID->text();
    QString listed = cboOperID3->currentText();
    // The warning appears only when neither the entry box nor the list holds a usable number.
    if ((entry.isEmpty() || text::numericValue(entry) > 999) &&
        !master::isOperationNumber(listed)) {
        warn(this, kOpCodeWarning);
        if (listed.size() < 3 && !listed.isEmpty()) listed = master::paddedOperationNumber(listed);
        cboOperID3->setEditText(listed);
        txtOperID->show();
        // Only a number the user chose goes into the entry, never another operation's.
        txtOperID->setText(master::isOperationNumber(listed) ? listed : QString());
    }
    // In a new entry, a number the department already has is refused and cleared, and the focus
    // goes back to it.
    if (gEditMode() == 2) {
        Database db = openDatabase();
        if (master::findOperation(db, cboDeptID->currentText() + cboOperID3->currentText())) {
            MessageBox::show(this, QStringLiteral("You Cannot Create a New Record with an "
                                                  "Existing Operation Number!"));
            cboOperID3->setEditText(QString());
            txtOper->clear();
            cboOperID3->setFocus();
        }
    }
    txtOper->setEnabled(true);
}

void frmOper::cboPct_GotFocus() {
    fillPercentChoices();
}

// The chosen percent is copied into the box that is saved; the list itself is never read on Save.
void frmOper::cboPct_Click(int index) {
    txtPct->setText(cboPct->itemText(index));
}

void frmOper::txtPct_LostFocus() {
    // Leaving the percent box moves on to Save, but only while the entry boxes are showing.
    if (!txtPct->isHidden()) cmdSave->setFocus();
}

// A refused entry stays open, with what was typed, for the user to correct.
bool frmOper::entryRefused() {
    // Checks apply only while entering; a Save while browsing passes straight through.
    if (!form_->entering()) return false;
    if (const QString refusal = form_->numberRefusal(); !refusal.isEmpty()) {
        MessageBox::show(this, refusal);
        return true;
    }
    if (gEditMode() == 2 && !master::isDepartmentId(cboDeptID->currentText())) {
        MessageBox::show(this, QString::fromLatin1(master::kDepartmentIdRule));
        return true;
    }
    // A code of more than five characters could never be scanned.
    if (gEditMode() == 2 && !master::isOperationNumber(txtOperID->text())) {
        warn(this, kOperationNumberWarning);
        txtOperID->setFocus();
        return true;
    }
    return false;
}

void frmOper::cmdSave_Click() {
    if (entryRefused()) return;
    // The number is read before storing, since a store can end the entry or reopen it for an edit.
    const QString number = gEditMode() == 0 ? cboOperID3->currentText() : txtOperID->text();
    if (gEditMode() == 2)
        storeNew(form_->typed(QStringLiteral("Percent")).toDouble());
    else if (gEditMode() == 1)
        storeEdit(txtOpCode5->text());
    if (gEditMode() == 1) return;  // still open: refused, or an existing code to edit
    endEntry();
    // The lists are read again and show the saved number if it is there, else the first operation.
    refillShownDepartment(number);
}

void frmOper::endEntry() {
    form_->endEntry();
    cboPct->setEnabled(false);
    enableAll({cboOper, cboOperID3}, true);
    fraOper->setTitle(QStringLiteral("Operations"));
    setEntryBoxesVisible(false);
    enableAll({cboDeptID, cboName, cmdSave, cmdEdit, cmdNew}, true);
}

// A number an operation already has is not entered again: that operation is shown for an
// edit, with what the user typed, and a second Save writes it over what is shown.
void frmOper::storeNew(double percent) {
    const QString department = cboDeptID->currentText();
    const QString name = txtOper->text(), typedPercent = txtPct->text();
    Database db = openPlantDatabase();
    // On success the caller ends the entry; only errors are handled below.
    if (master::addOperation(db, department, txtOperID->text(), name, percent)) return;
    // A constraint error means the number is already taken; any other error is only reported.
    if (db.error().number != kDbConstraintError) {
        MessageBox::show(this,
                         master::refusedMessage(QStringLiteral("The operation could not be saved:"),
                                                db.error()));
        return;
    }
    MessageBox::show(this,
                     QStringLiteral("You Must Edit This File, rather than Creating a New Record"));
    // The stored operation replaces the boxes, then the user's name and percent are typed back in,
    // so the next Save writes them as changes.
    editExisting(master::operationCode(department, txtOperID->text()));
    // If the operation could not be read, editExisting left the mode unchanged and nothing is
    // typed back.
    if (gEditMode() != 1) return;
    txtOper->setText(name);
    txtPct->setText(typedPercent);
}

// Writes the boxes the user changed while the operation still holds what they showed.
void frmOper::storeEdit(const QString& code) {
    Database db = openPlantDatabase();
    const RowEdit::Outcome saved =
        form_->changes(QStringLiteral("OPN"), QStringLiteral("OpCode = ?"), {code}).save(db);
    // The write matched the row as shown, so the entry ends and the caller refills the lists.
    if (saved.ok()) return form_->endEntry();
    MessageBox::show(this, form_->edit().refusal(saved, QStringLiteral("Operation %1").arg(code),
                                                 QStringLiteral("operation")));
    // A row deleted elsewhere leaves nothing to edit, so the entry ends.
    if (saved.status == RowEdit::Status::Gone) return form_->endEntry();
    // A row changed elsewhere is shown again as it is now, still open for an edit; any other
    // refusal leaves the boxes as typed.
    if (saved.status == RowEdit::Status::ChangedElsewhere) editExisting(code);
}

// ---- delete, refresh ----

void frmOper::cmdDelete_Click() {
    if (!mayDropEntry()) return;
    const QString code = txtOpCode5->text();
    // deleting_ is true only for the duration of the delete call.
    deleting_ = true;
    Database db = openDatabase();
    const bool deleted = master::deleteOperation(db, code);
    deleting_ = false;
    if (!deleted) {
        // The window stays as it was: read again now, a held database would empty it.
        MessageBox::show(
            this, master::refusedMessage(QStringLiteral("The operation could not be deleted:"),
                                         db.error()));
        return;
    }
    endAnyEntry();
    // Refilling the department also adds the default operations if the deleted one was its last.
    showDepartment(cboDeptID->currentText());
}

void frmOper::cmdRefresh_Click() {
    // Refresh only ends the entry. The table is not read again here; that waits for the next
    // activation.
    if (mayDropEntry()) endAnyEntry();
}

void frmOper::endAnyEntry() {
    setEntryBoxesVisible(false);
    cboDeptID->setEnabled(true);
    // The name and percent pickers stay disabled while browsing.
    enableAll({cboName, cboPct}, false);
    cboOperID3->setEnabled(true);
    fraOper->setTitle(QStringLiteral("Operations"));
    form_->endEntry();
    enableAll({cmdEdit, cmdNew}, true);
}
