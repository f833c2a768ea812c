// The scan box and the job picker: every code a scanner or a person enters.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <memory>
#include <vector>

#include "common/message_box.h"
#include "common/program_state.h"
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

// A scan may open a message; keys the scanner types meanwhile wait until that scan is done:
// read in its middle they would take over the display.
int g_scansUnderWay = 0;
std::vector<std::unique_ptr<QEvent>> g_heldKeys;

class ScanUnderWay {
public:
    explicit ScanUnderWay(QWidget* scanBox) : scanBox_(scanBox) { ++g_scansUnderWay; }
    ~ScanUnderWay() {
        if (--g_scansUnderWay > 0) return;
        // In the order typed, also when a key read here starts a scan that holds keys in turn.
        while (!g_heldKeys.empty()) {
            const std::unique_ptr<QEvent> key = std::move(g_heldKeys.front());
            g_heldKeys.erase(g_heldKeys.begin());
            QCoreApplication::sendEvent(scanBox_, key.get());
        }
    }

private:
    QWidget* scanBox_;
};

// A scan may raise a message ("No Department with that Number") while the scanner already types
// the next code. Those keys must not answer the box and be lost: the first one closes the box as
// its OK button does, and each waits, as any key typed during a scan does, for the scan to end.
class KeysDuringScanMessage : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool keyEvent =
            event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!keyEvent || g_scansUnderWay == 0 || !watched->isWidgetType()) return false;
        auto* box = qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window());
        if (!box || box->standardButtons() != QMessageBox::Ok) return false;
        g_heldKeys.emplace_back(event->clone());
        if (event->type() == QEvent::KeyPress && box->isVisible())
            box->button(QMessageBox::Ok)->click();
        return true;
    }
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
        const bool keyEvent =
            event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (keyEvent && g_scansUnderWay > 0) {
            g_heldKeys.emplace_back(event->clone());
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            station_->txtEmpC_KeyUp(static_cast<QKeyEvent*>(event)->key());
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool holdsCode = !station_->txtEmpC->text().isEmpty();
        if (!holdsCode && isFocusMove(key) && programState().gIndividual != -1) return true;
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
    QCoreApplication::instance()->installEventFilter(new KeysDuringScanMessage(this));
    connect(cboJobs, &QComboBox::activated, this, [this] { cboJobs_Click(); });
    connect(lstJob, &QListWidget::itemDoubleClicked, this, [this] { lstJob_DblClick(); });
    onMenu(mnuListings, [this] { JobList(); });
}

void Wexbury1::txtEmpC_KeyPress(int& KeyAscii) {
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
    const ScanUnderWay underWay(txtEmpC);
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

void Wexbury1::cboJobs_GotFocus() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    fraDefaults->hide();
    lstJob->show();
    lblJob->show();
    picJob->show();
}

void Wexbury1::cboJobs_Click() {
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    Halven();
    txtEmpC->setFocus();
}

void Wexbury1::cboJobs_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    Halven();
    cboJobs->setEditText(QString());
    txtEmpC->setFocus();
}

void Wexbury1::Halven() {
    const QString picked = cboJobs->currentText();
    const ScanUnderWay underWay(txtEmpC);
    station_.pickJob(picked);
    cboJobs->setEditText(QString());
}
