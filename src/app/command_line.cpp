#include "app/command_line.h"

namespace cli {
namespace {

Command refused(const QString& why) {
    return {Action::Refused, {}, {}, why};
}

// "--new-plant FOLDER [--group GROUP]", in either order.
Command newPlant(const QStringList& arguments) {
    Command command{Action::NewPlant, {}, {}, {}};
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        QString* value = option == QLatin1String("--new-plant") ? &command.folder
                         : option == QLatin1String("--group")   ? &command.group
                                                                : nullptr;
        if (!value || !value->isEmpty())
            return refused(QStringLiteral("%1 is not understood here.").arg(option));
        if (arguments.value(i + 1).isEmpty())
            return refused(QStringLiteral("%1 needs a value.").arg(option));
        *value = arguments.at(i + 1);
    }
    return command;
}

}  // namespace

Command parse(const QStringList& arguments) {
    if (arguments.isEmpty()) return {};
    const QString& first = arguments.constFirst();
    if (arguments.contains(QStringLiteral("--new-plant"))) return newPlant(arguments);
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

}  // namespace cli
