#include "setup/master/frm_departments.h"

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
const char* const kCyan = "background-color: rgb(192, 255, 255)";

}  // namespace

frmDepartments::frmDepartments(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmDepartments", "Departments", Qt::Dialog);
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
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
                       "background-color: rgb(255, 128, 128); font-weight: bold");
    cmdRefresh = button(f, "cmdRefresh", "Refresh", place(1), kCyan);
    cmdEdit = button(f, "cmdEdit", "Edit", place(2), kCyan);
    cmdNew = button(f, "cmdNew", "New", place(3), kCyan);
    cmdSave = button(f, "cmdSave", "Save", place(4), kCyan);
    Command2 = button(f, "Command2", "Exit", place(5), "background-color: rgb(255, 192, 192)");
    // From the last box of an entry Tab goes to its Save; while browsing (Save off) the row is
    // walked as it reads.
    const QList<QWidget*> order = {cboDeptID, txtName,    txtCostHr, txtMU,  txtHrsDay, cmdSave,
                                   cmdDelete, cmdRefresh, cmdEdit,   cmdNew, Command2};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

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
    setFixedSize(kSize);
    fillIdList(master::DepartmentListing::IdOrName);
    showFirstDepartment();
    setBrowsing();
}

void frmDepartments::Reload() {
    setFixedSize(kSize);
    fillIdList(master::DepartmentListing::NameOnly);
    showFirstDepartment();
    setBrowsing();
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
    for (QLineEdit* b : {txtName, txtCostHr, txtMU, txtHrsDay}) b->clear();
}

void frmDepartments::showDepartment(const QString& id) {
    Database db = openPlantDatabase();
    shown_ = master::findDepartment(db, id);
    const master::Department d = shown_.value_or(master::Department{});
    cboDeptID->setEditText(id);
    txtName->setText(d.name);
    txtCostHr->setText(d.cost);
    txtMU->setText(d.markup);
    txtHrsDay->setText(d.hours);
}

void frmDepartments::setBrowsing() {
    gEditMode = 0;
    cmdSave->setEnabled(false);
    LockDeptFields();
    Frame1->setTitle(QStringLiteral("Departments"));
    enableAll({cmdEdit, cmdNew, cboDeptID}, true);
}

void frmDepartments::setEntering(int mode, const char* caption) {
    gEditMode = mode;
    UnlockDeptFields();
    enableAll({cmdEdit, cmdNew}, false);
    cmdSave->setEnabled(true);
    Frame1->setTitle(QString::fromLatin1(caption));
}

void frmDepartments::LockDeptFields() {
    enableAll({txtName, txtCostHr, txtMU, txtHrsDay}, false);
}

void frmDepartments::UnlockDeptFields() {
    enableAll({txtName, txtCostHr, txtMU, txtHrsDay}, true);
}

void frmDepartments::cboDeptID_Click() {
    setFixedSize(kSize);
    showDepartment(cboDeptID->currentText());
}

// While browsing, the ID box always names the department shown: a typed ID that exists is
// shown, any other typing is put back.
void frmDepartments::cboDeptID_LostFocus() {
    if (gEditMode == 2) {
        checkNewId();
        return;
    }
    if (gEditMode != 0 || (shown_ && cboDeptID->currentText() == shown_->id.trimmed())) return;
    if (cboDeptID->findText(cboDeptID->currentText(), Qt::MatchFixedString) >= 0)
        showDepartment(cboDeptID->currentText());
    else
        cboDeptID->setEditText(shown_ ? shown_->id.trimmed() : QString());
}

void frmDepartments::cmdRefresh_Click() {
    Reload();
}

// ---- new, edit, save ----

void frmDepartments::cmdNew_Click() {
    setEntering(2, "Departments - New");
    shown_.reset();
    cboDeptID->clear();
    cboDeptID->setEditText(QString());
    for (QLineEdit* b : {txtCostHr, txtMU, txtName, txtHrsDay}) b->clear();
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
    setEntering(1, "Departments - Edit");
    cboDeptID->setEditText(shown_ ? shown_->id.trimmed() : QString());
    cboDeptID->setEnabled(false);
    txtName->setFocus();
}

void frmDepartments::cmdSave_Click() {
    if (gEditMode < 1) {
        MessageBox::show(this, QStringLiteral("Notice:  You need to either edit the form or set up "
                                              "a new form first before saving!"));
        return;
    }
    for (const QLineEdit* b : {txtName, txtHrsDay, txtMU, txtCostHr}) {
        if (b->text().isEmpty()) {
            MessageBox::show(this,
                             QStringLiteral("You must enter values for all fields. Try Again"));
            Reload();
            return;
        }
    }
    if (storeEntry()) Reload();
}

// Stores the entry; on a refusal the user is told and the entry stays open for correction.
// True when the entry is done with: stored, or its department is gone.
bool frmDepartments::storeEntry() {
    const bool isNew = gEditMode == 2;
    const master::Department entry{cboDeptID->currentText(), text::fromBox(txtName->text()),
                                   txtCostHr->text(), txtMU->text(), txtHrsDay->text()};
    QString refusal = master::departmentRefusal(entry, isNew);
    if (refusal.isEmpty()) refusal = isNew ? storeNew(entry) : storeEdit(entry);
    if (refusal.isEmpty()) return true;
    MessageBox::show(this, refusal);
    return false;
}

QString frmDepartments::storeNew(const master::Department& entry) {
    Database db = openPlantDatabase();
    if (master::addDepartment(db, entry)) return {};
    if (db.error().number == kDbConstraintError && master::findDepartment(db, entry.id)) {
        cmdNew_Click();
        return master::departmentExistsMessage(entry.id);
    }
    return master::refusedMessage(QStringLiteral("The department could not be saved:"), db.error());
}

// A department another station deleted meanwhile is reported here, and the entry ends with it.
QString frmDepartments::storeEdit(const master::Department& entry) {
    if (!shown_) return QStringLiteral("You Must Have A Department Displayed Before Editing!");
    Database db = openPlantDatabase();
    if (master::updateDepartment(db, shown_->id, entry)) return {};
    if (db.error().isError())
        return master::refusedMessage(QStringLiteral("The department could not be saved:"),
                                      db.error());
    MessageBox::show(this, QStringLiteral("Department %1 no longer exists.").arg(shown_->id));
    return {};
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
    Database db = openDatabase();
    if (!master::deleteDepartment(db, shown_->id))
        MessageBox::show(
            this, master::refusedMessage(QStringLiteral("The department could not be deleted:"),
                                         db.error()));
    Reload();
}

