#pragma once
// What the office windows use of the running station: pausing and resuming it, its clocks, its
// scan box, its job picker and its job-log cursor. The program's composition connects these to
// the station; no window of another subsystem sees the station window itself. Unconnected, or
// with no station running, each does nothing.

#include <QString>
#include <functional>
#include <optional>

#include "common/database.h"

namespace station {

// The lunch and break codes the station read from its settings.
struct BreakCodes {
    QString lunch;
    QString breakCode;
};

struct Control {
    std::function<void()> SetNoTimer;        // lets pending events run as a window opens
    std::function<void()> SetTimer;          // the station window and its clock timer on again
    std::function<void(bool)> switchTimer1;  // the clock timer alone
    std::function<void(bool)> switchTimer2;  // the picker refresh timer alone
    std::function<void()> focusScanBox;      // the focus back into the scan box
    std::function<void()> RefreshJobs;       // reloads the job picker with the open jobs
    std::function<void()> show;              // the station window shown again
    std::function<std::optional<BreakCodes>()> breakCodes;
    std::function<Database(const QString&)> bindJobLog;  // the shared job-log cursor
};

// Installed once by the composition; tests may install their own.
void install(Control control);

void SetNoTimer();
void SetTimer();
void switchTimer1(bool on);
void enableTimer1();
// Both clocks, Timer1 and Timer2.
void switchTimers(bool on);
void focusScanBox();
void RefreshJobs();
void show();
std::optional<BreakCodes> breakCodes();

// A window opening over the station: its clock stops, then pending events run.
void pause();
// Resumes a station that a window paused and left without opening another: SetTimer, and
// outside Global Dedicated mode the picker refresh too, so the kiosk keeps time and focus.
void resume();

// Binds the station's job-log cursor to `recordSource` and opens its database; without a station
// the rows are read all the same through a cursor of its own.
Database bindJobLog(const QString& recordSource);

}  // namespace station
