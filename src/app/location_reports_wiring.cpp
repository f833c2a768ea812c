// Location, past-due and CSR morning reports: their menu items and gate areas.
#include "app/wiring.h"
#include "station/wexbury1.h"

namespace app {

void wireLocationReports(Wexbury1& /*station*/) {}

}  // namespace app
