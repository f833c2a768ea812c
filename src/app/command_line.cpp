/*
 * Turns the program's arguments into a Command and words the messages shown when there is no
 * display or it cannot be reached. parse sends any argument list holding --new-plant to newPlant,
 * which reads option and value pairs; otherwise only a single option is accepted. A refusal
 * carries its reason in the error field.
 */
#include "app/command_line.h"

namespace cli {
namespace {

Command refused(const QString& why) {
    return {Action::Refused, {}, {}, why};
}

// "--new-plant FOLDER [--group GROUP]", in either order.
Command newPlant(const QStringList& arguments) {
    Command command{Action::NewPlant, {}, {}, {}};
    // Steps by two, since each option is followed by its value: "--group staff --new-plant
    // /srv/plant" sets the group first, then the folder.
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        QString* value = option == QLatin1String("--new-plant") ? &command.folder
                         : option == QLatin1String("--group")   ? &command.group
                                                                : nullptr;
        // An unknown option is refused, and so is one given twice, because its field is already
        // filled.
        if (!value || !value->isEmpty())
            return refused(QStringLiteral("%1 is not understood here.").arg(option));
        // value() gives an empty string past the end, so an option with nothing after it is
        // refused as needing a value.
        const QString given = arguments.value(i + 1);
        if (given.isEmpty()) return refused(QStringLiteral("%1 needs a value.").arg(option));
        // A value forgotten: the next option is no folder or group (a folder of that name is
        // given as ./--name).
        if (given.startsWith(QLatin1String("--")))
            return refused(QStringLiteral("%1 needs a value before %2.").arg(option, given));
        *value = given;
    }
    return command;
}

}  // namespace

Command parse(const QStringList& arguments) {
    // No arguments gives the default Command, whose action starts the station.
    if (arguments.isEmpty()) return {};
    const QString& first = arguments.constFirst();
    // --new-plant anywhere is checked before the one-option rule, so --help beside it is refused
    // by newPlant as not understood.
    if (arguments.contains(QStringLiteral("--new-plant"))) return newPlant(arguments);
    // Every other option stands alone; the refusal names the second argument, not the first.
    if (arguments.size() > 1)
        return refused(QStringLiteral("%1 is not understood here.").arg(arguments.at(1)));
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return {Action::Help, {}, {}, {}};
    if (first == QLatin1String("--version")) return {Action::Version, {}, {}, {}};
    if (first == QLatin1String("--check-start-up")) return {Action::CheckStartUp, {}, {}, {}};
    return refused(QStringLiteral("unknown option %1").arg(first));
}

QString usage() {
    return QStringLiteral(
        "Usage: jobtracking [OPTION]\n"
        "Quorvane Job Tracking: the plant's bar-code station and office windows.\n"
        "Without an option it starts the station in a window.\n"
        "\n"
        "  --new-plant FOLDER [--group GROUP]\n"
        "                    make a new plant database in FOLDER (made when missing); with\n"
        "                    --group, the folder and the database are given to GROUP, the\n"
        "                    stations' users, so that each of their stations can write them\n"
        "  --check-start-up  start as the station starts, without a window, and say whether it\n"
        "                    found its plant whole (exit 0) or what it would show (exit 1)\n"
        "  --version         print the version and exit\n"
        "  --help            print this help and exit\n");
}

namespace {

// Appended to both display messages so that each ends with the same advice.
const QString kWhatToDo = QStringLiteral(
    " Start it from the station's desktop (or an ssh -X session); jobtracking --check-start-up "
    "checks a station's start without a display.");

}  // namespace

QString noDisplay(const QString& platform, const QString& display, const QString& wayland) {
    // If any one of the three is set, Qt is left to try, and the empty result says a display may
    // be reached.
    if (!platform.isEmpty() || !display.isEmpty() || !wayland.isEmpty()) return {};
    return QStringLiteral("no display to show the station on: neither DISPLAY nor "
                          "WAYLAND_DISPLAY is set.") +
           kWhatToDo;
}

QString displayNotReached(const QString& display, const QString& wayland) {
    // DISPLAY is named when both are set; with neither set, the message speaks of the window
    // system instead.
    const QString named = !display.isEmpty() ? display : wayland;
    return (named.isEmpty() ? QStringLiteral("the station's window system could not be started.")
                            : QStringLiteral("the display %1 could not be reached, so the station "
                                             "has no window to show.")
                                  .arg(named)) +
           kWhatToDo;
}

}  // namespace cli
