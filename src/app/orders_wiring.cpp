// Order entry, work orders, job numbers, categories, job data: their menu items and gate areas.
#include "app/wiring.h"
#include "station/wexbury1.h"

namespace app {

void wireOrders(Wexbury1& /*station*/) {}

}  // namespace app
