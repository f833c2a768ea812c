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
#include "common/window_timer.h"
#include "station/settings_files.h"
#include "station/station.h"

// The title label's caption while no warning is shown.
inline constexpr const char* kStationTitle = station::kStationTitle;

// The window shows the station the composition made (app/running_station.h) and hands it the keys
// and choices of its users; it opens its own windows (File > Path, the shift dialogs, help and
// about) over itself. The office's windows tell the station what they did through the
// composition's watcher (app/station_pauses.h), never through this class.
class Wexbury1 : public QMainWindow, private station::StationView {
    Q_OBJECT
public:
    explicit Wexbury1(station::Station& station, QWidget* parent = nullptr);
    ~Wexbury1() override;

    // The menu items that open other subsystems' windows are connected by the program's
    // composition once the window is built (app/running_station.h).
    void onMenu(QAction* item, const std::function<void()>& handler);

    // The whole start-up, as the window's load runs it: the service's start (station/start_up.h)
    // with the window's own steps between.
    void startUp();

    // What the station holds and decides: the display, the lists, the break codes.
    const station::Station& service() const { return station_; }

    // The pickers read again, as the File menu's items read them.
    void RefreshDept();
    void RefreshJobs();
    void RefreshEmpl();
    // What the station does while a window is open over it (app/station_pauses.h).
    void SetTimer();
    // In Individual mode, the window enabled (a person at a desk uses it beside the other one).
    void enableInIndividualMode();
    void switchTimer1(bool on);
    void switchTimer2(bool on);
    void focusScanBox();
    // The caption of the mode in force.
    void showModeCaption();
    void showLists();
    // The open postings' list shown again (new break codes were stored).
    void showPostingsList() { showPostingsList(true); }
    // The sign the database layer shows while a step waits for another station's lock.
    static void showBusySign(bool waiting);
    // Checks and records the posting of the job picker's job (Halven).
    void postPickedJob();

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
    void buildControls();
    void buildDefaultsFrame(QWidget* parent);
    void buildMenus();
    void wireHelpMenu();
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
    // File > Clean Job Listing Below: the open postings that hold no posting go.
    void cleanJobListing();
    void closeNotice();
    void showTitle(const QString& caption, const QColor& colour);
    void showStationTitle();
    void tellRefusal(const station::Title& title);
    // The folders the station posts to and keeps its files in, as it works with them now.
    void showFolders();
    void showDisplay();
    void showOpenPostings();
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

    station::Station& station_;
    // The refusal last told to a screen reader while one shows, and the scan refusals told.
    std::optional<QString> toldRefusal_;
    int toldWarning_ = 0;
    QObject* scanEvents_ = nullptr;  // routes the scan box's and the picker's events here
    // The station's message on screen, if one is: it waits for nobody, and the next key typed
    // into the station closes it.
    QPointer<QMessageBox> notice_;
    QObject* noticeKeys_ = nullptr;  // keys that reach the message go on to the scan box
};
