#include "setup/master/frm_departments.h"

#include <QCloseEvent>

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_frames.h"
#include "common/window_parts.h"

using namespace parts;

namespace {

const QSize kSize = twipsSize(5385, 3600);

}  // namespace

frmDepartments::frmDepartments(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmDepartments", "Departments", Qt::Dialog);
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
}

// The record part goes before the widgets, which still report focus changes as they go.
frmDepartments::~frmDepartments() {
    parts::stopWatchingFocus(this);
}

frmDepartments* frmDepartments::loadHidden() {
    frmDepartments* window = ui::findWindow<frmDepartments>();
    if (!window) {
        window = new frmDepartments;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->setFixedSize(kSize);
    return window;
}

void frmDepartments::buildControls() {
    Frame1 = redFrame(this, "Frame1", "Departments", twips(60, 60, 5265, 2760));
    QWidget* f = Frame1;
    Label1 = label(f, "Label1", "Dept &ID:", twips(240, 360, 900, 255));
    cboDeptID = parts::picker(f, "cboDeptID", twips(1200, 300, 975, 315),
                              parts::ChoiceEnds::ListPickEnterOrLeaving);
    Label8 = label(f, "Label8", "Must be 2 Digits", twips(2280, 360, 1800, 255));
    Label2 = label(f, "Label2", "&Name:", twips(240, 780, 900, 255));
    txtName = box(f, "txtName", twips(1200, 720, 3735, 315), 24);
    Label14 = label(f, "Label14", "Cost/&Hr:", twips(240, 1170, 900, 255));
    txtCostHr = box(f, "txtCostHr", twips(1200, 1110, 1215, 315), 8);
    Label15 = label(f, "Label15", "% &Markup:", twips(2580, 1170, 975, 255));
    txtMU = box(f, "txtMU", twips(3600, 1110, 1335, 315), 8);
    Label16 = label(f, "Label16", "Hrs/&Day:", twips(240, 1560, 900, 255));
    txtHrsDay = box(f, "txtHrsDay", twips(1200, 1500, 1215, 315), 6);
    Label1->setBuddy(cboDeptID);
    Label2->setBuddy(txtName);
    Label14->setBuddy(txtCostHr);
    Label15->setBuddy(txtMU);
    Label16->setBuddy(txtHrsDay);

    auto place = [](int i) { return twips(180 + i * 840, 2160, 780, 435); };
    cmdDelete = button(f, "cmdDelete", "Delete", place(0),
                       parts::backgroundStyle(parts::shades::kDeleteButtonRose) +
                           QStringLiteral("; font-weight: bold"));
    cmdRefresh = button(f, "cmdRefresh", "Refresh", place(1),
                        parts::backgroundStyle(parts::shades::kEntryButton));
    cmdEdit =
        button(f, "cmdEdit", "Edit", place(2), parts::backgroundStyle(parts::shades::kEntryButton));
    cmdNew =
        button(f, "cmdNew", "New", place(3), parts::backgroundStyle(parts::shades::kEntryButton));
    cmdSave =
        button(f, "cmdSave", "Save", place(4), parts::backgroundStyle(parts::shades::kEntryButton));
    Command2 =
        button(f, "Command2", "Exit", place(5), parts::backgroundStyle(parts::shades::kExitButton));
    // From the last box of an entry Tab goes to its Save; while browsing (Save off) the row is
    // walked as it reads.
    const QList<QWidget*> order = {cboDeptID, txtName,    txtCostHr, txtMU,  txtHrsDay, cmdSave,
                                   cmdDelete, cmdRefresh, cmdEdit,   cmdNew, Command2};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    parts::pressOnceShown({cmdDelete, cmdNew, cmdSave});
    connect(cboDeptID, &QComboBox::activated, this, &frmDepartments::cboDeptID_Click);
    onFocusOut(cboDeptID, [this] { cboDeptID_LostFocus(); });
    connect(cmdNew, &QPushButton::clicked, this, &frmDepartments::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDepartments::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDepartments::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDepartments::cmdDelete_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDepartments::cmdRefresh_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// ---- loading and browsing ----

void frmDepartments::Form_Load() {
    // A number's range is what its box's eight characters (six for the hours) hold.
    const auto number = [](const char* name, const char* caption, double highest) {
        return RecordEdit::Column{.name = QLatin1String(name),
                                  .caption = QLatin1String(caption),
                                  .kind = RecordEdit::Kind::Number,
                                  .highest = highest};
    };
    // After a Save the focus rests in the ID box, not on the Delete beside Save.
    const RecordForm::Controls controls{
        .browsing = {cmdEdit, cmdNew}, .entering = {cmdSave}, .afterEntry = cboDeptID};
    form_.emplace(QList<RecordForm::Box>{{txtName, {"Dept", "Name"}},
                                         {txtCostHr, number("CostPerHour", "Cost/Hr", 99999999)},
                                         {txtMU, number("PercentMarkup", "% Markup", 99999999)},
                                         {txtHrsDay, number("HrsDay", "Hrs/Day", 24)}},
                  controls);
    form_->alsoTypedIn({cboDeptID});  // a new department's ID
    setFixedSize(kSize);
    fillIdList(master::DepartmentListing::IdOrName);
    showFirstDepartment();
}

void frmDepartments::Reload() {
    setFixedSize(kSize);
    fillIdList(master::DepartmentListing::NameOnly);
    showFirstDepartment();
}

void frmDepartments::fillIdList(master::DepartmentListing listing) {
    cboDeptID->clear();
    Database db = openPlantDatabase();
    cboDeptID->addItems(master::departmentIds(db, listing));
}

void frmDepartments::showFirstDepartment() {
    if (cboDeptID->count() > 0) {
        showDepartment(cboDeptID->itemText(0));
        return;
    }
    shown_.reset();
    cboDeptID->setEditText(QString());
    form_->showNothing();
    followMode();
}

void frmDepartments::showDepartment(const QString& id) {
    Database db = openPlantDatabase();
    shown_ = master::findDepartment(db, id);
    cboDeptID->setEditText(id);
    if (shown_)
        form_->show(shown_->stored);
    else
        form_->showNothing();
    followMode();
}

// What the record part leaves to the window: the frame's caption, and the ID box, which
// chooses while browsing, takes a new ID and stays put during an edit.
void frmDepartments::followMode() {
    static const char* const captions[] = {"Departments", "Departments - Edit",
                                           "Departments - New"};
    Frame1->setTitle(QString::fromLatin1(captions[gEditMode()]));
    cboDeptID->setEnabled(form_->mode() != RecordEdit::Mode::Editing);
}

void frmDepartments::cboDeptID_Click() {
    setFixedSize(kSize);
    showDepartment(cboDeptID->currentText());
}

// While browsing, the ID box always names the department shown: a typed ID that exists is
// shown, any other typing is put back.
void frmDepartments::cboDeptID_LostFocus() {
    if (form_->mode() == RecordEdit::Mode::Adding) {
        checkNewId();
        return;
    }
    if (form_->entering() || (shown_ && cboDeptID->currentText() == shown_->id.trimmed())) return;
    if (cboDeptID->findText(cboDeptID->currentText(), Qt::MatchFixedString) >= 0)
        showDepartment(cboDeptID->currentText());
    else
        cboDeptID->setEditText(shown_ ? shown_->id.trimmed() : QString());
}

void frmDepartments::cmdRefresh_Click() {
    if (mayDropEntry()) Reload();
}

bool frmDepartments::mayDropEntry() {
    const bool adding = form_->mode() == RecordEdit::Mode::Adding;
    return form_->mayDrop(this, adding || !shown_
                                    ? QStringLiteral("the new department")
                                    : QStringLiteral("department %1").arg(shown_->id.trimmed()));
}

void frmDepartments::closeEvent(QCloseEvent* event) {
    if (!mayDropEntry()) return event->ignore();
    QWidget::closeEvent(event);
}

// ---- new, edit, save ----

void frmDepartments::cmdNew_Click() {
    shown_.reset();
    form_->beginNew();
    followMode();
    cboDeptID->clear();
    cboDeptID->setEditText(QString());
    cboDeptID->setFocus();
}

void frmDepartments::checkNewId() {
    const QString id = cboDeptID->currentText();
    Database db = openDatabase();
    if (!master::findDepartment(db, id)) return;
    MessageBox::show(this, master::departmentExistsMessage(id));
    cmdNew_Click();
}

void frmDepartments::cmdEdit_Click() {
    if (!form_->beginEdit()) {
        MessageBox::show(this,
                         QStringLiteral("You Must Have A Department Displayed Before Editing!"));
        return;
    }
    followMode();
    cboDeptID->setEditText(shown_->id.trimmed());
    txtName->setFocus();
}

void frmDepartments::cmdSave_Click() {
    if (!form_->entering()) {
        MessageBox::show(this, QStringLiteral("Notice:  You need to either edit the form or set up "
                                              "a new form first before saving!"));
        return;
    }
    // An edit leaves a box it did not change as it is, an empty (Null) one too. A refused entry
    // stays open with what was typed.
    for (const RecordEdit::Column& column : form_->edit().columns()) {
        if (form_->changed(column.name) && form_->text(column.name).isEmpty()) {
            MessageBox::show(this,
                             QStringLiteral("You must enter values for all fields. Try Again"));
            return;
        }
    }
    if (blankNameRefused() || entryRefused()) return;
    if (form_->mode() == RecordEdit::Mode::Adding)
        storeNew();
    else
        storeEdit();
}

// The lists leave out a department whose name is only blanks: no one could choose it again.
bool frmDepartments::blankNameRefused() {
    const QString name = form_->text(QStringLiteral("Dept"));
    if (!form_->changed(QStringLiteral("Dept")) || !name.trimmed().isEmpty()) return false;
    MessageBox::show(this, QStringLiteral("The Name must hold more than blanks: a department "
                                          "without a name is listed nowhere. Try Again"));
    txtName->setFocus();
    return true;
}

// A refused entry stays open, with what was typed, for the user to correct.
bool frmDepartments::entryRefused() {
    QString refusal = master::departmentRefusal(cboDeptID->currentText(),
                                                form_->mode() == RecordEdit::Mode::Adding);
    if (refusal.isEmpty()) refusal = form_->numberRefusal();
    if (refusal.isEmpty()) return false;
    MessageBox::show(this, refusal);
    return true;
}

// The numbers as an edit stores them: one rule for every save.
void frmDepartments::storeNew() {
    const auto number = [this](const char* column) {
        return master::plainNumber(form_->typed(QLatin1String(column)));
    };
    const master::Department entry{cboDeptID->currentText(), text::fromBox(txtName->text()),
                                   number("CostPerHour"),    number("PercentMarkup"),
                                   number("HrsDay"),         {}};
    Database db = openPlantDatabase();
    if (master::addDepartment(db, entry)) return Reload();
    if (db.error().number == kDbConstraintError && master::findDepartment(db, entry.id)) {
        cmdNew_Click();
        MessageBox::show(this, master::departmentExistsMessage(entry.id));
        return;
    }
    MessageBox::show(this, master::refusedMessage(
                               QStringLiteral("The department could not be saved:"), db.error()));
}

// Only the boxes the user changed are written, and only while the row still holds what they
// showed: job costing reads these rows, and another station may be changing them.
void frmDepartments::storeEdit() {
    const QString id = shown_->id;
    Database db = openPlantDatabase();
    const RowEdit::Outcome saved =
        form_->changes(QStringLiteral("DEPTS"), QStringLiteral("DeptID = ?"), {id}).save(db);
    if (saved.ok()) return Reload();
    MessageBox::show(this, form_->edit().refusal(saved, QStringLiteral("Department %1").arg(id),
                                                 QStringLiteral("department")));
    if (saved.status == RowEdit::Status::Gone) return Reload();
    if (saved.status != RowEdit::Status::ChangedElsewhere) return;
    showDepartment(id.trimmed());  // as it is now, still open for the user's changes
    form_->beginEdit();
    followMode();
}

// ---- delete and close ----

void frmDepartments::cmdDelete_Click() {
    if (txtName->text().isEmpty() || !shown_) {
        MessageBox::show(this,
                         QStringLiteral("You Must Have A Department Displayed Before Deleting!"));
        return;
    }
    if (MessageBox::show(this, QStringLiteral("Are you sure you want to Delete this Department?"),
                         QStringLiteral("Warning"), QMessageBox::NoIcon,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!isVisible()) return;  // closed while it asked: the answer goes with it
    Database db = openDatabase();
    if (!master::deleteDepartment(db, shown_->id)) {
        // The window stays as it was: read again now, a held database would empty it.
        MessageBox::show(
            this, master::refusedMessage(QStringLiteral("The department could not be deleted:"),
                                         db.error()));
        return;
    }
    Reload();
}
