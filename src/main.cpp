#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdlib>

#include "app/command_line.h"
#include "app/new_plant.h"
#include "app/program_folder.h"
#include "app/running_station.h"
#include "app/start_up_check.h"
#include "common/program_state.h"
#include "common/program_version.h"

namespace {

QString programFolder() {
    return app::programFolder(QCoreApplication::applicationDirPath(), QDir::homePath());
}

// "jobtracking --new-plant FOLDER [--group GROUP]" creates a new, empty plant and ends, without
// a window.
int createNewPlant(int argc, char* argv[], const cli::Command& command) {
    QCoreApplication app(argc, argv);
    programState().programFolder = programFolder();
    const newplant::Outcome outcome = newplant::create(command.folder, command.group);
    QTextStream out(outcome.ok ? stdout : stderr);
    out << outcome.message << Qt::endl;
    return outcome.ok ? 0 : 1;
}

// The station's start-up off-screen: exit 0 when it found the plant whole, else 1 with what the
// user's run would have shown.
int checkStartUp(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Its answer is the station's messages: the off-screen window system's notes are not.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) QTextStream(stderr) << text << '\n';
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Job Tracking"));
    const QStringList messages = app::startUpMessages(programFolder());
    if (messages.isEmpty()) {
        QTextStream(stdout) << "The station started on " << programState().DataPath
                            << " without a message." << Qt::endl;
        return 0;
    }
    QTextStream err(stderr);
    for (QString message : messages) err << message.replace(QStringLiteral("\r\n"), "\n") << '\n';
    return 1;
}

QString environment(const char* name) {
    return qEnvironmentVariable(name);
}

QtMessageHandler qtHandler = nullptr;

// Qt ends a program whose window system it cannot reach with a note of its own (reinstall the
// application): the station says what is the matter instead. Qt's notes before it (which display
// it tried) still go out. Installed only while the window system is being reached.
void sayWhyNoWindow(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) return qtHandler(type, context, text);
    QTextStream(stderr) << "jobtracking: "
                        << cli::displayNotReached(environment("DISPLAY"),
                                                  environment("WAYLAND_DISPLAY"))
                        << Qt::endl;
    std::_Exit(1);
}

int runStation(int argc, char* argv[]) {
    const QString missing = cli::noDisplay(environment("QT_QPA_PLATFORM"), environment("DISPLAY"),
                                           environment("WAYLAND_DISPLAY"));
    if (!missing.isEmpty()) {
        QTextStream(stderr) << "jobtracking: " << missing << Qt::endl;
        return 1;
    }
    qtHandler = qInstallMessageHandler(sayWhyNoWindow);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationName(QStringLiteral("Quorvane Job Tracking"));
    app::RunningStation station(programFolder());
    return station.run();
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const cli::Command command = cli::parse(arguments);
    switch (command.action) {
        case cli::Action::Help:
            QTextStream(stdout) << cli::usage();
            return 0;
        case cli::Action::Version:
            QTextStream(stdout) << "jobtracking " << program::version() << '\n';
            return 0;
        case cli::Action::Refused:
            QTextStream(stderr) << "jobtracking: " << command.error << "\n\n" << cli::usage();
            return 2;
        case cli::Action::NewPlant:
            return createNewPlant(argc, argv, command);
        case cli::Action::CheckStartUp:
            return checkStartUp(argc, argv);
        case cli::Action::Station:
            break;
    }
    return runStation(argc, argv);
}
