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
#include "station/posting/posting_rules.h"
#include "station/posting/posting.h"
#include "station/posting/scan_code.h"
#include "station/posting/station_lookups.h"
#include "station/window/wexbury1.h"

namespace {

const char* const kDeptPlaceholder = "xxxxx";
const char* const kOperPlaceholder = "xxxxxxxxxx";

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A scanner may end its codes with Tab, and a person may press it: at a Global Dedicated station
// the scans that follow must still reach the scan box.
bool isFocusMove(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// A scan lets pending events run (the removal of an employee's open postings). Keys the scanner
// types meanwhile wait until that scan is done: read in its middle they would take over the
// display, and with it a shift event under way.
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
        if (isFocusMove(key) && programState().gIndividual != -1) return true;
        int ascii = isEnter(key)                   ? 13
                    : key->key() == Qt::Key_Escape ? 27
                    : key->text().isEmpty()        ? 0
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
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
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
    const scan::Code meaning = scan::classify(code);
    switch (meaning.kind) {
        case scan::Kind::LogOff:
            cmdClose_Click();
            return;
        case scan::Kind::Shift:
            cmdAction.at(meaning.shiftButton)->click();
            return;
        case scan::Kind::Employee:
            employeeScan(code);
            txtEmpC->clear();
            break;
        case scan::Kind::Operation:
            OpCode();
            break;
        case scan::Kind::Job:
            postJob(code);
            break;
        case scan::Kind::Discard:
            if (!code.isEmpty()) refuseUnreadCode(code);
            break;
    }
    scanEnding();
}

// A text the station does not read (a length it has no meaning for, or no value): the person
// at the scanner learns that it was not taken.
void Wexbury1::refuseUnreadCode(const QString& code) {
    constexpr int kShown = 12;  // a long run of keys is shown by its start
    const QString shown = code.size() > kShown ? code.left(kShown) + QStringLiteral("...") : code;
    scrollWarning(QStringLiteral("Sorry, %1 Is Not A Valid Code.").arg(shown));
}

void Wexbury1::scanEnding() {
    cboJobs->setEditText(QString());
    txtEmpC->clear();
    txtEmpC->setFocus();
}

// Esc puts the defaults into the display and leaves the box empty for the next scan.
void Wexbury1::escapeToDefaults() {
    txtDept->setText(cboDept->currentText());
    txtOper->setText(cboOper->currentText());
    txtEmpl->setText(cboEmpl->currentText());
    txtEmplCode->setText(txtDefaultEmplCode->text());
    txtEmpC->clear();
    txtEmpC->setFocus();
}

void Wexbury1::employeeScan(const QString& code) {
    // A clock tick while the employee's open postings are removed would end the shift event;
    // the event belongs to this scan, so it is remembered here.
    const bool shiftEventHandedOver = gShiftFlag;
    txtEmplCode->setText(text::numericValue(code) != 0 ? code : QString());
    EmployeeLookup(code);
    if (shiftEventHandedOver) shiftEvent();
}

// While another station holds the database, an employee is found in the employee picker, as
// read at the last refresh.
std::optional<lookups::Employee> Wexbury1::employeeFromPicker(const QString& code) const {
    QList<lookups::Listed> listed;
    for (int i = 0; i < cboEmplCode->count() && i < cboEmpl->count(); ++i)
        listed.append({cboEmplCode->itemText(i), cboEmpl->itemText(i)});
    for (const lookups::Listed& employee : listed)
        if (employee.code == code)
            return lookups::Employee{employee.name,
                                     lookups::namesakeCodes(listed, code, employee.name)};
    return std::nullopt;
}

void Wexbury1::EmployeeLookup(const QString& code) {
    const QString shown = txtEmpl->text();
    txtEmpl->clear();
    const LockWaitBudget oneScan(lookupWaitMs());
    Database db = openPlantDatabase();
    auto employee =
        db.isOpen() ? lookups::employeeByCode(db, code) : Found<lookups::Employee>::failure();
    noteLookup(employee.failed() ? db.error() : DbError{});
    if (employee.failed() && isBusy(db.error())) {
        const auto listed = employeeFromPicker(code);
        employee = listed ? Found(*listed) : Found<lookups::Employee>::nothing();
    } else if (employee.failed()) {
        MessageBox::show(this,
                         QStringLiteral("The employees could not be read. Check that File > Path "
                                        "names the plant's database folder."),
                         QStringLiteral("Warning"), QMessageBox::Critical);
    }
    // An employee whose name the station's files hold as another's: their open postings could
    // not be told apart.
    const QString refusal = employee.found() ? lookups::badgeRefusal(code, *employee) : QString();
    if (employee.found() && refusal.isEmpty()) {
        // The employee's kept postings are recorded first, so that clearing the employee's
        // open postings takes them too.
        if (keptPostings_ > 0) recordKeptPostings(LockWaitBudget::remainingMs());
        txtEmpl->setText(employee->name);
        // Those still waiting are closed with them: recorded later, they must not put back a
        // line the employee has logged off.
        if (keptPostings_ > 0)
            posting::closeKeptRecords(programState().LocalDataPath, txtEmpl->text());
        FindEmplPosting();
        if (programState().gPostFound) {
            RemovePostings();
            JobList();
        }
        return;
    }
    txtDept->setText(cboDept->currentText());
    txtOper->setText(cboOper->currentText());
    txtEmpl->setText(shown);
    txtEmplCode->clear();
    if (!refusal.isEmpty())
        scrollWarning(refusal);
    else if (employee.none())
        scrollWarning(QStringLiteral("Sorry, Employee %1 Not Found.").arg(code));
}

// The second half of a shift, lunch or break event: the event's operation code, then the
// shift job number, each handled as if scanned.
void Wexbury1::shiftEvent() {
    int enter = 13;
    for (const QString& code : {txtDept->text(), gJob}) {
        gShiftFlag = true;
        txtEmpC->setText(code);
        txtEmpC_KeyPress(enter);
    }
}

void Wexbury1::OpCode() {
    const QString code = txtEmpC->text();
    const LockWaitBudget oneScan(lookupWaitMs());
    Database db = Database::open(programState().DatabasePath);
    auto found = db.isOpen() ? lookups::operationByCode(db, code)
                             : Found<lookups::DepartmentOperations>::failure();
    noteLookup(found.failed() ? db.error() : DbError{});
    if (found.failed() && isBusy(db.error()) && shopCodes_)
        found = lookups::operationByCode(*shopCodes_, code);
    if (found.failed()) {
        ui::beep();
        MessageBox::show(this,
                         QStringLiteral("No Operations and/or Departments. Load First before "
                                        "proceeding."),
                         QStringLiteral("Warning"), QMessageBox::Critical);
        txtDept->setText(QString::fromLatin1(kDeptPlaceholder));
        txtOper->setText(QString::fromLatin1(kOperPlaceholder));
        return;
    }
    if (found.none()) {
        txtDept->clear();
        ui::beep();
        MessageBox::show(this, QStringLiteral("No Department with that Number"));
        return;
    }
    if (!found->description) {
        refuseUnknownOperation(posting::unknownOperationWarning(code));
        return;
    }
    txtDept->setText(found->department);
    cboOperNum->setEditText(code);
    const QString operText = cboOper->currentText();
    cboOper->clear();
    cboOperNum->clear();
    for (const auto& operation : found->operations) {
        cboOperNum->addItem(operation.code);
        cboOper->addItem(operation.description);
    }
    cboOper->setEditText(operText);
    cboOperNum->setEditText(code);
    txtOper->setText(*found->description);
    if (auto* label = findChild<QLabel*>(QStringLiteral("lblOper"))) label->setEnabled(true);
    cboOper->setEnabled(true);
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
