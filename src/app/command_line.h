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

}  // namespace cli
