/*
 * Picks where the station's Data folder lives, making one under the user's home for an installed
 * program.
 */
#include "app/program_folder.h"

#include <QDir>

namespace app {

QString programFolder(const QString& executableFolder, const QString& home) {
    const QString installed = QDir::cleanPath(executableFolder);
    // The check uses the cleaned path, but the folder returned is the one given.
    if (!installed.startsWith(QStringLiteral("/usr/"))) return executableFolder;
    const QString own = QDir(home).filePath(QStringLiteral(".local/share/quorvane-job-tracking"));
    QDir().mkpath(QDir(own).filePath(QStringLiteral("Data")));
    return own;
}

}  // namespace app
