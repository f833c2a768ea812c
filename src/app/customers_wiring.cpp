// Customers and CSRs: their menu items and gate areas.
#include "app/wiring.h"
#include "customers/frm_csr.h"
#include "customers/frm_customer.h"
#include "station/window/wexbury1.h"

namespace app {

void wireCustomers(Wexbury1& /*station*/) {
    offerArea<frmCustomer>(frmCode::Customers);
    offerArea<frmCSR>(frmCode::CustomerServiceReps);
}

}  // namespace app
