#pragma once
// What a window tells the station it did, and what the office's windows are handed of it. A window
// says what it did about itself only (`windowAt`), as an event Qt carries to whoever watches the
// program's windows: the running station's one watcher (app/station_pauses.h) answers it, and with
// no station running nobody does. What a window needs of the station (its window to open over, its
// break codes) is handed to it by whoever opens it.

#include <QEvent>
#include <QString>
#include <functional>

class QWidget;

namespace station {

// The lunch and break codes the station read from its settings.
struct BreakCodes {
    QString lunch;
    QString breakCode;
};
// Where a window reads the station's break codes when it needs them; none: no codes.
using BreakCodesSource = std::function<BreakCodes()>;

// Set to true on a window that opened another window which now keeps the station paused.
inline constexpr char kPauseHandedOver[] = "stationPauseHandedOver";

// What an open window does that the station answers. The window only says what it does; the
// pause table (app/station_pauses.cpp) says what the station does then.
enum class WindowMoment {
    Reload,      // the window reads its lists again
    Print,       // the window prints
    WideView,    // the window opens its wider view
    NarrowView,  // the window goes back to its normal view
    Leaving,     // the window is about to close, its work handed on to the station
    // What the office's windows tell the station, whichever window says it.
    JobsChanged,           // jobs were added, closed, re-opened, deleted or archived
    BreakCodesStored,      // the station posts the new break codes from now on
    WarningScrollStopped,  // the refusal scrolling through the title stops where it stands
};

// Sends `window` the moment, at once; whoever watches the program's windows answers it.
void windowAt(QWidget* window, WindowMoment moment);

// The event a window is sent for a moment it says.
class MomentEvent final : public QEvent {
public:
    explicit MomentEvent(WindowMoment moment) : QEvent(kind()), moment_(moment) {}
    static QEvent::Type kind();
    WindowMoment moment() const { return moment_; }

private:
    WindowMoment moment_;
};

}  // namespace station
