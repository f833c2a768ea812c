/*
 * Builds the scanner help: a heading, a body of paragraphs 1 to 3, a row with the drawn scanner
 * picture beside paragraphs 4 and 5, then paragraphs 6 and 7 and a closing stretch. All paragraphs
 * come from one Latin-1 table and are joined with blank lines.
 */
#include "station/help/frm_scan.h"

#include <QHBoxLayout>

#include "common/text_rules.h"
#include "common/window_activation.h"
#include "common/window_fonts.h"
#include "station/help/help_art.h"

namespace {

// Seven entries, numbered 1 to 7 by paragraph(). The sixth continues the fifth's sentence, though
// they land in different labels.
const char* const kParagraphs[] = {
    "The bar code scanner lets you scan your badge, then an operation code, then the job number, "
    "which logs the job automatically.",
    "A scanner used away from the computer that runs Job Tracking needs the Global (Dedicated) "
    "mode, and Job Tracking must then be the only program running on that computer.",
    "In Individual mode (Select File and Job Track), load your defaults before logging a job, so "
    "that a job can be logged with the job number alone.",
    "In Individual mode other programs can be used on the same computer, since the station is "
    "not dedicated.",
    "When scanning in Individual mode, make sure the Job Tracking window has the focus",
    "otherwise the scanned data will not be loaded to the Individual Job Tracking database!",
    "Each scanner must be programmed to send a carriage return after the scanned code: by your "
    "supplier, or by you before use (see the scanner's documentation).",
};

// Numbers run from 1: paragraph(1) is kParagraphs[0], so `number` must be 1 to 7.
QString paragraph(int number) {
    return QString::fromLatin1(kParagraphs[number - 1]);
}

// Two line breaks leave one blank line between joined paragraphs.
const QString kEmptyLine = QStringLiteral("\r\n\r\n");

}  // namespace

frmScan::frmScan(const QWidget* over)
    : HelpWindow("frmScan", "Bar Code Scanner", 5070, 10005, over) {
    // Set before any label is made, so the bodies take 9.75 points instead of the base's 8.25;
    // headings set their own font.
    setFont(msSansSerif(9.75));
    lblScan = addHeading("lblScan", "Use of Bar Code Scanner");
    lblScanText = addBody("lblScanText", paragraph(1) + kEmptyLine + paragraph(2) + kEmptyLine +
                                             paragraph(3) + kEmptyLine);
    auto* row = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is drawn at the label's exact pixel size, so it is never scaled.
    const QSize pictureSize(text::twipsToPixels(2280), text::twipsToPixels(2310));
    Image1->setFixedSize(pictureSize);
    Image1->setPixmap(art::scannerPicture(pictureSize));
    row->addWidget(Image1, 0, Qt::AlignTop);
    // makeBody rather than addBody, because this text goes into the row beside the picture, not
    // the main column.
    lblS = makeBody("lblS", paragraph(4) + kEmptyLine + paragraph(5));
    // Stretch 1 gives the text all the width the fixed-size picture leaves.
    row->addWidget(lblS, 1);
    sections_->addLayout(row);
    lblS2 = addBody("lblS2", paragraph(6) + kEmptyLine + paragraph(7));
    sections_->addStretch();
}
