// Order entry, work orders, job numbers, categories, job data: their menu items and gate areas.
#include "app/wiring.h"
#include "orders/frm_categories.h"
#include "orders/frm_job_num.h"
#include "orders/oe_input.h"
#include "orders/station_link.h"
#include "station/wexbury1.h"

namespace app {
namespace {

// The running station at the moment of the call: windows outlive no station, but tests start
// several in one run.
void withStation(void (*step)(Wexbury1&)) {
    if (Wexbury1* station = Wexbury1::instance()) step(*station);
}

}  // namespace

void wireOrders(Wexbury1& /*station*/) {
    orders::setStationLink({
        [] { withStation([](Wexbury1& s) { s.SetNoTimer(); }); },
        [] { withStation([](Wexbury1& s) { s.SetTimer(); }); },
        [] { withStation([](Wexbury1& s) { s.Timer1->setEnabled(true); }); },
        [] { withStation([](Wexbury1& s) { s.txtEmpC->setFocus(); }); },
        [] { withStation([](Wexbury1& s) { s.RefreshJobs(); }); },
    });
    offerArea<frmCategories>(frmCode::ProductCodes);
    offerArea<frmJobNum>(frmCode::JobNumberStart);
    offerArea<OEInput>(frmCode::WorkOrders);
}

}  // namespace app
