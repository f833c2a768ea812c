// Writes the program's icon, drawn as the station's window draws it, into a PNG file for the desktop
// entry of the installed program: program_icon FILE SIDE.
#include <QGuiApplication>
#include <cstdio>

#include "station/window/station_art.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int side = arguments.value(2).toInt();
    if (arguments.size() != 3 || side <= 0) {
        std::fprintf(stderr, "usage: program_icon FILE SIDE\n");
        return 2;
    }
    return art::modeIcon(side).save(arguments[1], "PNG") ? 0 : 1;
}
