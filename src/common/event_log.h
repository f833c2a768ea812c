#pragma once
// What went wrong while nobody was at the station (a posting kept or set aside, a database that
// could not be opened at start-up) is written, with the time and the station's name, to
// JobTracking.log in the station's own folder, so that the office can find it later.

#include <QString>

namespace eventlog {

inline constexpr const char* kFileName = "JobTracking.log";

// The log of this station: in its own folder (LocalDataPath) when that is usable, else in the
// Data folder beside the program.
QString filePath();

// Appends one line "yyyy-MM-dd hh:mm:ss <station> <event>", whole or not at all. A log that
// cannot be written is no reason to stop the station: false tells it to whoever can say more.
bool record(const QString& event);

}  // namespace eventlog
