#pragma once
// The running station as the composition makes it: the service, the station window over it with
// the menus of every subsystem wired, and what the office windows reach of the two.

#include <QString>

#include "app/station_pauses.h"
#include "station/office_control.h"
#include "station/station.h"
#include "station/window/wexbury1.h"

namespace app {

// Made in the order they are declared and gone in reverse: the pauses and the office lose the
// station before the window goes, the window before the service it shows.
class RunningStation {
public:
    explicit RunningStation(const QString& programFolder);
    ~RunningStation();
    RunningStation(const RunningStation&) = delete;
    RunningStation& operator=(const RunningStation&) = delete;

    Wexbury1& window() { return window_; }
    station::Station& service() { return service_; }

    // The program's run: the station started, then the program's loop until its window closes.
    // A request to end from outside closes it as its close box does, whatever box waits; a write
    // past the file-size limit fails as any failed write, told and kept, rather than ending the
    // program with the scan in hand (SIGXFSZ ignored). Returns the loop's exit code.
    int run();

private:
    station::Station service_;
    Wexbury1 window_{service_};
    station::OfficeControl office_{service_, window_};
    StationPauses pauses_{window_};
};

}  // namespace app
