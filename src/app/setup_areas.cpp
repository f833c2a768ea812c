#include "app/wiring.h"
#include "setup/frm_concur.h"
#include "setup/frm_del_act.h"
#include "setup/frm_departments.h"
#include "setup/frm_employees.h"
#include "setup/frm_oper.h"
#include "setup/frm_passwords.h"

namespace app {

void registerSetupAreas() {
    offerArea<frmDepartments>(frmCode::Departments);
    offerArea<frmOper>(frmCode::Operations);
    offerArea<frmEmployees>(frmCode::Employees);
    offerArea<frmConcur>(frmCode::BreakCodes);
    offerArea<frmPasswords>(frmCode::ModifyPassword);
    offerArea<frmDelAct>(frmCode::DeleteActivityFiles);
}

}  // namespace app
