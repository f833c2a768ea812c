#include "setup/master/frm_employees.h"

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_fonts.h"
#include "common/window_parts.h"

using namespace parts;

namespace {

const QSize kSize = twipsSize(7200, 4470);
const char* const kNothingShown = "You Must Have An Employee Displayed Before Deleting!";

}  // namespace

frmEmployees::frmEmployees(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmEmployees", "Employees", Qt::Tool);
    setFont(msSansSerif(8.25));
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
}

void frmEmployees::buildControls() {
    Picture1 = make<QLabel>(this, "Picture1", twips(60, 60, 7080, 255));
    Picture1->setAutoFillBackground(true);
    Picture1->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224)"));
    Label5 =
        label(Picture1, "Label5", "#  Name                      Phone          SSN          Hours",
              twips(60, 0, 7000, 255));
    Label5->setFont(courierNew(8.25, true));
    Label5->setStyleSheet(QStringLiteral("color: red"));
    lstEmployee = make<QListWidget>(this, "lstEmployee", twips(60, 315, 7080, 1455));
    parts::nameAfter(lstEmployee, QStringLiteral("Employees"));
    lstEmployee->setFont(courierNew(8.25));

    // Two columns of captions and boxes: the captions' column wide enough for "Phone Number".
    auto field = [this](QLabel*& caption, const char* labelName, const char* text,
                        const char* boxName, int left, int labelWidth, int top, int width) {
        caption = label(this, labelName, text, twips(left, top + 30, labelWidth, 255));
        QLineEdit* box = parts::box(this, boxName, twips(left + labelWidth, top, width, 285));
        caption->setBuddy(box);
        return box;
    };
    txtName = field(Label1, "Label1", "Name", "txtName", 60, 900, 1860, 2460);
    txtAddress = field(Label2, "Label2", "Address", "txtAddress", 60, 900, 2190, 2460);
    txtCity = field(Label3, "Label3", "City", "txtCity", 60, 900, 2520, 2460);
    txtState = field(Label4, "Label4", "State", "txtState", 60, 900, 2850, 600);
    txtZip = field(Label9, "Label9", "Zip", "txtZip", 1740, 480, 2850, 1200);
    txtPhone = field(Label6, "Label6", "Phone Number", "txtPhone", 3660, 1380, 1860, 2100);
    txtSSN = field(Label7, "Label7", "SSN", "txtSSN", 3660, 1380, 2190, 2100);
    txtHours = field(Label8, "Label8", "# Hrs / Day", "txtHours", 3660, 1380, 2520, 600);
    txtCode = field(Label11, "Label11", "Emp #", "txtCode", 3660, 1380, 2850, 600);

    auto place = [](int i) { return twips(60 + i * 1425, 3300, 1305, 405); };
    cmdDelete = button(this, "cmdDelete", "Delete", place(0));
    cmdNew = button(this, "cmdNew", "New", place(1));
    cmdEdit = button(this, "cmdEdit", "Edit", place(2));
    cmdSave = button(this, "cmdSave", "Save", place(3));
    Command1 = button(this, "Command1", "Exit", place(4));

    connect(lstEmployee, &QListWidget::itemClicked, this, &frmEmployees::lstEmployee_Click);
    connect(lstEmployee, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !lstEmployee->signalsBlocked()) lstEmployee_Click();
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmEmployees::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmEmployees::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEmployees::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEmployees::cmdDelete_Click);
    connect(Command1, &QPushButton::clicked, this, &frmEmployees::Command1_Click);
}

void frmEmployees::Form_Load() {
    station::windowAt(this, station::WindowMoment::Reload);
    setFixedSize(kSize);
    LoadEmployeeList();
    ClearEmployeeFields();
    setBoxesEnabled(false);
    reportSharedCodes();
}

// Two employees with one code cannot be told apart by a scan: the plant must hear of it.
void frmEmployees::reportSharedCodes() {
    Database db = openPlantDatabase();
    const QList<master::SharedCode> shared = master::sharedEmployeeCodes(db);
    if (!shared.isEmpty())
        MessageBox::show(this, master::sharedCodesMessage(shared), {}, QMessageBox::Warning);
}

void frmEmployees::Command1_Click() {
    close();
}

// ---- list and boxes ----

void frmEmployees::LoadEmployeeList() {
    const QSignalBlocker quiet(lstEmployee);
    lstEmployee->clear();
    Database db = openPlantDatabase();
    listed_ = master::listedEmployees(db);
    for (const master::Employee& e : listed_) lstEmployee->addItem(master::employeeLine(e));
}

void frmEmployees::ClearEmployeeFields() {
    for (QLineEdit* b :
         {txtName, txtPhone, txtAddress, txtSSN, txtCity, txtState, txtZip, txtHours, txtCode})
        b->clear();
    shown_.reset();
}

void frmEmployees::setBoxesEnabled(bool enabled) {
    enableAll({txtName, txtPhone, txtAddress, txtSSN, txtCity, txtState, txtZip, txtHours, txtCode},
              enabled);
}

void frmEmployees::lstEmployee_Click() {
    const int row = lstEmployee->currentRow();
    ClearEmployeeFields();
    if (row < 0 || row >= listed_.size()) return;
    Database db = openPlantDatabase();
    if (const auto employee = master::findEmployee(db, listed_[row].rowId))
        showEmployee(*employee);
    else if (!db.error().isError())
        employeeGone();
}

