#pragma once
// What the other subsystems use of the running station: its job list read again, its break codes,
// its window to open over, the refusal scrolling in its title. `OfficeControl` implements `Control`
// beside the station service (station/office_control.h); the composition hands it over with
// `install`, so no window of another subsystem sees the station window's class. With no station
// running, nothing.

#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace station {

// The lunch and break codes the station read from its settings.
struct BreakCodes {
    QString lunch;
    QString breakCode;
};

class Control {
public:
    virtual void RefreshJobs() = 0;  // reloads the job picker with the open jobs
    virtual BreakCodes breakCodes() const = 0;
    // New break codes were stored: the station posts them from now on and shows its open postings.
    virtual void breakCodesStored() = 0;
    // The station's own window, for the windows that open centred over it.
    virtual QWidget* stationWindow() = 0;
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

void RefreshJobs();
std::optional<BreakCodes> breakCodes();
void breakCodesStored();
// The running station's window; nullptr when none runs.
QWidget* stationWindow();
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
// The composition installs what answers windowAt, for as long as `owner` lives or until another
// answer is installed; without one a moment does nothing.
void answerMoments(const QObject* owner, std::function<void(QWidget*, WindowMoment)> answer);

}  // namespace station
