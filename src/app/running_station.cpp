#include "app/running_station.h"

#include "common/program_state.h"

namespace app {

StationService::StationService(const QString& programFolder) {
    programState().programFolder = programFolder;
}

RunningStation::RunningStation(const QString& programFolder)
    : StationService(programFolder), Wexbury1(service_) {
    station::install(&office_);
}

// The office loses the station before its window goes: events of the window's closing controls
// must not reach it.
RunningStation::~RunningStation() {
    station::withdraw(&office_);
}

}  // namespace app
