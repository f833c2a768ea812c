#pragma once
// What each subsystem's wiring file offers the composition. Each subsystem connects its own
// windows in its own file of this folder.

#include "common/ui_services.h"
#include "setup/gate/frm_code.h"

class Wexbury1;

namespace app {

// The station's own menus: the gate, printing set-up and sheets (it opens its help and about).
void wireStationMenus(Wexbury1& station);
// Gate areas of the shop set-up: departments, operations, employees, break codes, code, files.
void registerSetupAreas();
// Order entry, work orders, job numbers, categories, the job data browser.
void wireOrders(Wexbury1& station);
// Customers and customer service representatives.
void wireCustomers(Wexbury1& station);
// Location, past-due and CSR morning reports.
void wireLocationReports(Wexbury1& station);
// Activity, listing, daily and time-card reports.
void wireActivityReports(Wexbury1& station);
// Temporary and permanent archive.
void wireArchive(Wexbury1& station);
// The IIF customer import.
void wireImport(Wexbury1& station);

// Lets the gate open window W for `area`; an opener set before (a test's stand-in) is kept.
template <class W>
void offerArea(frmCode::Area area) {
    if (!frmCode::hasAreaOpener(area))
        frmCode::setAreaOpener(area, [](const QWidget*) { ui::showWindow<W>(); });
}

}  // namespace app
