// The IIF customer import: their menu items and gate areas.
#include "app/wiring.h"
#include "station/wexbury1.h"

namespace app {

void wireImport(Wexbury1& /*station*/) {}

}  // namespace app
