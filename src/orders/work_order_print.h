#pragma once
// Printing the work order from a window: the page, then what the user is told (a failure, or
// the folder of the PDF file when no printer is installed).

#include "orders/work_order_report.h"

class QWidget;

namespace workorder {

void printWorkOrder(QWidget* parent, const JobEntry& shown);

}  // namespace workorder
