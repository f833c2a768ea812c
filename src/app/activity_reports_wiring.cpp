// Activity, listing, daily and time-card reports: their menu items and gate areas.
#include "app/wiring.h"
#include "reports/activity/frm_activity.h"
#include "reports/activity/frm_daily.h"
#include "reports/activity/frm_listings.h"
#include "reports/activity/frm_time_clock.h"
#include "station/window/wexbury1.h"

namespace {

// The break codes the station holds when the time card counts; none once the station is gone.
station::BreakCodesSource breakCodesOf(Wexbury1& station) {
    return [station = QPointer<Wexbury1>(&station)] {
        if (!station) return station::BreakCodes{};
        const pickers::BreakCodes codes = station->service().breakCodes();
        return station::BreakCodes{codes.lunch, codes.breakCode};
    };
}

}  // namespace

namespace app {

void wireActivityReports(Wexbury1& station) {
    station.onMenu(station.mnuJobA, [] { ui::showWindow<frmActivity>(); });
    station.onMenu(station.mnuListJobs, [] { ui::showWindow<frmListings>(); });
    station.onMenu(station.mnuTimeCard,
                   [&station] { ui::showWindow<frmTimeClock>(breakCodesOf(station)); });
    station.onMenu(station.mnuDaily, [] { ui::showWindow<frmDaily>(); });
}

}  // namespace app
