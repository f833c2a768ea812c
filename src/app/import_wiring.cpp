// The IIF customer import: their menu items and gate areas.
#include "app/wiring.h"
#include "import/frm_qb_cust_import.h"
#include "station/window/wexbury1.h"

namespace app {

void wireImport(Wexbury1& /*station*/) {
    offerArea<frmQBCustImport>(frmCode::QuickBooksImport);
}

}  // namespace app
