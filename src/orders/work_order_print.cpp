/*
 * Prints the shown job's work order dated today, then tells the user the printer's outcome.
 */
#include "orders/work_order_print.h"

#include "common/clock.h"
#include "common/printer.h"
#include "common/printer_ui.h"

namespace workorder {

void printWorkOrder(QWidget* parent, const JobEntry& shown) {
    WorkOrderReport(printer(), shown, Clock::now().date());
    printing::tellOutcome(parent);
}

}  // namespace workorder
