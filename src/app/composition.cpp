#include "app/composition.h"

#include "app/wiring.h"
#include "station/window/wexbury1.h"

namespace app {

void composeProgram() {
    installStationControl();
    Wexbury1::setMenuWiring([](Wexbury1& station) {
        registerSetupAreas();
        wireStationMenus(station);
        wireOrders(station);
        wireCustomers(station);
        wireLocationReports(station);
        wireActivityReports(station);
        wireArchive(station);
        wireImport(station);
    });
}

}  // namespace app
