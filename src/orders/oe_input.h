#pragma once
// The order-entry window: work orders are created, looked at, changed, deleted and printed here.
// One work order is one JOBLOG row; its customer, product category, CSR and stock item are
// picked from look-up lists.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

#include "common/stepped_run.h"
#include "orders/job_entry.h"
#include "orders/job_numbers.h"
#include "orders/lookup_pair.h"
#include "orders/order_entry_session.h"

struct CodeLookup;

// The saved indicator's lamp: a filled circle.
class SavedLamp : public QWidget {
public:
    explicit SavedLamp(QWidget* parent) : QWidget(parent) {}
    QColor FillColor;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class OEInput : public QWidget {
    Q_OBJECT
public:
    // The window keeps its values for the run in `session`, which outlives it.
    explicit OEInput(OrderEntrySession& session, QWidget* parent = nullptr);

    // The toolbar button with this key was clicked: New, Cut (Edit), Save, Print, Delete,
    // Undo (Quit).
    void Toolbar1_ButtonClick(const QString& key);

    void EraseScreen();
    bool NewScreen();  // false when no number could be taken (the user was told)
    void DisableScreen();
    void EnableScreen();
    void Delta();
    void CheckSaved();
    // Whether the job list is read again: a job added or removed since, or another station's.
    enum class JobList { Read, Kept };
    bool PopJob(JobList jobList);  // false when the job shown has no row
    void PopCust(bool takeCustomerCopy = false);
    void PopCode();
    void PopCSR();
    void PopStock();
    bool Saveit();  // true once the row is stored

    // The texts of the window, as the save stores them and the work order prints them.
    JobEntry shownEntry() const;

    QWidget* Toolbar1;  // its buttons are named by their keys
    QLabel* lblTotalJobs;
    std::map<int, QLineEdit*> asDate;  // 0 Start, 1 Press, 2 Due, 3 Proof, 4 Bind
    std::map<int, QLabel*> Image1;     // the calendar pictures beside the date boxes
    QCalendarWidget* calDate;
    QLineEdit* txtTime;
    LookupPair *acctPair, *jobPair, *prodPair, *csrPair, *stockPair;
    QComboBox *cboAcctNo, *cboJobNo, *cboProdCodeID, *cboCSRID, *cboStockID;
    QLineEdit *txtAcctNo, *txtJobNo, *txtProdCodeID, *txtCSRID, *txtStockID;
    QLineEdit *txtAcctName, *txtPhone, *txtProdCode, *txtQuote, *txtEstHrs, *txtQty, *txtCost,
        *txtCSR, *txtStock;
    QPlainTextEdit* txtJobDesc;
    QCheckBox* chkClosed;
    SavedLamp* shpSaved;
    QLabel* lblSaved;

public Q_SLOTS:
    // The lists read once the window is on the screen (the slot of its timer, "tmrFill").
    void tmrFill_Timer() { filling_.tick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildToolbar();
    void buildDates();
    void buildCodeFields();
    void setTabOrderAsRead();
    QLineEdit* field(const char* name, const char* caption, QRect geometry);
    void connectChangeTracking();
    void waitForLists(bool waiting);
    void Form_Load();
    void lookUpCode(LookupPair* pair, const CodeLookup& lookup, QList<QLineEdit*> boxes);
    void setLockedLook(bool locked);

    void cboJobNo_Click();
    void jobNumberTyped();
    void takeChosenAccount();
    void codePicked(LookupPair* pair, void (OEInput::*lookUp)(), QLineEdit* name,
                    QString JobEntry::*shownName);
    void nameBoxLeft(QWidget* box);
    void openCalendar(int index);
    void closeCalendar(bool toDateBox);
    void calDate_Click(const QDate& date);
    void takeSnapshot();
    void dateOrTimeLeft(QObject* box);
    void takeUpTypedCodes();

    bool mayDropEdits();
    void newJob();
    void editJob();
    void saveJob();
    bool addJob(const JobRecord& job);
    void takeNextNumberFor(const QString& taken);
    bool saveChanges(JobRecord wanted);
    void showStoredJob(JobList jobList);
    void printJob();
    void deleteJob();

    bool choosingByNumber_ = false;  // jobs are looked at, not edited: a typed number shows one
    QList<QWidget*> userEdited_;     // name boxes typed into since they were last filled
    OrderEntrySession& session_;
    // The job's row as last loaded: a box left as the window showed it saves the stored value.
    std::optional<JobRecord> loadedRow_;
    // What the window showed of the job it holds, as loaded or started: the close asks when the
    // boxes differ from it. The session's snapshot, the boxes' measure, is taken only when a job
    // is chosen; a new job keeps the last one chosen there.
    JobEntry saveBase_;
    // The number taken for the new job shown, until it is saved: given back when it is dropped.
    std::optional<jobnumbers::Taken> unsavedNumber_;
    void giveBackUnsavedNumber();
    FillAfterPaint filling_{this, QStringLiteral("tmrFill"), [this] { Form_Load(); }};
};
