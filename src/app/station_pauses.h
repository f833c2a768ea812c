#pragma once
// What the station does while each window opened over it is open: one row per window, applied in
// one place. The station's clock (Timer1) takes the focus back every second in Global Dedicated
// mode, so a window pauses it while open and resumes it when it closes; which timers, and whether
// it resumes at all, differs from window to window and is stated here, nowhere else. What a window
// does while open (reloads, prints) it says through station::windowAt; its row says what the
// station does then. A dialog or message of the station's menus that is no window of its own has
// a row under its menu item's name, run through whilePaused.

#include <QString>
#include <functional>
#include <vector>

#include "common/station_control.h"

namespace app {

enum StationStep : unsigned {
    Timer1Off = 1u << 0,
    Timer2Off = 1u << 1,
    EnableInIndividual = 1u << 2,  // SetNoTimer: in Individual mode the station window enabled
    Resume = 1u << 3,              // SetTimer: the station window enabled, Timer1 on
    Timer1On = 1u << 4,
    Timer2On = 1u << 5,
    PickersInGlobalMode = 1u << 6,  // Timer2 on again unless the station is in Individual mode
    ScanBoxFocus = 1u << 7,
    ShowStation = 1u << 8,
};
using StationSteps = unsigned;

struct MomentSteps {
    station::WindowMoment moment;
    StationSteps steps;
};

struct WindowPause {
    const char* window;                // the window's objectName
    StationSteps opening = 0;          // when it is shown
    StationSteps activation = 0;       // each time it is shown or becomes the active window again
    StationSteps closing = 0;          // however it is closed
    const char* exitButton = nullptr;  // a button that does more than the close box ...
    StationSteps exit = 0;             // ... after the closing steps
    // Once it opened another window (and said so with the property station::kPauseHandedOver),
    // that window has the pause: closing then resumes nothing.
    bool handsOver = false;
    std::vector<MomentSteps> moments = {};  // what the window says it does while open
};

const std::vector<WindowPause>& stationPauses();

// Applies the table to every window of the program from now on. Safe to call more than once.
void installStationPauses();

// Runs `work` between the opening and the closing steps of the row named `name`.
void whilePaused(const char* name, const std::function<void()>& work);

}  // namespace app
