#pragma once
// Page handling the activity reports share.

#include <QString>

class Printer;

namespace activity {

// The pages a report of `rows` rows takes at `perPage` a page (none without rows).
int pageCount(int rows, int perPage);

// Ends a page of a report. A printer gets every page as a print job of its own; into PDF files
// one run of a report is one file, so there a further page only starts a new sheet.
void endReportPage(Printer& printer, bool lastPage);

}  // namespace activity
