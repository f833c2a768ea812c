#include <QApplication>
#include <QDir>
#include <QTextStream>

#include "app/composition.h"
#include "app/new_plant.h"
#include "app/program_folder.h"
#include "common/program_state.h"
#include "station/window/wexbury1.h"

namespace {

QString programFolder() {
    return app::programFolder(QCoreApplication::applicationDirPath(), QDir::homePath());
}

// "jobtracking --new-plant FOLDER" creates a new, empty plant and ends, without a window.
int createNewPlant(int argc, char* argv[], const QString& folder) {
    QCoreApplication app(argc, argv);
    programState().programFolder = programFolder();
    const newplant::Outcome outcome = newplant::create(folder);
    QTextStream out(outcome.ok ? stdout : stderr);
    out << outcome.message << Qt::endl;
    return outcome.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto folder = newplant::folderAsked(arguments))
        return createNewPlant(argc, argv, *folder);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Job Tracking"));
    app::composeProgram();
    Wexbury1 station(programFolder());
    station.startUp();
    return QApplication::exec();
}
