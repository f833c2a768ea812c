#pragma once
// The station window: the shop floor's data-collection station, the program's start-up window
// and the hub every other window is opened from.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>

#include "common/database.h"
#include "common/station_control.h"
#include "common/window_timer.h"
#include "station/posting/posting_rules.h"
#include "station/posting/station_lookups.h"
#include "station/window/settings_files.h"

// The title label's caption while no warning is shown.
inline constexpr const char* kStationTitle = "J O B   T R A C K I N G";

class Wexbury1 : public QMainWindow, public station::Control {
    Q_OBJECT
public:
    explicit Wexbury1(const QString& programFolder, QWidget* parent = nullptr);
    ~Wexbury1() override;
    static Wexbury1* instance();

    // The menu items that open other subsystems' windows are connected by the program's
    // composition, installed before the station is built; items never connected stay disabled.
    using MenuWiring = std::function<void(Wexbury1&)>;
    static void setMenuWiring(MenuWiring wiring);
    void onMenu(QAction* item, const std::function<void()>& handler);

    // The whole start-up, as the window's load runs it.
    void startUp();

    // Public operations other windows call.
    void RefreshDept();
    void RefreshJobs() override;
    void RefreshEmpl();
    void SetTimer() override;
    void SetNoTimer() override;
    void NoTimer();
    // The caption of the mode in force.
    void showModeCaption() override;
    // What the office windows use of the station besides (common/station_control.h).
    void switchTimer1(bool on) override;
    void switchTimer2(bool on) override;
    void focusScanBox() override;
    void showStation() override;
    station::BreakCodes breakCodes() const override;
    void breakCodesStored() override;
    void showDataFolders(const QString& jobTracking, const QString& database) override;
    QWidget* stationWindow() override { return this; }
    // The sign the database layer shows while a step waits for another station's lock.
    static void showBusySign(bool waiting);
    DbError LoadBreakCodes();
    void HalJobs();
    void JobList();  // drops the open postings that hold no posting
    void OpCode();   // looks up the operation code standing in the scan box
    void Halven();   // checks and records the posting of the job picker's job

    // Public variables.
    bool gShiftFlag = false;
    QString gLC, gBC, gSS, gES, gCC, gJob, gBreak;

    // Visible controls.
    QWidget* Picture2;
    QLabel* Image3;
    QLabel* Label9;
    QLabel *Label10, *Label3, *Label2, *Image1, *Image2, *Label4, *Label1;
    QComboBox* cboJobs;
    QLabel* Picture1;
    QLabel *Label12, *Label11, *lblDept, *Label5, *Label8;
    QLineEdit *txtDate, *txtTime, *txtDept, *txtOper, *txtEmpl, *txtEmplCode;
    QLabel* picJob;
    QLabel* lblJob;
    QListWidget* lstJob;
    QLabel* lblScan;
    std::map<int, QPushButton*> cmdAction;  // 4 Start Shift, 5 End Shift, 0 Lunch, 3 Break
    WindowTimer* Timer1;
    WindowTimer* Timer2;

    // Controls outside the visible part, and hidden ones.
    QLabel *lblgA, *lblgM;
    QLineEdit* txtEmpC;  // the scan box
    QComboBox *cboEmplCode, *cboOperNum;
    QLineEdit *txtHold, *txtJobC, *txtWarn, *txtDefaultDept;
    QPushButton* cmdClose;

    // The defaults frame.
    QGroupBox* fraDefaults;
    QComboBox *cboDept, *cboOper, *cboEmpl;
    QLineEdit *txtDefaultEmplCode, *txtInterval;
    QCheckBox* chkClosed;
    QPushButton *cmdReload, *cmdExit;

    // Menus (each an action; a submenu's action stands for the submenu).
    QAction *mnuFile, *mnuPath, *mnuPrint, *mnuListings, *mnuRefresh, *mnuRefreshJobs,
        *mnuRefreshDept, *mnuWexbury, *mnuGlobal, *mnuIndividual;
    QAction* mnuDefault;
    QAction *mnuReports, *mnuLoc, *mnuPastPrint, *mnuLocPrint, *mnuCSR, *mnuJobA, *mnuListJobs,
        *mnuTimeCard, *mnuWorkOrder, *mnuDaily, *mnuPrintOper, *mnuEmployee;
    QAction* mnuFileM;
    QAction *mnuH, *mnuHelp, *mnuHelpLoc, *mnuGen, *mnuScan, *mnuBarCode, *mnuAbout;

