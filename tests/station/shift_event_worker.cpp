// A station that confirms a lunch and then waits to be ended from outside, for the test of a
// station ended right after a confirmation. Argument: the plant's program folder. It says
// "confirmed" once the lunch is, then runs until a signal ends it.

#include <QCoreApplication>
#include <QTextStream>

#include "common/clock.h"
#include "common/end_request.h"
#include "common/program_state.h"
#include "station/start_up.h"
#include "station/station.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) return 2;
    Clock::setFixed({{2026, 12, 14}, {9, 30, 15}});
    programState().programFolder = app.arguments()[1];
    station::Station station;
    station::startUp(station);
    endrequest::onEndRequest([&station] {
        station.end();
        QCoreApplication::quit();
    });
    station.shiftButtonPressed(QStringLiteral("Lunch"));
    station.shiftEntered(QStringLiteral("Lunch"), QStringLiteral("04"));
    QTextStream(stdout) << "confirmed" << Qt::endl;
    return endrequest::runProgramLoop(&QCoreApplication::exec);
}
