/*
 * Works out a report's page count and ends each page, as its own print job or, into PDF files, as
 * another sheet.
 */
#include "reports/activity/report_pages.h"

#include "common/printer.h"

namespace activity {

int pageCount(int rows, int perPage) {
    // Rounds up: 25 rows at 10 a page give (25 + 9) / 10 = 3 pages; 0 rows give 9 / 10 = 0.
    return (rows + perPage - 1) / perPage;
}

void endReportPage(Printer& printer, bool lastPage) {
    const bool toFiles = dynamic_cast<PdfFolderTarget*>(printer.target().get()) != nullptr;
    if (lastPage || !toFiles)
        printer.EndDoc();
    else
        printer.NewPage();
}

}  // namespace activity
