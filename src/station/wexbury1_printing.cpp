/*
 * Hooks up the printing menus after installing font substitutes and the system default printer.
 */
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/ui_services.h"
#include "setup/frm_badge.h"
#include "setup/frm_op_sheet.h"
#include "station/wexbury1.h"

void Wexbury1::wirePrintingMenus() {
    fonts::installSubstitutes();
    printing::useSystemDefaultPrinter();
    onMenu(mnuPrint, [this] {
        // Both timers are stopped while the printer dialog is open; SetTimer follows.
        Timer2->setEnabled(false);
        Timer1->setEnabled(false);
        PrinterDialog::choose(this);
        SetTimer();
    });
    onMenu(mnuPrintOper, [] { ui::showWindow<frmOpSheet>(); });
    onMenu(mnuEmployee, [] { ui::showWindow<frmBadge>(); });
}
