/*
 * Lays out the one-page work order on a Printer in fixed point coordinates. WorkOrderReport begins
 * the document and draws the title frame, the job's bar code and the date. It then has
 * PrintWorkOrderBody draw the panels, the description boxes and the quantity table, and adds the
 * stock and job bar codes, the cut line and the skid tag before ending the document. The helpers
 * share the printer's font, pen width and current position, so each sets the font it needs before
 * measuring with TextWidth. Values that could outrun their box go through printInColumn or
 * printShrunkInColumn, with the x where the next box begins as their limit.
 */
#include "orders/work_order_report.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/code39.h"
#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"
#include "common/text_rules.h"

namespace workorder {
namespace {

using report::kBandGreen;
using report::kTeal;

const QString kSansSerif = QStringLiteral("MS Sans Serif");
const QString kCaptionFont = QStringLiteral("Courier New");
const QString kBlank = QStringLiteral("_______ x _______");
constexpr double kFrameRight = 551;
constexpr double kCentre = 275.5;  // half of the frame's right edge
constexpr int kDescriptionLimit = 255;
// Where the values of the panels' columns must end: the next shaded box or panel edge.
constexpr double kDateCells = 280;
constexpr double kLeftPanelEnd = 391;
constexpr double kRightPanelEnd = kFrameRight;

using reportout::printInColumn;

QLocale numberLocale() {
    // When the system locale is C, US English is used instead, so parsing, grouping and the
    // decimal point follow its rules.
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : system;
}

double rounded(double x) {
    return static_cast<double>(text::roundHalfEven(x));
}

void setFont(Printer& p, const QString& name, double size, bool bold) {
    p.FontName = name;
    p.FontSize = size;
    p.FontBold = bold;
}

// A Code 39 bar code with its caption lines centred under it; without a left edge its right end
// is at the frame's right edge.
void barCodeBlock(Printer& p, std::optional<double> left, double y, const QString& code,
                  const QStringList& captions) {
    setFont(p, QString::fromLatin1(code39::kFontName), 24, false);
    // The starred text is measured, so the width covers exactly what prints in the bar code font.
    const QString starred = code39::starred(code);
    const double width = p.TextWidth(starred);
    // With no left edge the code is right-aligned; for example, a code 150 points wide starts at
    // 551 - 150 = 401.
    const double x0 = left ? *left : rounded(kFrameRight - width);
    p.PrintAt(x0, y, starred);
    setFont(p, kCaptionFont, 9, true);
    // The captions begin one point below wherever the bar code print left the current position.
    p.CurrentY += 1;
    for (const QString& line : captions) {
        // Each caption is centred on the bar code's middle, x0 + width / 2, measured in the
        // caption font set just above.
        p.CurrentX = x0 + width / 2 - p.TextWidth(line) / 2;
        p.Print(line);
    }
}

void shadedBox(Printer& p, double x1, double y1, double x2, double y2) {
    // The fill is drawn first and the teal outline after it, so the fill cannot cover the border.
    p.FilledBox(x1, y1, x2, y2, kBandGreen);
    p.Box(x1, y1, x2, y2, kTeal);
}

// A label whose right end is at `right`.
void labelTo(Printer& p, double right, double y, const QString& label,
             PrintMode mode = PrintMode::Stay) {
    // For example, a label 40 points wide that must end at 90 starts at 50.
    p.PrintAt(right - p.TextWidth(label), y, label, mode);
}

void panels(Printer& p) {
    // Draws the left panel (36 to 391, label column 36 to 90) and the right panel (396 to 551,
    // label column 396 to 452).
    p.FilledBox(36, 78, 90, 150, kBandGreen);
    p.Box(36, 78, 391, 150, kTeal);
    // A box with equal x edges draws the vertical divider between a panel's label column and its
    // values.
    p.Box(90, 78, 90, 150, kTeal);
    p.FilledBox(396, 78, 452, 150, kBandGreen);
    p.Box(396, 78, 551, 150, kTeal);
    p.Box(452, 78, 452, 150, kTeal);
    const char* const rightLabels[] = {
        "Due Date: ", "Due Time: ", "Finish Size: ", "Bleed Size: ", "Press Size: "};
    // The labels fall at y 85, 97, 109, 121 and 133, the same rows where jobFields prints the
    // right panel's values at x 460.
    for (int row = 0; row < 5; ++row)
        labelTo(p, 450, 85 + 12 * row, QString::fromLatin1(rightLabels[row]), PrintMode::End);
}

// One row of the left panel: its label and value, then a shaded date box with its label and
// value; the row ends with the right panel's value.
struct DateCell {
    double boxTop, boxBottom, textY;
    QString label, value;
};

void dateCell(Printer& p, const DateCell& cell) {
    // The date box spans 280 to 325. Its label ends at 325, and the value runs from 330 to the
    // left panel's edge at 391.
    shadedBox(p, kDateCells, cell.boxTop, 325, cell.boxBottom);
    labelTo(p, 325, cell.textY, cell.label);
    printInColumn(p, 330, cell.textY, cell.value, kLeftPanelEnd);
}

// A value of the left panel, which runs to the shaded box beside it at `next`.
void panelValue(Printer& p, double y, const QString& label, const QString& value, double next) {
    // The label ends at 90, the edge of the shaded column, and the value starts 5 points to the
    // right of it.
    labelTo(p, 90, y, label);
    printInColumn(p, 95, y, value, next);
}

// The stock's number and name as one text, without a separator when either is missing.
QString stockText(const QString& number, const QString& name) {
    QStringList parts;
    // A part made only of blanks counts as missing, while a kept part keeps its own spaces;
    // ("1234", "") gives "1234" and ("1234", "Gloss") gives "1234, Gloss".
    for (const QString& part : {number, name})
        if (!part.trimmed().isEmpty()) parts << part;
    return parts.join(QStringLiteral(", "));
}

void jobFields(Printer& p, const JobEntry& f) {
    // Every width measured below is taken in this 9-point font, including the Start Date label's.
    setFont(p, kSansSerif, 9, false);
    p.DrawWidth = 9;
    panels(p);
    // The rows step 12 points from 85 to 133, and each one fills a left value, its shaded box and
    // the right panel's value.
    panelValue(p, 85, QStringLiteral("Job No: "), f.job, 165);
    shadedBox(p, 165, 84, 210, 96);
    labelTo(p, 210, 85, QStringLiteral("Quote No: "));
    const QString startLabel = QStringLiteral("Start Date: ");  // wider than its box
    // The Start Date label reaches left of its box at 280, so the quote stops at whichever is
    // smaller: 280 or the label's left edge.
    printInColumn(p, 215, 85, f.quote, std::min(kDateCells, 325 - p.TextWidth(startLabel)));
    dateCell(p, {84, 97, 85, startLabel, f.startDate});
    printInColumn(p, 460, 85, f.dueDate, kRightPanelEnd);

    panelValue(p, 97, QStringLiteral("Acct Name: "), f.acctName, kDateCells);
    dateCell(p, {97, 109, 98, QStringLiteral("Proof: "), f.proofDate});
    printInColumn(p, 460, 97, f.dueTime, kRightPanelEnd);

    panelValue(p, 109, QStringLiteral("Phone: "), f.phone, kDateCells);
    dateCell(p, {109, 121, 110, QStringLiteral("Press: "), f.pressDate});
    // The Finish Size, Bleed Size and Press Size rows have no field, so each gets a blank line to
    // fill in by hand.
    p.PrintAt(460, 109, kBlank);

    panelValue(p, 121, QStringLiteral("Stock: "), stockText(f.stockId, f.stockName), kDateCells);
    dateCell(p, {121, 133, 122, QStringLiteral("Bind Date: "), f.bindDate});
    p.PrintAt(460, 121, kBlank);

    panelValue(p, 133, QStringLiteral("Product: "), f.prodName, 165);
    shadedBox(p, 165, 133, 210, 145);
    labelTo(p, 210, 134, QStringLiteral("Est Cost: "));
    // The formatted cost has only 215 to 265 before the CSR box, which is why it is shrunk to fit
    // rather than cut.
    reportout::printShrunkInColumn(p, 215, 134, dollarFormat(f.cost), 265);
    shadedBox(p, 265, 133, 295, 145);
    labelTo(p, 290, 134, QStringLiteral("CSR: "));
    printInColumn(p, 300, 134, f.csrName, kLeftPanelEnd);
    p.PrintAt(460, 133, kBlank);
}

void bandedBox(Printer& p, double x1, double x2) {
    // This draws a column from 162 to 258 with a shaded heading band from 162 to 174 and a rule
    // under the band.
    p.FilledBox(x1, 162, x2, 174, kBandGreen);
    p.Box(x1, 174, x2, 174, kTeal);
    p.Box(x1, 162, x2, 258, kTeal);
}

void descriptionAndNotes(Printer& p, const JobEntry& f) {
    bandedBox(p, 36, 294);
    // The notes box on the right gets only its heading; only the description on the left is filled
    // from the job.
    bandedBox(p, 299, 551);
    p.PrintAt(40, 163, QStringLiteral("Job Description: "), PrintMode::Stay);
    p.PrintAt(303, 163, QStringLiteral("Press Production Notes:"));
    // Setting 10 points here makes the wrapped description print at that size; PrintWrapped
    // restores 9 when it is done.
    p.FontSize = 10;
    // The box ends at 258: its lines stop there rather than run over the table below.
    PrintWrapped(p, 40, 292, 180, f.description.left(kDescriptionLimit), 258);
}

void productionQuantities(Printer& p, const JobEntry& f) {
    setFont(p, kSansSerif, 12, true);
    p.PrintAt(36, 260, QStringLiteral("Production Quantities"), PrintMode::Stay);
    setFont(p, kSansSerif, 9, false);
    p.FilledBox(36, 275, 551, 287, kBandGreen);
    p.Box(36, 287, 551, 287, kTeal);
    p.Box(36, 275, 551, 347, kTeal);
    p.Box(98, 275, 98, 347, kTeal);
    p.Box(137, 275, 137, 347, kTeal);
    p.PrintAt(40, 276, QStringLiteral("Item: "), PrintMode::Stay);
    p.PrintAt(100, 276, QStringLiteral("Quantity:"), PrintMode::Stay);
    p.PrintAt(141, 276, QStringLiteral("Description:"));
    p.FontSize = 10;
    // Only the Order row carries a quantity. The other quantities stay empty for hand entry, and
    // the Pull row names the stock.
    const QString rows[4][3] = {
        {QStringLiteral("Order:"), f.qty,
         QStringLiteral("Finished and Trimmed; Delivered to Customer")},
        {QStringLiteral("Sheets:"), {}, QStringLiteral("Total Sheet Count; Finished and Trimmed")},
        {QStringLiteral("Run:"), {}, QStringLiteral("Press Sheets, cut Out of Parent")},
        {QStringLiteral("Pull"), {}, stockText(f.stockId, f.stockName)},
    };
    for (int r = 0; r < 4; ++r) {
        // The rows fall at 289, 303, 317 and 331, the last above the table's bottom at 347.
        const double y = 289 + 14 * r;
        printInColumn(p, 40, y, rows[r][0], 98);
        reportout::printShrunkInColumn(p, 100, y, rows[r][1], 137);
        printInColumn(p, 141, y, rows[r][2], kRightPanelEnd);
    }
}

// The line of `remaining` that fits `width`: cut after its last space that fits, or hard at the
// width when the fitting part has no space.
QString fittingLine(Printer& p, const QString& remaining, double width) {
    QString line = remaining;
    while (!line.isEmpty() && p.TextWidth(line) > width) line.chop(1);
    // Nothing was chopped, so the whole rest fits and becomes the last line.
    if (line.size() == remaining.size()) return line;
    // For example, "print the job" chopped to "print the j" breaks after "the ". The space stays
    // in the line, so removing the line from the rest drops the space too.
    const qsizetype space = line.lastIndexOf(u' ');
    return space >= 0 ? line.left(space + 1) : line;
}

QString withEllipsis(Printer& p, QString line, double width) {
    const QString dots = QStringLiteral("...");
    while (!line.isEmpty() && p.TextWidth(line + dots) > width) line.chop(1);
    return line + dots;
}

}  // namespace

bool WorkOrderReport(Printer& p, const JobEntry& f, const QDate& today) {
    p.StartDoc(QPageLayout::Portrait);
    ReportPageFrame frame;
    frame.title = QStringLiteral("Short Form Work Order / Pick Slip");
    frame.left = 36;
    frame.right = kFrameRight;
    frame.titleTop = 8;
    frame.rightShadowEnd = 31;
    frame.roundTitleHalfWidth = false;
    frame.drawTitleBox(p);
    // The job's bar code goes at the top left, captioned with the job number.
    barCodeBlock(p, 36, 36, f.job, {f.job});
    setFont(p, kSansSerif, 12, false);
    const QString date = report::longDateText(today);
    // The date is right-aligned to end at 550, one point short of the frame's right edge.
    p.PrintAt(550 - p.TextWidth(date), 36, date);

    PrintWorkOrderBody(p, f);

    // Only the first four characters of the stock number go into the inventory bar codes.
    const QString stock = f.stockId.left(4);
    barCodeBlock(p, 36, 360, stock, {stock, QStringLiteral("Inventory"), QStringLiteral("Number")});
    p.Box(36, 500, kFrameRight, 500, kTeal);
    setFont(p, kCaptionFont, 9, true);
    const QString instruction =
        QStringLiteral("*** FOLD OR CUT HERE AND ATTACH TO SKID TO RESERVE FOR THIS JOB ***");
    p.PrintAt(rounded(kCentre - p.TextWidth(instruction) / 2), 510, instruction);
    // The skid tag below the cut line repeats the stock bar code at the left and puts the job's
    // bar code against the right edge.
    barCodeBlock(p, 36, 528, stock, {stock, QStringLiteral("Inventory"), QStringLiteral("Number")});
    barCodeBlock(p, std::nullopt, 528, f.job, {f.job, QStringLiteral("Job Number")});

    setFont(p, kCaptionFont, 9, true);
    // The size is picked by measuring in Courier New bold, but the line prints in Courier. It is
    // still cut to the limit in case 14 points is too wide.
    const double size = productLineSize(p, f.prodName);
    setFont(p, QStringLiteral("Courier"), size, true);
    const QString product = reportout::cutToWidth(p, f.prodName, kProductLineLimit);
    p.PrintAt(rounded(kCentre - p.TextWidth(product) / 2), 620, product);
    setFont(p, QStringLiteral("Courier"), 108, true);
    // Its line ends inside the printable area: on Letter a few points above the plant's 636.
    p.PrintAt(36, std::min(636.0, std::floor(p.ScaleHeight() - p.TextHeight())), f.job);
    // EndDoc's result is the report's success flag.
    return p.EndDoc();
}

void PrintWorkOrderBody(Printer& p, const JobEntry& f) {
    // The three parts are drawn from top to bottom: the fields at 78 to 150, the boxes at 162 to
    // 258 and the quantities at 260 to 347.
    jobFields(p, f);
    descriptionAndNotes(p, f);
    productionQuantities(p, f);
}

void PrintWrapped(Printer& p, int left, int right, int top, const QString& text, int bottom) {
    p.DrawWidth = 9;
    p.CurrentX = left;
    p.CurrentY = top;
    p.FontName = kSansSerif;
    p.FontBold = false;
    QString remaining = text;
    // Line breaks become dots, so the text wraps as one run; "a\r\nb" becomes "a..b".
    remaining.replace(u'\r', u'.').replace(u'\n', u'.');
    const double width = right - left;
    // A line fits while its bottom, y plus the text height, stays at or above `bottom`.
    const auto fits = [&](double y) { return y + p.TextHeight() <= bottom; };
    while (!remaining.isEmpty() && fits(p.CurrentY)) {
        p.CurrentX = left;
        QString line = fittingLine(p, remaining, width);
        // The whole rest fits on this line, so it is printed and the loop stops without an
        // ellipsis.
        if (line.size() == remaining.size()) {
            p.Print(line, PrintMode::Stay);
            break;
        }
        remaining.remove(0, line.size());
        // If the next line would not fit, this line is the last one shown, so it takes the
        // ellipsis even though text remains.
        if (!fits(p.CurrentY + 12)) line = withEllipsis(p, line, width);
        p.Print(line, PrintMode::Stay);
        p.CurrentY += 12;
        // Lines after the first start 2 points further right.
        p.CurrentX = left + 2;
        // At most one character is left, so it prints on the next line without another pass.
        if (remaining.size() <= 1 && fits(p.CurrentY)) {
            p.Print(remaining);
            break;
        }
    }
    // The size goes back to 9 points whatever the caller set before.
    p.FontSize = 9;
}

double productLineSize(Printer& p, const QString& product) {
    // For example, a name measuring 700 points at 30 and 467 at 20 gets 20; one measuring 400 at
    // 30 keeps 30.
    for (const double size : {30.0, 20.0}) {
        p.FontSize = size;
        if (p.TextWidth(product) <= kProductLineLimit) return size;
    }
    p.FontSize = 14;
    return 14;  // the caller cuts what even this size cannot hold
}

QString dollarFormat(const QString& cost) {
    const QString typed = cost.trimmed();
    if (typed.isEmpty()) return {};
    const QLocale locale = numberLocale();
    bool ok = false;
    // The locale's format is tried first and the C-style form second, so "1,234.5" and "1234.5"
    // both parse under US English.
    double value = locale.toDouble(typed, &ok);
    if (!ok) value = typed.toDouble(&ok);
    if (!ok) return cost;
    // Only the absolute value is formatted; the sign is added back at the end.
    const QString fixed = QString::number(std::abs(value), 'f', 2);
    const qsizetype point = fixed.indexOf(u'.');
    const qlonglong whole = fixed.left(point).toLongLong();
    QString decimals = fixed.mid(point + 1);
    while (decimals.endsWith(u'0')) decimals.chop(1);
    QString out = QStringLiteral("$");
    // A zero whole part prints nothing, so 0.5 gives "$.5". The number 1234.5 becomes "1234.50",
    // and its trailing zero is trimmed to give "$1,234.5".
    if (whole != 0) out += locale.toString(whole);
    out += locale.decimalPoint() + decimals;
    // A minus is added only when something is left after rounding; -0.001 gives "$." rather than
    // "-$.", and -2.5 gives "-$2.5".
    return (value < 0 && out != QStringLiteral("$.") ? QStringLiteral("-") : QString()) + out;
}

}  // namespace workorder
