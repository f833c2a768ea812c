#pragma once
// What order entry uses of the station: pausing and resuming it, its scan box and its job picker.
// The program's composition connects these to the running station; the orders folder never sees
// the station window itself. Unconnected, each does nothing (no station runs).

#include <functional>

namespace orders {

struct StationLink {
    std::function<void()> SetNoTimer;    // lets pending events run as a window opens
    std::function<void()> SetTimer;      // the station window and its clock timer on again
    std::function<void()> enableTimer1;  // the clock timer alone
    std::function<void()> focusScanBox;  // the focus back into the scan box
    std::function<void()> RefreshJobs;   // reloads the job picker with the open jobs
};

void setStationLink(StationLink link);

namespace station {
void SetNoTimer();
void SetTimer();
void enableTimer1();
void focusScanBox();
void RefreshJobs();
}  // namespace station

}  // namespace orders
