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
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>

#include "common/database.h"
#include "common/station_control.h"
#include "common/window_timer.h"
#include "station/settings_files.h"
#include "station/station.h"

// The title label's caption while no warning is shown.
inline constexpr const char* kStationTitle = station::kStationTitle;

class Wexbury1 : public QMainWindow, public station::Control, private station::StationView {
    Q_OBJECT
public:
    explicit Wexbury1(const QString& programFolder, QWidget* parent = nullptr);
    ~Wexbury1() override;

    // The menu items that open other subsystems' windows are connected by the program's
    // composition, installed before the station is built; items never connected stay disabled.
    using MenuWiring = std::function<void(Wexbury1&)>;
    static void setMenuWiring(MenuWiring wiring);
    void onMenu(QAction* item, const std::function<void()>& handler);

    // The whole start-up, as the window's load runs it: the service's start (station/start_up.h)
    // with the window's own steps between.
    void startUp();

    // What the station holds and decides: the display, the lists, the break codes.
    const station::Station& service() const { return station_; }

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
    void dataFoldersChanged() override;
    QWidget* stationWindow() override { return this; }
    void shiftEventEntered(const QString& gBreak, const QString& employeeCode) override;
    QString shiftEventName() const override { return station_.pressedShiftEvent(); }
    void stopWarningScroll() override { station_.stopWarningScroll(); }
    // The sign the database layer shows while a step waits for another station's lock.
    static void showBusySign(bool waiting);
    DbError LoadBreakCodes();
    void HalJobs();
    void JobList();  // drops the open postings that hold no posting
    void Halven();   // checks and records the posting of the job picker's job

    // Visible controls.
    QWidget* Picture2;
    QLabel* Image3;
    QLabel* Label9;
    QLabel *Label10, *Label3, *Label2, *Image1, *Image2, *Label4, *Label1;
    QComboBox* cboJobs;
    QToolButton* Picture1;  // switches the mode
    QLabel *Label12, *Label11, *lblDept, *Label5, *Label8;
    QLineEdit *txtDate, *txtTime, *txtDept, *txtOper, *txtEmpl, *txtEmplCode;
    QLabel* picJob;
    QLabel* lblJob;
    QListWidget* lstJob;
    QLabel* lblScan;
    std::map<int, QPushButton*> cmdAction;  // 4 Start Shift, 5 End Shift, 0 Lunch, 3 Break
    WindowTimer* Timer1;
    WindowTimer* Timer2;

    // Controls outside the visible part.
    QLabel *lblgA, *lblgM;
    QLineEdit* txtEmpC;  // the scan box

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
    void cmdClose_Click();  // F1: logs the shown employee off
    void lstJob_DblClick();

public Q_SLOTS:
    void Timer1_Timer();
    void Timer2_Timer();
    void mnuGlobal_Click();
    void mnuIndividual_Click();
    void Label9_Click();
    void Picture1_Click();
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
    void readIntervalFile();
    void setModeMenus(bool individual);
    void recoveryClick(bool enableWindow = true);
    void writeIntervalFile(settings::FlagWriter writer);
    // A person types a job into the picker or has its list open.
    bool jobPickerInUse() const;
    void scanEntered();
    void scanEnding();
    void escapeToDefaults();
    // The double-click deletion of `line` (empty: no line, only the clean-up).
    void askToDeletePosting(const QString& line);
    void closeNotice();
    void showTitle(const QString& caption, const QColor& colour);
    void showStationTitle();
    void tellRefusal(const station::Title& title);
    void showDisplay();
    void showOpenPostings();
    void showLists();
    void takeBusySign();  // the database's busy sign shows in this window's title
    void cmdAction_Click(int index);
    void openDefaultsFrame();
    void showPostingsList(bool visible);
    void cmdExit_Click();
    void takeTypedDefaults();

    // What the station asks of its window.
    void beep(int times) override;
    void tell(const QString& text, const QString& title, station::MessageKind kind) override;
    void openShiftDialog(int button) override;
    void changed() override;
    void listsChanged() override;
    void resumeClock() override;
    void found(const station::Finding& finding) override;

    station::Station station_{*this};
    QObject* scanEvents_ = nullptr;  // routes the scan box's and the picker's events here
    // The station's message on screen, if one is: it waits for nobody, and the next key typed
    // into the station closes it.
    QPointer<QMessageBox> notice_;
    QObject* noticeKeys_ = nullptr;  // keys that reach the message go on to the scan box
};
