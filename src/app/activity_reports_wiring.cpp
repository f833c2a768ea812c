// Activity, listing, daily and time-card reports: their menu items and gate areas.
#include "app/wiring.h"
#include "reports/activity/frm_activity.h"
#include "reports/activity/frm_daily.h"
#include "reports/activity/frm_listings.h"
#include "reports/activity/frm_time_clock.h"
#include "station/window/wexbury1.h"

namespace app {

void wireActivityReports(Wexbury1& station) {
    station.onMenu(station.mnuJobA, [] { ui::showWindow<frmActivity>(); });
    station.onMenu(station.mnuListJobs, [] { ui::showWindow<frmListings>(); });
    station.onMenu(station.mnuTimeCard, [] { ui::showWindow<frmTimeClock>(); });
    station.onMenu(station.mnuDaily, [] { ui::showWindow<frmDaily>(); });
}

}  // namespace app
