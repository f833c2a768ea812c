// Places the demo plant's badge background pictures into a data folder (the station's
// LocalDataPath): badge_pictures FOLDER. Pictures already there are kept.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "common/file_names.h"
#include "setup/sheets/badge_backgrounds.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString folder = arguments.size() == 2 ? files::fromCommandLine(arguments[1]) : QString();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        std::fprintf(stderr, "usage: badge_pictures FOLDER (an existing folder)\n");
        return 2;
    }
    const QStringList written = badges::writeMissingBackgrounds(folder);
    for (const QString& name : written) std::printf("badge background %s\n", qPrintable(name));
    return 0;
}
