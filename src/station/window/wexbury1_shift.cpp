#include <QKeyEvent>

#include "common/database.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "station/window/frm_goto_lunch.h"
#include "station/window/frm_start_shift.h"
#include "station/window/station_defaults.h"
#include "station/window/wexbury1.h"

namespace {

// The open dialog of its class, or a freshly loaded one. A dialog that was closed and awaits its
// deletion is never shown again.
template <class D>
D* shiftDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = dynamic_cast<D*>(w); open && open->isVisible()) return open;
    auto* dialog = new D();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void cmdAction_Click(Wexbury1& station, int index) {
    const shift::Button* button = shift::buttonAt(index);
    if (!button) return;
    station.Timer2->setEnabled(false);
    station.Timer1->setEnabled(false);
    station.gBreak = QString::fromLatin1(button->gBreak);
    ShiftDialog* dialog = button->dialog == shift::Dialog::StartShift
                              ? static_cast<ShiftDialog*>(shiftDialog<frmStartShift>())
                              : shiftDialog<frmGotoLunch>();
    dialog->setWindowTitle(QString::fromLatin1(button->caption));
    dialog->showPicture(station.gBreak);  // also when another button re-captions an open dialog
    const bool opening = !dialog->isVisible();
    dialog->show();
    if (opening) ui::centreOnScreen(dialog);
    dialog->raise();
    dialog->activateWindow();
}

// ---- the defaults frame ----

// The open-postings list with its heading, in whose place the frame shows.
void showPostingsList(Wexbury1& station, bool visible) {
    for (QWidget* part :
         std::initializer_list<QWidget*>{station.lstJob, station.lblJob, station.picJob})
        part->setVisible(visible);
}

void openDefaultsFrame(Wexbury1& station) {
    station.fraDefaults->show();
    station.fraDefaults->raise();
    showPostingsList(station, false);
    station.fraDefaults->move(text::twipsToPixels(350), text::twipsToPixels(3840));
    station.cboDept->setFocus();
    station.Timer1->setEnabled(false);
    station.Timer2->setEnabled(false);
}

void cmdExit_Click(Wexbury1& station) {
    station.fraDefaults->hide();
    showPostingsList(station, true);
    station.SetTimer();
    station.setEnabled(true);
    station.txtEmpC->setFocus();
    station.Timer1->setEnabled(true);
    auto fillEmpty = [](QLineEdit* display, const QComboBox* picker) {
        if (display->text().isEmpty()) display->setText(picker->currentText());
    };
    fillEmpty(station.txtDept, station.cboDept);
    fillEmpty(station.txtOper, station.cboOper);
    fillEmpty(station.txtEmpl, station.cboEmpl);
}

void emptyPicker(QComboBox* picker) {
    picker->clear();
    picker->clearEditText();
}

// Filling a picker leaves its text as it was, without choosing the first entry.
void keepNoChoice(QComboBox* picker) {
    picker->setCurrentIndex(-1);
}

// A new department has none of the old default operation: the display and the operation code
// both go empty until an operation of this department is chosen or scanned.
// `db`: the plant database, through the station's department and operation cursors.
void cboDept_Click(Wexbury1& station, Database& db, int index) {
    const QString name = station.cboDept->itemText(index);
    station.txtDept->setText(name);
    emptyPicker(station.cboOper);
    station.txtOper->clear();
    const std::optional<QString> deptId = defaults::departmentId(db, name);
    if (deptId) station.txtDefaultDept->setText(*deptId);
    emptyPicker(station.cboOperNum);
    if (!deptId) return;
    for (const defaults::Operation& operation : defaults::departmentOperations(db, *deptId)) {
        station.cboOperNum->addItem(operation.code);
        if (!operation.description.isEmpty()) station.cboOper->addItem(operation.description);
    }
    keepNoChoice(station.cboOper);
    keepNoChoice(station.cboOperNum);
}

// Only an operation of the default department can be the default operation: a description the
// department lacks (the list may hold another department's after an operation scan) would post
// without a valid operation code, so the choice is refused.
void cboOper_Click(Wexbury1& station, int index) {
    const QString description = station.cboOper->itemText(index);
    station.txtOper->setText(description);
    Database db = Database::open(programState().DatabasePath);
    if (auto code = defaults::operationCode(db, station.txtDefaultDept->text(), description)) {
        station.cboOperNum->setEditText(*code);
        return;
    }
    ui::beep();
    station.txtOper->clear();
    keepNoChoice(station.cboOper);
    station.cboOperNum->clearEditText();
}

void cboEmpl_Click(Wexbury1& station, int index) {
    station.txtEmpl->setText(station.cboEmpl->itemText(index));
    const QString code = station.cboEmplCode->itemText(index);
    station.txtEmplCode->setText(code);
    station.txtDefaultEmplCode->setText(code);
    station.cboEmplCode->setCurrentIndex(index);
    cmdExit_Click(station);
}

// Enter anywhere in the frame presses its default button, as in a dialog; a button that has the
// focus takes Enter itself.
class DefaultButton : public QObject {
public:
    DefaultButton(QWidget* frame, QPushButton* button) : QObject(frame), button_(button) {
        for (QWidget* control : frame->findChildren<QWidget*>()) control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        auto* control = static_cast<QWidget*>(watched);
        if (control->window() != button_->window()) return false;  // a combo box's open list
        auto* focused = qobject_cast<QPushButton*>(control);
        (focused ? focused : button_)->click();
        return true;
    }

private:
    QPushButton* button_;
};

}  // namespace

void Wexbury1::wireShiftEvents() {
    for (const auto& [index, button] : cmdAction)
        connect(button, &QPushButton::clicked, this,
                [this, index = index] { cmdAction_Click(*this, index); });
    onMenu(mnuDefault, [this] { openDefaultsFrame(*this); });
    connect(cboDept, &QComboBox::activated, this, [this](int i) {
        Database db = openPlantDatabase();
        cboDept_Click(*this, db, i);
    });
    connect(cboOper, &QComboBox::activated, this, [this](int i) { cboOper_Click(*this, i); });
    connect(cboEmpl, &QComboBox::activated, this, [this](int i) { cboEmpl_Click(*this, i); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(*this); });
    connect(cmdReload, &QPushButton::clicked, this, [this] { HalJobs(); });
    new DefaultButton(fraDefaults, cmdExit);
}
