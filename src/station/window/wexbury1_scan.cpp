// The scan box and the job picker: every code a scanner or a person enters.

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <functional>
#include <memory>

#include "common/message_box.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "station/posting/scan_code.h"
#include "station/window/wexbury1.h"

namespace {

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Many scanners end their codes with Tab or Linefeed instead of Enter: after a code, either ends
// it as Enter does.
bool endsCode(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->text() == QLatin1String("\t") ||
           key->text() == QLatin1String("\n");
}

// A person may press Tab in an empty scan box: at a Global Dedicated station the scans that
// follow must still reach the scan box; in Individual mode it moves the focus as usual.
bool isFocusMove(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// The station's messages leave the keyboard where it was, but a window manager may still give one
// the focus: keys typed there go on to the scan box, never to the message's button.
class KeysPastTheNotice : public QObject {
public:
    KeysPastTheNotice(QWidget* scanBox, std::function<bool(const QWidget*)> isNotice)
        : QObject(scanBox), scanBox_(scanBox), isNotice_(std::move(isNotice)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool keyEvent =
            event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!keyEvent || !watched->isWidgetType() ||
            !isNotice_(static_cast<QWidget*>(watched)->window()))
            return false;
        const std::unique_ptr<QEvent> key(event->clone());
        QCoreApplication::sendEvent(scanBox_, key.get());
        return true;
    }

private:
    QWidget* scanBox_;
    std::function<bool(const QWidget*)> isNotice_;
};

// Hands the key and focus events of the scan box and the job picker to the station's handlers.
class EventRouter : public QObject {
public:
    explicit EventRouter(Wexbury1* station) : QObject(station), station_(station) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == station_->txtEmpC) return scanBoxEvent(event);
        if (event->type() == QEvent::FocusIn && isMovedThere(static_cast<QFocusEvent*>(event)))
            station_->cboJobs_GotFocus();
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
            return false;
        int enter = 13;
        station_->cboJobs_KeyPress(enter);
        return true;
    }

private:
    // The picker's own list closing, or the window coming back, does not move the focus.
    static bool isMovedThere(const QFocusEvent* focus) {
        return focus->reason() != Qt::PopupFocusReason &&
               focus->reason() != Qt::ActiveWindowFocusReason;
    }

    bool scanBoxEvent(QEvent* event) {
        if (event->type() == QEvent::KeyRelease) {
            station_->txtEmpC_KeyUp(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool holdsCode = !station_->txtEmpC->text().isEmpty();
        if (!holdsCode && isFocusMove(key) && !station_->service().individual()) return true;
        int ascii = isEnter(key) || (holdsCode && endsCode(key)) ? 13
                    : key->key() == Qt::Key_Escape               ? 27
                    : key->text().isEmpty()                      ? 0
                                                                 : key->text().at(0).unicode();
        if (ascii == 0) return false;
        station_->txtEmpC_KeyPress(ascii);
        return ascii == 13 || ascii == 27;  // any other character enters the box
    }

    Wexbury1* station_;
};

}  // namespace

void Wexbury1::wireScanBox() {
    txtEmpC->setFocus();  // the scanner types into the station from the start
    scanEvents_ = new EventRouter(this);
    txtEmpC->installEventFilter(scanEvents_);
    cboJobs->installEventFilter(scanEvents_);
    noticeKeys_ = new KeysPastTheNotice(
        txtEmpC, [this](const QWidget* window) { return notice_ && window == notice_; });
    QCoreApplication::instance()->installEventFilter(noticeKeys_);
    connect(cboJobs, &QComboBox::activated, this, [this] { cboJobs_Click(); });
    connect(lstJob, &QListWidget::itemDoubleClicked, this, [this] { lstJob_DblClick(); });
    onMenu(mnuListings, [this] { cleanJobListing(); });
}

void Wexbury1::txtEmpC_KeyPress(int& KeyAscii) {
    closeNotice();  // the next code is under way: the message was the last one's
    if (KeyAscii == 13)
        scanEntered();
    else if (KeyAscii == 27)
        escapeToDefaults();
    else
        txtEmpC->setFocus();
}

void Wexbury1::txtEmpC_KeyUp(int KeyCode) {
    const int button = scan::shiftButtonOfKey(KeyCode);
    if (button >= 0) cmdAction.at(button)->click();
}

void Wexbury1::scanEntered() {
    const QString code = txtEmpC->text();
    txtEmpC->clear();
    station_.scan(code);
    scanEnding();
}

void Wexbury1::scanEnding() {
    cboJobs->setEditText(QString());
    txtEmpC->clear();
    txtEmpC->setFocus();
}

// Esc puts the defaults into the display and leaves the box empty for the next scan.
void Wexbury1::escapeToDefaults() {
    station_.escapeToDefaults();
    txtEmpC->clear();
    txtEmpC->setFocus();
}

// The picker's list stays as it is while a person picks from it; the clock runs on (kept
// postings, a handed-over shift event), as it does whenever no modal window is open.
void Wexbury1::cboJobs_GotFocus() {
    Timer2->setEnabled(false);
    fraDefaults->hide();
    lstJob->show();
    lblJob->show();
    picJob->show();
}

void Wexbury1::cboJobs_Click() {
    Timer2->setEnabled(false);
    postPickedJob();
    txtEmpC->setFocus();
}

void Wexbury1::cboJobs_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    postPickedJob();
    cboJobs->setEditText(QString());
    txtEmpC->setFocus();
}

bool Wexbury1::jobPickerInUse() const {
    const QWidget* focused = focusWidget();
    const bool focusThere = focused == cboJobs || focused == cboJobs->lineEdit();
    return cboJobs->view()->isVisible() || (focusThere && !cboJobs->currentText().isEmpty());
}

void Wexbury1::postPickedJob() {
    const QString picked = cboJobs->currentText();
    station_.pickJob(picked);
    cboJobs->setEditText(QString());
}
