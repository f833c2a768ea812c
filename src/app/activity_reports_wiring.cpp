// Activity, listing, daily and time-card reports: their menu items and gate areas.
#include "app/wiring.h"
#include "station/wexbury1.h"

namespace app {

void wireActivityReports(Wexbury1& /*station*/) {}

}  // namespace app
