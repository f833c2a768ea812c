#pragma once
// The printer's window side: the computer's printers through Qt's print support, the
// printer-selection dialog, printing a window's image, and telling the user how a print went.

#include <QString>

class QWidget;

namespace printing {

// Lets the printer find the computer's default printer; without one, pages go to PDF files.
void useSystemDefaultPrinter();

// Prints a window's image on one page, scaled down to the printable area when it is larger,
// and ends the print job.
void printWindowImage(QWidget* window);

// After a print: says what failed, or in which folder the PDF files were saved.
void tellOutcome(QWidget* parent);

}  // namespace printing

// The printer-selection dialog: the printer chosen becomes the program's printer for the rest
// of the run. Tests answer it instead of showing it.
class PrinterDialog {
public:
    // False when the user cancelled: nothing changes.
    static bool choose(QWidget* parent);

    // Tests: the next dialog is answered "PDF files in `folder`", or cancelled; with test mode
    // on, a dialog without an answer is cancelled.
    static void setNextAnswerPdfFolder(const QString& folder);
    static void setNextAnswerCancel();
    static void setTestMode(bool on);
    static int shownCount();
};
