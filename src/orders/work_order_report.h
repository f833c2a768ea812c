#pragma once
// The printed short-form work order / pick slip: one page of the job the order entry window
// shows, with the job's and the stock item's Code 39 bar codes, the boxed job fields, the
// description, the production quantities and the skid tag. It prints the window's texts as they
// stand, saved or not, and reads nothing from the database.

#include <QDate>
#include <QString>

class Printer;

namespace workorder {

// The texts of the order entry window the page prints, one member per control.
struct WorkOrderFields {
    QString txtJobNo;     // job number
    QString txtQuote;     // quote number
    QString asDate[5];    // dates as shown: 0 start, 1 press, 2 due, 3 proof, 4 bind
    QString txtAcctName;  // account name
    QString txtTime;      // due time
    QString txtPhone;
    QString txtStockID;   // stock number (the hidden box kept equal to the stock combo)
    QString cboStockID;   // the stock combo's own text
    QString txtStock;     // stock description
    QString txtProdCode;  // product category description
    QString txtCost;      // estimated cost as typed
    QString txtCSR;       // CSR name
    QString txtJobDesc;   // description, lines ended by CR LF
    QString txtQty;       // order quantity as typed
};

// The widest a product line may print at a size before the next smaller size is taken.
inline constexpr double kProductLineLimit = 551;

// Draws the page and ends it as one print job; false when the printer failed (the failure is in
// the printer's outcome). The job is ended in every case.
bool WorkOrderReport(Printer& printer, const WorkOrderFields& fields, const QDate& today);

// The job fields, the description and notes boxes and the production quantities, on the page
// already begun; leaves draw width 9.
void PrintWorkOrderBody(Printer& printer, const WorkOrderFields& fields);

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
