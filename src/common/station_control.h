#pragma once
// What the office windows use of the running station: pausing and resuming it, its clocks, its
// scan box, its job picker and the folders it shows. `OfficeControl` implements `Control` beside
// the station service (station/office_control.h); the composition hands it over with `install`, so
// no window of another subsystem sees the station window. With no station running, nothing.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace station {

// The lunch and break codes the station read from its settings.
struct BreakCodes {
    QString lunch;
    QString breakCode;
};

class Control {
public:
    virtual void SetNoTimer() = 0;           // in Individual mode, the station window enabled
    virtual void SetTimer() = 0;             // the station window and its clock timer on again
    virtual void switchTimer1(bool on) = 0;  // the clock timer alone
    virtual void switchTimer2(bool on) = 0;  // the picker refresh timer alone
    virtual void focusScanBox() = 0;         // the focus back into the scan box
    virtual void RefreshJobs() = 0;          // reloads the job picker with the open jobs
    virtual void showStation() = 0;          // the station window shown again
    virtual void showModeCaption() = 0;      // the caption of the mode in force
    virtual BreakCodes breakCodes() const = 0;
    // New break codes were stored: the station posts them from now on and shows its open postings.
    virtual void breakCodesStored() = 0;
    // The data folders the station works with, as the data-folder window set them.
    virtual void showDataFolders(const QString& jobTracking, const QString& database) = 0;
    // The data-folder window is about to point the program at other folders, the station's own
    // `jobTracking`: what the station holds for the plant and the folder it leaves is recorded
    // there first, or goes with it.
    virtual void leaveDataFolders(const QString& jobTracking) = 0;
    // The data-folder window pointed the program at other folders (the program state holds
    // them): the station posts, keeps, lists and checks there from now on.
    virtual void dataFoldersChanged() = 0;
    // The station's own window, for the windows that open centred over it.
    virtual QWidget* stationWindow() = 0;
    // A shift dialog's event ("Start", "End", "Lunch" or "Break") and the number the employee
    // confirmed; the station takes it or refuses it.
    virtual void shiftEventEntered(const QString& gBreak, const QString& employeeCode) = 0;
    // The event of the shift button pressed last.
    virtual QString shiftEventName() const = 0;
    // The refusal scrolling through the title stops where it stands.
    virtual void stopWarningScroll() = 0;

protected:
    ~Control() = default;
};

// Set to true on a window that opened another window which now keeps the station paused.
inline constexpr char kPauseHandedOver[] = "stationPauseHandedOver";

// The running station, handed over by the composition; nullptr when none runs.
void install(Control* running);
// A station that ends takes itself back, unless another was installed since.
void withdraw(Control* ending);

void SetNoTimer();
void SetTimer();
void switchTimer1(bool on);
void switchTimer2(bool on);
void focusScanBox();
void RefreshJobs();
void show();
void showModeCaption();
std::optional<BreakCodes> breakCodes();
void breakCodesStored();
void showDataFolders(const QString& jobTracking, const QString& database);
void leaveDataFolders(const QString& jobTracking);
void dataFoldersChanged();
// The running station's window; nullptr when none runs.
QWidget* stationWindow();
void shiftEventEntered(const QString& gBreak, const QString& employeeCode);
QString shiftEventName();
void stopWarningScroll();

// What an open window does that the station answers. The window only says what it does; the
// pause table (app/station_pauses.cpp) says what the station does then.
enum class WindowMoment {
    Reload,      // the window reads its lists again
    Print,       // the window prints
    WideView,    // the window opens its wider view
    NarrowView,  // the window goes back to its normal view
    Leaving,     // the window is about to close, its work handed on to the station
};
void windowAt(QWidget* window, WindowMoment moment);
// The composition installs what answers windowAt; without it a moment does nothing.
void answerMoments(std::function<void(QWidget*, WindowMoment)> answer);

}  // namespace station
