/*
 * Builds the help window explaining that no bar code font is needed, as three heading-and-body
 * sections added one after another to the HelpWindow layout, then a stretch. The size, title and
 * placement over `over` come from the HelpWindow constructor.
 */
#include "station/help/frm_bar_code.h"

// The program draws its Code 39 bar codes itself, so there is no font to install: this help says
// so and how to check that printed codes scan.
frmBarCode::frmBarCode(const QWidget* over)
    : HelpWindow("frmBarCode", "Install 3 of 9 Barcode Font", 5535, 6750, over) {
    Label1 = addHeading("Label1", "No font to install");
    Label2 = addBody("Label2",
                     QStringLiteral("This program draws its bar codes (3 of 9, also called Code "
                                    "39) itself. Badges, department/operation sheets and work "
                                    "orders print their bar codes on any printer, and into PDF "
                                    "files, without a bar code font."));
    Label3 = addHeading("Label3", "Printing a test sheet");
    Label4 = addBody("Label4",
                     QStringLiteral("Choose Individual mode (File > Job Tracking), then Reports > "
                                    "Department/Operation Sheets or Reports > Employee Badges, and "
                                    "print one page. Scan a code from it into the station: the "
                                    "scanner must type the code and Enter, and the station must "
                                    "show the operation or the employee."));
    Label5 = addHeading("Label5", "If a printed code does not scan");
    Label6 = addBody("Label6",
                     QStringLiteral("Print at 100 % (no \"fit to page\"), on a printer of at "
                                    "least 300 dpi, and check that the scanner is set to read "
                                    "Code 39 and to send Enter after each code (see How to Use "
                                    "Scanner)."));
    // Sections are added one by one instead of through addSections, so the closing stretch that
    // addSections would give must be added here.
    sections_->addStretch();
}
