#pragma once
// The printed short-form work order / pick slip: one page of the job the order entry window
// shows, with the job's and the stock item's Code 39 bar codes, the boxed job fields, the
// description, the production quantities and the skid tag. It prints the window's texts as they
// stand, saved or not, and reads nothing from the database.

#include <QDate>
#include <QString>

#include "orders/job_entry.h"

class Printer;

namespace workorder {

// The widest a product line may print at a size before the next smaller size is taken.
inline constexpr double kProductLineLimit = 551;

// Draws the page of the texts the window shows (the stock box's number for both the stock line
// and the pull line: its list names the same item) and ends it as one print job; false when the
// printer failed (the failure is in the printer's outcome). The job is ended in every case.
bool WorkOrderReport(Printer& printer, const JobEntry& shown, const QDate& today);

// The job fields, the description and notes boxes and the production quantities, on the page
// already begun; leaves draw width 9.
void PrintWorkOrderBody(Printer& printer, const JobEntry& shown);

// Prints `text` word-wrapped between `left` and `right` from `top`, 12 points a line, in the
// size the caller set. Line breaks print as ".". Lines stop at `bottom`: the last line that fits
// ends in "..." when text is left over.
void PrintWrapped(Printer& printer, int left, int right, int top, const QString& text, int bottom);

// The size of the skid tag's product line: 30 points, else 20, else 14, the first whose width
// is at most the limit. Leaves the font at that size.
double productLineSize(Printer& printer, const QString& product);

// A cost as "$#,###.##": grouped thousands, at most two decimals, no leading zero and the point
// always shown ("$1,234.", "$."). An empty text stays empty; a text that is no number prints as
// typed.
QString dollarFormat(const QString& cost);

}  // namespace workorder
