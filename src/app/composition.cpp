#include "app/composition.h"

#include "app/wiring.h"

namespace app {

GateSession& gateSession() {
    static GateSession session;
    return session;
}

void wireAllMenus(Wexbury1& station) {
    gateSession() = {};  // a code accepted at an earlier station is not remembered
    registerSetupAreas();
    wireStationMenus(station);
    wireOrders(station);
    wireCustomers(station);
    wireLocationReports(station);
    wireActivityReports(station);
    wireArchive(station);
    wireImport(station);
}

}  // namespace app
