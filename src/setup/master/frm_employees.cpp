#include "setup/master/frm_employees.h"

#include <QCloseEvent>

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"

using namespace parts;

namespace {

const QSize kSize = twipsSize(7200, 4470);
const char* const kNothingShown = "You Must Have An Employee Displayed Before Deleting!";

}  // namespace

frmEmployees::frmEmployees(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmEmployees", "Employees", Qt::Dialog);
    setFont(msSansSerif(8.25));
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
}

// The record part goes before the list, which still reports its rows as it goes.
frmEmployees::~frmEmployees() {
    lstEmployee->disconnect(this);
}

void frmEmployees::buildControls() {
    Picture1 = make<QLabel>(this, "Picture1", twips(60, 60, 7080, 255));
    Picture1->setAutoFillBackground(true);
    Picture1->setStyleSheet(parts::backgroundStyle(parts::shades::kQuietBox));
    Label5 =
        label(Picture1, "Label5", "#  Name                      Phone          SSN          Hours",
              twips(60, 0, 7000, 255));
    Label5->setFont(courierNew(8.25, true));
    Label5->setStyleSheet(QStringLiteral("color: %1").arg(parts::shades::kCaptionRed.name()));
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

    parts::pressOnceShown({cmdDelete, cmdNew, cmdSave});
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
    using Kind = RecordEdit::Kind;
    form_.emplace(QList<RecordForm::Box>{{txtCode, {"EmplID", "Emp #", Kind::Text}},
                                         {txtName, {"Name", "Name", Kind::Text}},
                                         {txtPhone, {"Phone", "Phone Number", Kind::Text}},
                                         {txtSSN, {"SSN", "SSN", Kind::Text}},
                                         {txtHours,
                                          {.name = "HrsPerDay",
                                           .caption = "# Hrs / Day",
                                           .kind = Kind::Number,
                                           .highest = 24,
                                           .emptyMeans = "0"}},
                                         {txtAddress, {"Address", "Address", Kind::Text}},
                                         {txtCity, {"City", "City", Kind::Text}},
                                         {txtState, {"State", "State", Kind::Text}},
                                         {txtZip, {"Zip", "Zip", Kind::Text}}});
    LoadEmployeeList();
    ClearEmployeeFields();
    reportSharedCodes();
}

// Two employees with one code, or with names the station's files hold alike, cannot be told
// apart by a scan: the plant must hear of it.
void frmEmployees::reportSharedCodes() {
    Database db = openPlantDatabase();
    const QList<master::SharedCode> shared = master::sharedEmployeeCodes(db);
    if (!shared.isEmpty())
        MessageBox::show(this, master::sharedCodesMessage(shared), {}, QMessageBox::Warning);
    const QList<master::SharedNameField> alike = master::sharedNameFields(db);
    if (!alike.isEmpty())
        MessageBox::show(this, master::sharedNameFieldsMessage(alike), {}, QMessageBox::Warning);
}

void frmEmployees::Command1_Click() {
    close();
}

void frmEmployees::closeEvent(QCloseEvent* event) {
    if (!mayDropEntry()) return event->ignore();
    QWidget::closeEvent(event);
}

bool frmEmployees::mayDropEntry() {
    return form_->mayDrop(
        this, shown_ && form_->mode() == RecordEdit::Mode::Editing
                  ? QStringLiteral("employee %1 (Emp # %2)").arg(shown_->name, shown_->code)
                  : QStringLiteral("the new employee"));
}

void frmEmployees::keepEntryLine() {
    const QSignalBlocker quiet(lstEmployee);
    lstEmployee->clearSelection();
    lstEmployee->setCurrentRow(shownLine());
}

// The list's line of the employee shown, or -1.
int frmEmployees::shownLine() const {
    for (int row = 0; shown_ && row < listed_.size(); ++row)
        if (listed_[row].rowId == shown_->rowId) return row;
    return -1;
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
    form_->showNothing();
    shown_.reset();
}

// Typing not saved stays with its own line; another line is shown once the user lets the
// typing go, else the list goes back to the entry's line.
void frmEmployees::lstEmployee_Click() {
    const int row = lstEmployee->currentRow();
    const bool entryLine = row < 0 || row == shownLine();
    if (form_->hasChanges() && (entryLine || !mayDropEntry())) return keepEntryLine();
    ClearEmployeeFields();
    if (row < 0 || row >= listed_.size()) return;
    Database db = openPlantDatabase();
    const master::Employee& line = listed_[row];
    if (const auto employee = master::findEmployee(db, line.rowId)) return showEmployee(*employee);
    if (db.error().isError()) return;
    MessageBox::show(this, QStringLiteral("Employee %1 (Emp # %2) is no longer on file: another "
                                          "station deleted it.")
                               .arg(line.name, line.code));
    employeeGone();
}

void frmEmployees::showEmployee(const master::Employee& e) {
    form_->show(e.stored);
    shown_ = e;
}

master::Employee frmEmployees::entry() const {
    const auto typed = [](const QLineEdit* box) { return text::fromBox(box->text()); };
    // The hours as an edit stores them: one rule for a new employee and an edit.
    return {shown_ ? shown_->rowId : 0,
            typed(txtCode),
            typed(txtName),
            typed(txtPhone),
            typed(txtSSN),
            master::plainNumber(form_->typed(QStringLiteral("HrsPerDay"))),
            typed(txtAddress),
            typed(txtCity),
            typed(txtState),
            typed(txtZip),
            {}};
}

// ---- new, edit, save ----

