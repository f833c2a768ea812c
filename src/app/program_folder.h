#pragma once
// The program folder holds the Data folder of the station's settings. Built and run from a folder
// of its own, that is the executable's folder; installed in /usr, where a station cannot write,
// it is a folder in the user's home.

#include <QString>

namespace app {

// `executableFolder` itself, or for an installed program `home`/.local/share/quorvane-job-tracking
// (made when missing).
QString programFolder(const QString& executableFolder, const QString& home);

}  // namespace app
