#pragma once
// The running station as the composition makes it: the service, the station window over it with
// the menus of every subsystem wired, and the one watcher of the program's windows, which pauses
// the station for them and answers what they tell it.

#include <QString>

#include "app/station_pauses.h"
#include "station/station.h"
#include "station/window/wexbury1.h"

namespace app {

// Made in the order they are declared and gone in reverse: the watcher stops answering the windows
// before the station's window goes (events of its closing controls reach nobody), the window
// before the service it shows.
class RunningStation {
public:
    explicit RunningStation(const QString& programFolder);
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
    StationPauses pauses_{service_, window_};
};

}  // namespace app
