/*
 * Gives each of the six gate maintenance areas an opener that shows its window through
 * ui::showWindow, unless the area already has one.
 */
#include "setup/maintenance_areas.h"

#include "common/ui_services.h"
#include "setup/frm_code.h"
#include "setup/frm_concur.h"
#include "setup/frm_del_act.h"
#include "setup/frm_departments.h"
#include "setup/frm_employees.h"
#include "setup/frm_oper.h"
#include "setup/frm_passwords.h"

namespace {

// An opener set before (a test's stand-in) is kept.
template <class W>
void offer(frmCode::Area area) {
    if (!frmCode::hasAreaOpener(area)) frmCode::setAreaOpener(area, [] { ui::showWindow<W>(); });
}

}  // namespace

// A second call changes nothing, since by then every one of these areas has an opener.
void registerMaintenanceAreas() {
    offer<frmDepartments>(frmCode::Departments);
    offer<frmOper>(frmCode::Operations);
    offer<frmEmployees>(frmCode::Employees);
    offer<frmConcur>(frmCode::BreakCodes);
    offer<frmPasswords>(frmCode::ModifyPassword);
    offer<frmDelAct>(frmCode::DeleteActivityFiles);
}
