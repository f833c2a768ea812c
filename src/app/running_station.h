#pragma once
// The running station as the composition makes it: the service first, what the office windows
// reach of it installed for them, then the station window built over the service.

#include <QString>

#include "station/office_control.h"
#include "station/station.h"
#include "station/window/wexbury1.h"

namespace app {

// What the station is before its window: the service and the office's way to it.
class StationService {
protected:
    explicit StationService(const QString& programFolder);
    station::Station service_;
    station::OfficeControl office_{service_};
};

// The station window over a service of its own; the office reaches that service while it runs.
class RunningStation : private StationService, public Wexbury1 {
public:
    explicit RunningStation(const QString& programFolder);
    ~RunningStation() override;
};

}  // namespace app