void frmEmployees::showEmployee(const master::Employee& e) {
    txtName->setText(e.name);
    txtAddress->setText(e.address);
    txtState->setText(e.state);
    txtZip->setText(e.zip);
    txtCode->setText(e.code);
    txtPhone->setText(e.phone);
    txtHours->setText(e.hours);
    txtSSN->setText(e.ssn);
    txtCity->setText(e.city);
    shown_ = e;
}

master::Employee frmEmployees::entry() const {
    const auto typed = [](const QLineEdit* box) { return text::fromBox(box->text()); };
    return {shown_ ? shown_->rowId : 0,
            typed(txtCode),
            typed(txtName),
            typed(txtPhone),
            typed(txtSSN),
            typed(txtHours),
            typed(txtAddress),
            typed(txtCity),
            typed(txtState),
            typed(txtZip)};
}

// ---- new, edit, save ----

void frmEmployees::cmdNew_Click() {
    gEditMode = 2;
    setBoxesEnabled(true);
    ClearEmployeeFields();
    txtName->setFocus();
}

void frmEmployees::cmdEdit_Click() {
    if (!shown_) {
        MessageBox::show(this,
                         QStringLiteral("You Must Have An Employee Displayed Before Editing!"));
        return;
    }
    setBoxesEnabled(true);
    gEditMode = 1;
}

void frmEmployees::cmdSave_Click() {
    const master::EmployeeCode code = master::checkEmployeeCode(txtCode->text());
    if (code.verdict == master::EmployeeCode::Unidentified) {
        MessageBox::show(this, QStringLiteral("Please Identify Employee # Before Saving!"));
        return;
    }
    if (code.verdict == master::EmployeeCode::TooLong) {
        MessageBox::show(this, QStringLiteral("Enter Only a 2-Digit Number"));
        return;
    }
    txtCode->setText(code.code);
    if (gEditMode != 1 && gEditMode != 2) {
        setBoxesEnabled(false);
        gEditMode = 0;
        return;
    }
    if (gEditMode == 1 && !shown_) return employeeGone();
    const master::Employee employee = entry();
    if (const QString refusal = master::employeeRefusal(employee); !refusal.isEmpty()) {
        MessageBox::show(this, refusal);
        return;
    }
    if (codeTaken(employee)) return;
    setBoxesEnabled(false);
    if (gEditMode == 2)
        saveNew(employee);
    else
        saveEdit(employee);
}

void frmEmployees::saveNew(const master::Employee& employee) {
    Database db = openPlantDatabase();
    const auto rowId = master::addEmployee(db, employee);
    if (!rowId) return reportRefusal(db.error());
    master::Employee added = employee;
    added.rowId = *rowId;
    added.hours = master::plainNumber(text::numericValue(employee.hours));  // as stored
    listed_.append(added);
    lstEmployee->addItem(master::employeeLine(added));
    shown_ = added;
    gEditMode = 0;
}

void frmEmployees::saveEdit(const master::Employee& employee) {
    Database db = openPlantDatabase();
    if (master::updateEmployee(db, shown_->rowId, shown_->code, employee)) {
        shown_ = employee;
        gEditMode = 0;
        LoadEmployeeList();
    } else if (db.error().isError()) {
        reportRefusal(db.error());
    } else {
        employeeGone();
    }
}

// The entry stays open so nothing typed is lost.
void frmEmployees::reportRefusal(const DbError& error) {
    MessageBox::show(
        this, master::refusedMessage(QStringLiteral("The employee could not be saved:"), error));
    setBoxesEnabled(true);
}

// A code another employee holds would give that employee's scans to whichever row comes first;
// the entry stays open for another number.
bool frmEmployees::codeTaken(const master::Employee& employee) {
    Database db = openPlantDatabase();
    const qint64 self = gEditMode == 1 ? shown_->rowId : 0;
    const auto holder = master::codeHolder(db, employee.code, self);
    if (!holder) return false;
    MessageBox::show(this, master::codeTakenMessage(*holder));
    txtCode->setFocus();
    return true;
}

// Another station deleted the employee the window was showing: nothing is left to edit.
void frmEmployees::employeeGone() {
    MessageBox::show(this, QStringLiteral("This employee no longer exists."));
    gEditMode = 0;
    setBoxesEnabled(false);
    LoadEmployeeList();
    ClearEmployeeFields();
}

// ---- delete ----

void frmEmployees::cmdDelete_Click() {
    if (txtName->text().isEmpty() || !shown_) {
        MessageBox::show(this, QString::fromLatin1(kNothingShown));
        return;
    }
    if (MessageBox::show(this, QStringLiteral("Are you sure you want to Delete this Employee?"),
                         QStringLiteral("Warning"), QMessageBox::NoIcon,
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    Database db = openDatabase();
    if (!master::deleteEmployee(db, shown_->rowId, shown_->code))
        MessageBox::show(
            this, master::refusedMessage(QStringLiteral("The employee could not be deleted:"),
                                         db.error()));
    lstEmployee->clear();
    ClearEmployeeFields();
    Form_Load();
}
