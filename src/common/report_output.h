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

bool printsToFiles(Printer& printer);
// Ends a page; `last` ends the run's print job in any case.
void endPage(Printer& printer, bool last);

}  // namespace reportout
