#pragma once
// What the command line asks of the program. Read before any window system is reached, so that
// --help, --version and a refused option answer without a display.

#include <QString>
#include <QStringList>

namespace cli {

enum class Action { Station, Help, Version, NewPlant, CheckStartUp, Refused };

struct Command {
    Action action = Action::Station;
    QString folder;  // --new-plant's folder
    QString group;   // --new-plant's --group
    QString error;   // why the command line was refused
};

// The arguments after the program's name.
Command parse(const QStringList& arguments);

QString usage();

// Why the station has no window system to show itself on, in the program's words (Qt's own ends
// the program with a note to reinstall it); empty when one may be reached. From the environment:
// QT_QPA_PLATFORM (a platform chosen is left to Qt), DISPLAY and WAYLAND_DISPLAY.
QString noDisplay(const QString& platform, const QString& display, const QString& wayland);
// The same where the display named could not be reached.
QString displayNotReached(const QString& display, const QString& wayland);

}  // namespace cli
