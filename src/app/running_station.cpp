/*
 * Records the program folder and wires every menu on construction; run() then starts the station
 * and runs the program's loop until its window closes.
 */
#include "app/running_station.h"

#include <QApplication>
#include <csignal>

#include "app/composition.h"
#include "common/end_request.h"
#include "common/message_box.h"
#include "common/program_state.h"

namespace app {

RunningStation::RunningStation(const QString& programFolder) {
    programState().programFolder = programFolder;
    wireAllMenus(window_);
}

int RunningStation::run() {
    std::signal(SIGXFSZ, SIG_IGN);
    // An outside end request closes the window, ending the loop below; withdrawAll goes with it so
    // a waiting box does not hold the close back.
    endrequest::onEndRequest([this] { window_.close(); }, &MessageBox::withdrawAll);
    window_.startUp();
    return endrequest::runProgramLoop(&QApplication::exec);
}

}  // namespace app
