#include <QApplication>

#include "app/composition.h"
#include "station/wexbury1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane Job Tracking"));
    app::composeProgram();
    Wexbury1 station(QCoreApplication::applicationDirPath());
    station.startUp();
    return QApplication::exec();
}
