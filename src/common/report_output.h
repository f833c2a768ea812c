#pragma once
// What the reports share on paper: fitting a text into its column, and ending
// a page. A printer gets each page as a print job of its own, as the plant's reports always
// sent them; into PDF files one run of a report is one file, a page of it per page.

#include <QString>

class Printer;

namespace reportout {

// Cuts `step` characters at a time from the right until the printed width, rounded to a whole
// point, is below `limit`.
QString fitBelow(Printer& printer, QString text, double limit, int step);
// Trims the text, then cuts one character at a time until its rounded width is at most `limit`.
QString fitWithin(Printer& printer, QString text, double limit);
// Cuts one character at a time from the right until the rounded width is at most `width`.
QString cutToWidth(Printer& printer, QString text, double width);

// A text printed in a column that starts at `x` and ends where the next one starts at `next`:
// cut one character at a time until it is narrower than the column, never drawn over the next.
void printInColumn(Printer& printer, double x, double y, const QString& text, double next);
// Sets the printer's face to the largest size, down to 6 points, in which the text is narrower
// than `limit`; the text as it fits then, cut only when even 6 points cannot hold it.
QString shrinkBelow(Printer& printer, const QString& text, double limit);
// A figure, which a cut would falsify: printed whole in the current face, else in a smaller one,
// as shrinkBelow() gives it. Leaves the face as it was.
void printShrunkInColumn(Printer& printer, double x, double y, const QString& text, double next);

bool printsToFiles(Printer& printer);
// Ends a page; `last` ends the run's print job in any case.
void endPage(Printer& printer, bool last);

}  // namespace reportout
