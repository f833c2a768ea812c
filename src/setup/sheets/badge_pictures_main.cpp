// Places the demo plant's badge background pictures into a data folder (the station's
// LocalDataPath): badge_pictures FOLDER. Pictures already there are kept.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "setup/sheets/badge_backgrounds.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2 || !QDir(arguments[1]).exists()) {
        std::fprintf(stderr, "usage: badge_pictures FOLDER (an existing folder)\n");
        return 2;
    }
    const QStringList written = badges::writeMissingBackgrounds(arguments[1]);
    for (const QString& name : written) std::printf("badge background %s\n", qPrintable(name));
    return 0;
}
