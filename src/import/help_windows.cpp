/*
 * Builds the two fixed-size help windows, laying every control out by rectangles given in twips.
 * One window shows the export steps and a warning, and can print itself. The other is an about
 * box. The instruction and warning texts come from static methods, so they can be read without
 * building a window. The constructors only place the controls and fill them in. Printing asks for
 * a printer for this one print and then prints an image of the window itself, so the printout is
 * what the labels show.
 */
#include "import/help_windows.h"

#include <QApplication>
#include <QFrame>
#include <QStyle>

#include "common/controls.h"
#include "common/database.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_version.h"
#include "common/ui_services.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"

using parts::make;
using parts::twips;

QString frmExport::instructionText() {
    return QStringLiteral(
        "To create a QuickBooks Export File, you must first be in QuickBooks. "
        "Click on the header called File and look for Utilities or Export. "
        "After you click on the word Export, you will be asked which item "
        "you wish to export. Click on the item called Customers. Next you "
        "will be asked to name the export file.  This is best when you "
        "identify it as the word Customer. Be sure it is placed into the "
        "QuickBooks folder, or that folder identified in the path. Remember that you must "
        "specify the correct "
        "location for this file when you Import this data to the Halvenor Database. "
        "The Location is specified in this application under the menu item "
        "called File and then Path.\r\n\r\n");
}

QString frmExport::warningText() {
    return QStringLiteral(
        "WARNING: Importing will replace any existing customers with the "
        "imported name, etc. Customers that are not part of the Quick Books "
        "File will not be changed.");
}

// Sizes in twips are turned into pixels by parts::twipsSize and twips. The window can't be
// resized, so every label rectangle below must fit inside 4680 by 4530.
frmExport::frmExport(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmExport", "Exporting Customers from QuickBooks", Qt::Dialog);
    setFixedSize(parts::twipsSize(4680, 4530));
    setFont(msSansSerif(8.25));
    lblAcct3 = parts::label(this, "lblAcct(3)", "Instructions", twips(0, 0, 4680, 375));
    lblAcct3->setFont(msSansSerif(13.5, true));
    lblAcct3->setAlignment(Qt::AlignCenter);
    // A style sheet sets the banner's text and face colours from parts::shades, and it affects
    // this label alone.
    lblAcct3->setStyleSheet(
        QStringLiteral("color: %1; background-color: %2;")
            .arg(parts::shades::kBannerText.name(), parts::shades::kBannerFace.name()));
    // The warning sits above the steps, in bold caption red, so it stands apart from the plain
    // text below it.
    lblInstruct2 = parts::label(this, "lblInstruct2", "", twips(120, 480, 4440, 720));
    lblInstruct2->setWordWrap(true);
    lblInstruct2->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(parts::shades::kCaptionRed.name()));
    lblInstruct = parts::label(this, "lblInstruct", "", twips(120, 1260, 4440, 2520));
    lblInstruct->setWordWrap(true);
    lblInstruct->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdPrint = parts::button(this, "cmdPrint", "Print Instructions", twips(1500, 3900, 1695, 375));
    // The texts go in once every label exists. Word wrap is already on, so the long steps fold
    // within the 4440-twip width.
    lblInstruct->setText(instructionText());
    lblInstruct2->setText(warningText());
    connect(cmdPrint, &QPushButton::clicked, this, &frmExport::cmdPrint_Click);
}

void frmExport::cmdPrint_Click() {
    // A null result means no printer was chosen, and nothing is printed.
    const std::shared_ptr<PrintTarget> chosen = PrinterDialog::chooseForOnePrint(this);
    if (!chosen) return;
    // A named local, so it lives until the window image has been printed and is destroyed when the
    // method returns.
    const Printer::ForOnePrint itsOwn(chosen);
    printing::printWindowImage(this);
}

QString frmAboutImport::versionText() {
    // The version comes as 8-bit text, read as Latin-1 and put after the word Version.
    return QStringLiteral("Version ") + QLatin1String(program::version());
}

// Uses the same twip layout as frmExport, but as a QDialog, so OK can close it through
// QDialog::close.
frmAboutImport::frmAboutImport(QWidget* parent) : QDialog(parent) {
    parts::prepareWindow(this, "frmAboutImport", "About Importing", Qt::Dialog);
    setFixedSize(parts::twipsSize(5820, 3720));
    setFont(msSansSerif(8.25));
    picIcon = make<QLabel>(this, QStringLiteral("picIcon"), twips(240, 240, 540, 540));
    // The style's standard open icon at 32 by 32 pixels, so the picture follows whatever style is
    // running.
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogOpenButton).pixmap(32, 32));
    lblTitle = parts::label(this, "lblTitle", "Halvenor Quick Books Customer Import",
                            twips(1050, 240, 4620, 480));
    QFont title = msSansSerif(12, true);
    title.setItalic(true);
    lblTitle->setFont(title);
    lblVersion = parts::label(this, "lblVersion", "", twips(1050, 780, 2400, 255));
    lblVersion->setText(versionText());
    lblMaker = parts::label(this, "lblMaker", "Quorvane Job Tracking", twips(3480, 780, 2200, 255));
    lblDescription = parts::label(
        this, "lblDescription",
        "The Halvenor Quick Books Customer Import reads the export file from the Quick Books "
        "folder and places the parsed data into a List Box.  From there, data is compared to the "
        "Client, Customer, Contact and Address tables in the DOVOVU.DUD database of "
        "Halvenor\\Data and either updated or modified.",
        twips(1050, 1110, 4620, 1200));
    lblDescription->setWordWrap(true);
    auto* line = make<QFrame>(this, QStringLiteral("Line1(0)"), twips(240, 2460, 5340, 30));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lblNotice =
        parts::label(this, "lblNotice", "For use with the plant's own customer exports only.",
                     twips(240, 2580, 3900, 480));
    lblNotice->setWordWrap(true);
    cmdOK = parts::button(this, "cmdOK", "OK", twips(4380, 2640, 1200, 375));
    // As the default button, OK also closes the box on Enter.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
}
