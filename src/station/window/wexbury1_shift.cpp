#include <QKeyEvent>

#include "common/database.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "station/station_defaults.h"
#include "station/window/frm_goto_lunch.h"
#include "station/window/frm_start_shift.h"
#include "station/window/wexbury1.h"

namespace {

// The open dialog of its class, or a freshly loaded one. A dialog that was closed and awaits its
// deletion is never shown again.
template <class D>
D* shiftDialog(station::Station& station) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = dynamic_cast<D*>(w); open && open->isVisible()) return open;
    auto* dialog = new D(station);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

// Enter anywhere in the frame presses its default button, as in a dialog; a button that has the
// focus takes Enter itself. Esc leaves the frame as its Exit button does.
class DefaultButton : public QObject {
public:
    DefaultButton(QWidget* frame, QPushButton* button) : QObject(frame), button_(button) {
        for (QWidget* control : frame->findChildren<QWidget*>()) control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool escape = key == Qt::Key_Escape;
        if (key != Qt::Key_Return && key != Qt::Key_Enter && !escape) return false;
        auto* control = static_cast<QWidget*>(watched);
        if (control->window() != button_->window()) return false;  // a combo box's open list
        auto* focused = qobject_cast<QPushButton*>(control);
        (focused && !escape ? focused : button_)->click();
        return true;
    }

private:
    QPushButton* button_;
};

}  // namespace

void Wexbury1::wireShiftEvents() {
    for (const auto& [index, button] : cmdAction)
        connect(button, &QPushButton::clicked, this,
                [this, index = index] { cmdAction_Click(index); });
    onMenu(mnuDefault, [this] { openDefaultsFrame(); });
    connect(cboDept, &QComboBox::activated, this,
            [this](int i) { station_.chooseDefaultDepartment(i); });
    connect(cboOper, &QComboBox::activated, this, [this](int i) {
        station_.chooseDefaultOperation(cboOper->itemText(i));
        showLists();
    });
    connect(cboEmpl, &QComboBox::activated, this, [this](int i) {
        station_.chooseDefaultEmployee(i);
        cmdExit_Click();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdReload, &QPushButton::clicked, this, [this] {
        takeTypedDefaults();
        station_.refreshPickersWithoutWaiting();
    });
    new DefaultButton(fraDefaults, cmdExit);
}

void Wexbury1::cmdAction_Click(int index) {
    const shift::Button* button = shift::buttonAt(index);
    if (!button) return;
    closeNotice();  // a new action: the message was the last one's
    Timer2->setEnabled(false);
    Timer1->setEnabled(false);
    const QString gBreak = QString::fromLatin1(button->gBreak);
    station_.shiftButtonPressed(gBreak);
    ShiftDialog* dialog = button->dialog == shift::Dialog::StartShift
                              ? static_cast<ShiftDialog*>(shiftDialog<frmStartShift>(station_))
                              : shiftDialog<frmGotoLunch>(station_);
    dialog->setWindowTitle(QString::fromLatin1(button->caption));
    dialog->showPicture(gBreak);  // also when another button re-captions an open dialog
    const bool opening = !dialog->isVisible();
    dialog->show();
    if (opening) ui::centreOnScreen(dialog);
    dialog->raise();
    dialog->activateWindow();
}

// ---- the defaults frame ----

// The open-postings list with its heading, in whose place the frame shows.
void Wexbury1::showPostingsList(bool visible) {
    for (QWidget* part : std::initializer_list<QWidget*>{lstJob, lblJob, picJob})
        part->setVisible(visible);
}

void Wexbury1::openDefaultsFrame() {
    fraDefaults->show();
    fraDefaults->raise();
    showPostingsList(false);
    fraDefaults->move(text::twipsToPixels(350), text::twipsToPixels(3840));
    cboDept->setFocus();
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
}

void Wexbury1::cmdExit_Click() {
    fraDefaults->hide();
    showPostingsList(true);
    SetTimer();
    setEnabled(true);
    txtEmpC->setFocus();
    Timer1->setEnabled(true);
    takeTypedDefaults();
    station_.defaultsClosed();
}

void Wexbury1::takeTypedDefaults() {
    station_.takeTypedDefaults(cboDept->currentText(), cboOper->currentText(),
                               cboEmpl->currentText());
}
