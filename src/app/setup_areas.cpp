/*
 * Tells the maintenance gate which window to open for each shop set-up area, keeping any opener
 * already set.
 */
#include "app/wiring.h"
#include "setup/gate/frm_passwords.h"
#include "setup/master/frm_concur.h"
#include "setup/master/frm_del_act.h"
#include "setup/master/frm_departments.h"
#include "setup/master/frm_employees.h"
#include "setup/master/frm_oper.h"

namespace app {

void registerSetupAreas() {
    offerArea<frmDepartments>(frmCode::Departments);
    offerArea<frmOper>(frmCode::Operations);
    offerArea<frmEmployees>(frmCode::Employees);
    offerArea<frmConcur>(frmCode::BreakCodes);
    // The code window is shown over the window the gate passes, which offerArea's opener ignores,
    // so this area gets its own opener.
    if (!frmCode::hasAreaOpener(frmCode::ModifyPassword))
        frmCode::setAreaOpener(frmCode::ModifyPassword,
                               [](const QWidget* over) { ui::showWindow<frmPasswords>(over); });
    offerArea<frmDelAct>(frmCode::DeleteActivityFiles);
}

}  // namespace app
