/*
 * Builds the help window on installing the 3 of 9 bar code font. It holds one heading and one
 * instruction text per platform version, stacked in the window's layout in the order they are
 * added. The last three versions share the same text, kLaterVersions.
 */
#include "station/frm_bar_code.h"

namespace {

// One Latin-1 text shared by three sections; each converts it with fromLatin1 when its label is
// made.
const char* const kLaterVersions =
    "Select the applications folder and right click on the 3of9.ttf font followed by clicking "
    "'Install'. Depending on application, you may need to access the 'Data' folder first.";

}  // namespace

// Opening this help leaves the station running.
frmBarCode::frmBarCode() : HelpWindow("frmBarCode", "Install 3 of 9 Barcode Font", 5535, 6750) {
    resumesOnClose_ = false;
    Label1 = addHeading("Label1", "Windows Vista");
    Label2 = addBody("Label2",
                     QStringLiteral("From the Start menu open Control Panel, then Appearance and "
                                    "Personalization, then Fonts. Choose File > Install New Font "
                                    "(press ALT when the File menu is not visible). Go to the "
                                    "program's folder, or to its Data folder where there is one, "
                                    "select '3of9.ttf' and press OK."));
    Label3 = addHeading("Label3", "Windows XP");
    Label4 = addBody("Label4",
                     QStringLiteral("Click Start > Control Panel. Open Fonts directly, or through "
                                    "the Appearance and Themes category. Choose File > Install "
                                    "New Font, go to the program's folder, select '3of9.ttf' and "
                                    "click OK."));
    // The headings are not added in name order (Label9 comes before Label5), so a label's name
    // does not tell its place on screen.
    Label9 = addHeading("Label9", "Windows 7");
    Label10 = addBody("Label10", QString::fromLatin1(kLaterVersions));
    Label5 = addHeading("Label5", "Windows 8");
    Label6 = addBody("Label6", QString::fromLatin1(kLaterVersions));
    Label7 = addHeading("Label7", "Windows 10");
    Label8 = addBody("Label8", QString::fromLatin1(kLaterVersions));
    // The stretch takes the spare height below the last section, keeping the sections packed at
    // the top.
    sections_->addStretch();
}