void frmEmployees::cmdNew_Click() {
    if (!mayDropEntry()) return;
    shown_.reset();
    form_->beginNew();
    txtName->setFocus();
}

void frmEmployees::cmdEdit_Click() {
    if (!shown_ || !form_->beginEdit()) {
        MessageBox::show(this,
                         QStringLiteral("You Must Have An Employee Displayed Before Editing!"));
        return;
    }
}

// A new or changed Emp # must be one a scan finds; one kept as stored is left as it is.
bool frmEmployees::codeRefused() {
    if (form_->entering() && !form_->changed(QStringLiteral("EmplID"))) return false;
    const master::EmployeeCode code = master::checkEmployeeCode(txtCode->text());
    if (code.verdict == master::EmployeeCode::Unidentified) {
        MessageBox::show(this, QStringLiteral("Please Identify Employee # Before Saving!"));
        return true;
    }
    if (code.verdict == master::EmployeeCode::TooLong) {
        MessageBox::show(this, QStringLiteral("Enter Only a 2-Digit Number"));
        return true;
    }
    txtCode->setText(code.code);
    return false;
}

void frmEmployees::cmdSave_Click() {
    if (codeRefused()) return;
    if (!form_->entering()) return;
    const master::Employee employee = entry();
    if (const QString refusal = form_->numberRefusal(); !refusal.isEmpty()) {
        MessageBox::show(this, refusal);
        txtHours->setFocus();
        return;
    }
    if (const QString refusal = master::employeeRefusal(employee); !refusal.isEmpty()) {
        MessageBox::show(this, refusal);
        return;
    }
    if (form_->changed(QStringLiteral("EmplID")) && codeTaken(employee)) return;
    const bool adding = form_->mode() == RecordEdit::Mode::Adding;
    if ((adding || form_->changed(QStringLiteral("Name"))) && nameTaken(employee)) return;
    if (adding)
        saveNew(employee);
    else
        saveEdit();
}

void frmEmployees::saveNew(const master::Employee& employee) {
    Database db = openPlantDatabase();
    const auto rowId = master::addEmployee(db, employee);
    if (!rowId) return reportRefusal(db.error());
    const auto added = master::findEmployee(db, *rowId);
    if (!added) return LoadEmployeeList();
    listed_.append(*added);
    lstEmployee->addItem(master::employeeLine(*added));
    showEmployee(*added);
}

// Only the boxes the user changed are written, while the row still holds what they showed;
// the Emp # is what a scan finds the employee by, so a change of it elsewhere stops the save
// even when the user left it alone.
void frmEmployees::saveEdit() {
    const QString record = QStringLiteral("Employee %1 (Emp # %2)").arg(shown_->name, shown_->code);
    RowEdit edit =
        form_->changes(QStringLiteral("EMPLOYEES"), QStringLiteral("rowid = ?"), {shown_->rowId});
    if (!form_->changed(QStringLiteral("EmplID")))
        edit.keep(QStringLiteral("EmplID"), form_->edit().stored(QStringLiteral("EmplID")));
    Database db = openPlantDatabase();
    const RowEdit::Outcome saved = edit.save(db);
    if (saved.status == RowEdit::Status::Failed) return reportRefusal(saved.error);
    if (saved.ok()) {
        const qint64 rowId = shown_->rowId;
        LoadEmployeeList();
        if (const auto now = master::findEmployee(db, rowId)) showEmployee(*now);
        return;
    }
    MessageBox::show(this, form_->edit().refusal(saved, record, QStringLiteral("employee")));
    if (saved.status == RowEdit::Status::Gone) return employeeGone();
    const auto now = master::findEmployee(db, shown_->rowId);
    LoadEmployeeList();
    if (!now) return employeeGone();
    showEmployee(*now);  // as it is now, still open for the user's changes
    form_->beginEdit();
}

// The entry stays open so nothing typed is lost.
void frmEmployees::reportRefusal(const DbError& error) {
    MessageBox::show(
        this, master::refusedMessage(QStringLiteral("The employee could not be saved:"), error));
}

// A code another employee holds would give that employee's scans to whichever row comes first;
// the entry stays open for another number.
bool frmEmployees::codeTaken(const master::Employee& employee) {
    Database db = openPlantDatabase();
    const qint64 self = form_->mode() == RecordEdit::Mode::Editing ? shown_->rowId : 0;
    const auto holder = master::codeHolder(db, employee.code, self);
    if (!holder) return false;
    MessageBox::show(this, master::codeTakenMessage(*holder));
    txtCode->setFocus();
    return true;
}

// A name the station's files would hold as another employee's, or could not hold: the entry
// stays open for another spelling.
bool frmEmployees::nameTaken(const master::Employee& employee) {
    Database db = openPlantDatabase();
    const QString refusal = master::nameFieldRefusal(
        db, employee, form_->mode() == RecordEdit::Mode::Editing ? shown_->rowId : 0);
    if (refusal.isEmpty()) return false;
    MessageBox::show(this, refusal);
    txtName->setFocus();
    return true;
}

// The employee the window was showing is gone: nothing is left to edit.
void frmEmployees::employeeGone() {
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
    if (!isVisible()) return;  // closed while it asked: the answer goes with it
    Database db = openDatabase();
    if (!master::deleteEmployee(db, shown_->rowId, shown_->code)) {
        // The window stays as it was: read again now, a held database would empty it.
        MessageBox::show(
            this, master::refusedMessage(QStringLiteral("The employee could not be deleted:"),
                                         db.error()));
        return;
    }
    lstEmployee->clear();
    ClearEmployeeFields();
    Form_Load();
}