    // The scan box's key handler: Enter (13) runs the scan parsing on the box's text.
    void txtEmpC_KeyPress(int& KeyAscii);
    void txtEmpC_KeyUp(int KeyCode);
    void cboJobs_GotFocus();
    void cboJobs_Click();
    void cboJobs_KeyPress(int& KeyAscii);
    void cmdClose_Click();  // logs the shown employee off
    void lstJob_DblClick();

public Q_SLOTS:
    void Timer1_Timer();
    void Timer2_Timer();
    void mnuGlobal_Click();
    void mnuIndividual_Click();
    void Label9_Click();
    void chkClosed_Click();
    void txtInterval_LostFocus();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each area of the station connects its controls and menu items in its own file.
    void wireScanBox();      // wexbury1_scan.cpp
    void wireShiftEvents();  // wexbury1_shift.cpp
    void disableUnwiredMenuItems();
    void buildControls();
    void buildDefaultsFrame(QWidget* parent);
    void buildMenus();
    void startUpPhase1();
    void startUpPhase2();
    void readPathCheckFile();
    void readIntervalFile();
    void upgradePlantDatabase();
    void checkPlantDatabase();
    bool reportUnwritablePlant();
    void startUpStep(int line, int errorNumber);
    bool reportMissingRows();
    void loadOpenPostingsAtStartUp();
    void setAsideOpenPostings(const QString& path);
    void setModeMenus(bool individual);
    void recoveryClick(bool enableWindow = true);
    void writeIntervalFile(settings::FlagWriter writer);
    void scrollWarningStep();
    // Scans and postings: wexbury1_scan.cpp, wexbury1_posting.cpp, wexbury1_open_postings.cpp.
    void scanEntered();
    void scanEnding();
    void refuseUnreadCode(const QString& code);
    void escapeToDefaults();
    void employeeScan(const QString& code);
    void EmployeeLookup(const QString& code);
    std::optional<lookups::Employee> employeeFromPicker(const QString& code) const;
    void shiftEvent();
    posting::Display shownForPosting(const QString& job) const;
    void postJob(const QString& scanned);
    void warnMissingPart(const QString& warning);
    bool isOpenJob(const QString& job) const;
    bool isStillOpen(const QString& job) const;
    bool operationExists(const QString& code) const;
    void refuseUnknownOperation(const QString& warning);
    void refuseInactiveJob(const QString& warning);
    void scrollWarning(const QString& warning);
    bool recordPosting(const QString& line, const QDateTime& at);
    // Postings kept while another station held the database: recorded at the next posting, at a
    // clock tick (without waiting for the lock) and at start-up.
    void recordKeptPostings(int lockWaitMs);
    // How long a badge or operation scan waits for the database, and what its look-up found.
    int lookupWaitMs() const;
    void noteLookup(const DbError& error);
    void showPostingsKept(int count);
    void showPostingsRefused(qsizetype count);
    void showStationTitle();

    void returnToDefaults();
    QString defaultEmployeeCode() const;
    void showTitle(const QString& caption, const QColor& colour);
    void FindEmplPosting();
    void RemovePostings();
    void cutEmployeeDisplay();
    // The double-click deletion of `line` (empty: no line, only the clean-up).
    void askToDeletePosting(const QString& line);
    bool rebuildOpenPostings(const std::function<bool(const QString&)>& keep);
    void showOpenPostings(const QStringList& records);
    void reloadOpenPostings();

    bool startUpProblemShown_ = false;  // a start-up message said what to do: none follows
    int keptPostings_ = 0;              // postings waiting in the pending-postings file
    bool keptWhileBusy_ = false;        // they wait because another station holds the database
    bool databaseBusy_ = false;         // the last step found the database held
    std::optional<lookups::ShopCodes> shopCodes_;  // as read with the pickers
    QObject* scanEvents_ = nullptr;  // routes the scan box's and the picker's events here
};
