#pragma once
// What the station does while each window opened over it is open: one row per window, applied in
// one place. The station's clock (Timer1) takes the focus back every second in Global Dedicated
// mode, so a window pauses it while open and resumes it when it closes; which timers, and whether
// it resumes at all, differs from window to window and is stated here, nowhere else. What a window
// does while open (reloads, prints) it says through station::windowAt; its row says what the
// station does then. What the office's windows tell the station (jobs changed, break codes
// stored, the title's scroll stopped) each has one answer here, whichever window says it. A
// dialog or message of the station's menus that is no window of its own has a row under its menu
// item's name, run through whilePaused. The running station applies the table to its own window
// (app/running_station.h).

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "common/station_control.h"

class QWidget;
class Wexbury1;

namespace station {
class Station;
}

namespace app {

enum StationStep : unsigned {
    Timer1Off = 1u << 0,
    Timer2Off = 1u << 1,
    EnableInIndividual = 1u << 2,  // in Individual mode the station window enabled
    Resume = 1u << 3,              // the station window enabled, Timer1 on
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

// Applies the table to every window of the program, on the station window it is made for, and
// answers what every window tells the station, for as long as it lives. A program without widgets
// (a test of plain work) has no windows to watch.
class StationPauses : public QObject {
public:
    StationPauses(station::Station& service, Wexbury1& station);
    ~StationPauses() override;
    StationPauses(const StationPauses&) = delete;
    StationPauses& operator=(const StationPauses&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void opened(QWidget* window);
    void activated(QWidget* window);
    void closed(QWidget* window);
    void watchExitButton(QWidget* window, const WindowPause& row);
    void answer(QWidget* window, station::WindowMoment moment);
    bool answerNotice(station::WindowMoment moment);

    station::Station& service_;
    Wexbury1& station_;
    QHash<QWidget*, const WindowPause*> open_;
};

// Runs `work` on `station` between the opening and the closing steps of the row named `name`.
void whilePaused(Wexbury1& station, const char* name, const std::function<void()>& work);

}  // namespace app
