#include "app/running_station.h"

#include "app/composition.h"
#include "common/program_state.h"

namespace app {

RunningStation::RunningStation(const QString& programFolder) {
    programState().programFolder = programFolder;
    wireAllMenus(window_);
    station::install(&office_);
}

// The office loses the station before its window goes: events of the window's closing controls
// must not reach it.
RunningStation::~RunningStation() {
    station::withdraw(&office_);
}

}  // namespace app
