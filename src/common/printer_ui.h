#pragma once
// The printer's window side: the computer's printers through Qt's print support, the
// printer-selection dialog, printing a window's image, and telling the user how a print went.

#include <QString>
#include <memory>

#include "common/paged_report.h"

class QWidget;

namespace printing {

// Lets the printer find the computer's default printer; without one, pages go to PDF files.
void useSystemDefaultPrinter();

// A window's image on one page, scaled down to the printable area when it is larger, as a
// report of one page (for a window that prints it in steps, its progress shown).
PagedReport windowImageReport(QWidget* window);
// The same printed at once.
void printWindowImage(QWidget* window);

// After a print: says what failed, or in which folder the PDF files were saved; a print the user
// cancelled says after how many pages (`cancelledAfterPages`, -1 for a print that ended).
void tellOutcome(QWidget* parent, int cancelledAfterPages = -1);

}  // namespace printing

class PrintTarget;

// The printer-selection dialog. Tests answer it instead of showing it.
class PrinterDialog {
public:
    // The station's default printer: the printer chosen becomes the program's printer for the
    // rest of the run. False when the user cancelled: nothing changes.
    static bool choose(QWidget* parent);
    // A print's own dialog: the printer chosen for that print alone (`Printer::ForOnePrint`);
    // nullptr when the user cancelled.
    static std::shared_ptr<PrintTarget> chooseForOnePrint(QWidget* parent);

    // Tests: the next dialog is answered "PDF files in `folder`", or cancelled; with test mode
    // on, a dialog without an answer is cancelled.
    static void setNextAnswerPdfFolder(const QString& folder);
    static void setNextAnswerCancel();
    static void setTestMode(bool on);
    static int shownCount();
};
