/*
 * Builds the paged activity report. activityReport counts the pages from the shared rows and hands
 * PagedReport a function that draws any one page. Each page repeats the activity header and a
 * heading band of eight columns. It then prints its slice of up to kActivityRowsPerPage rows, 14
 * points apart, with each cell held short of the next column's start.
 */
#include "reports/activity/activity_report.h"

#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"
#include "common/text_rules.h"

namespace activity {
namespace {

constexpr double kRightEdge = 551;  // of the heading band

struct Column {
    double headX;
    double rowX;
    const char* head;
};
// headX places each heading and rowX places its cells; only the Emp # cells differ, starting two
// points right of their heading.
constexpr Column kColumns[] = {
    {40, 42, "Emp #: "},  {80, 80, "Date:"},       {140, 140, "Start:"},    {185, 185, "Stop:"},
    {245, 245, "Total:"}, {315, 315, "Material:"}, {400, 400, "Quantity:"}, {475, 475, "OpCode:"}};

QStringList cells(const ActivityRow& row) {
    return {row.emplId, row.dateText, row.start,    row.stop,
            row.total,  row.matlCode, row.quantity, row.opCode};
}

// The page line, the heading band and the heads; gives the first row's position.
double drawHeads(Printer& printer, int page, int pages) {
    printer.FontSize = 9;
    printer.FontBold = false;
    // The page line sits at 151, under the header's blocks and above the heading band at 163.
    printer.PrintAt(36, 151, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    printer.DrawWidth = 9;
    printer.FilledBox(36, 163, 551, 175, report::kBandGreen);
    printer.Line(36, 175, 551, 175, report::kTeal);
    printer.Box(36, 163, 551, 175, report::kTeal);
    printer.ForeColor = Qt::black;
    for (const Column& column : kColumns)
        printer.PrintAt(column.headX, 164, QLatin1String(column.head));
    // The first row starts two points below the heads printed at 164, rounded to a whole point.
    return static_cast<double>(text::roundHalfEven(164 + printer.TextHeight() + 2));
}

}  // namespace

namespace {

void drawPage(Printer& printer, const HeaderPage& header, const std::vector<ActivityRow>& rows,
              const QDateTime& now, int page, int pages) {
    // Only drawing page 1 begins the document.
    if (page == 1) printer.StartDoc(QPageLayout::Portrait);
    PrintActivityHeader(printer, header, now);
    double y = drawHeads(printer, page, pages);
    printer.FontSize = 10;
    // For example, page 2 covers row indexes 41 through 81, and the last page holds fewer when the
    // rows run out.
    const size_t first = static_cast<size_t>(page - 1) * kActivityRowsPerPage;
    const size_t last = std::min(rows.size(), first + kActivityRowsPerPage);
    for (size_t i = first; i < last; ++i, y += 14) {
        const QStringList texts = cells(rows[i]);
        for (int c = 0; c < texts.size(); ++c) {
            // The last column, OpCode, is held to the band's right edge at 551.
            const double next = c + 1 < texts.size() ? kColumns[c + 1].rowX : kRightEdge;
            reportout::printInColumn(printer, kColumns[c].rowX, y + 1, texts[c], next);
        }
    }
}

}  // namespace

PagedReport activityReport(Printer& printer, HeaderPage header,
                           std::shared_ptr<const std::vector<ActivityRow>> rows,
                           const QDateTime& now) {
    // pagesFor gets the row count and the rows per page, and each page is then drawn through the
    // lambda below.
    const int pages = pagesFor(qsizetype(rows->size()), kActivityRowsPerPage);
    return {printer, pages, PagedReport::Documents::PageByPage,
            [header = std::move(header), rows = std::move(rows), now](Printer& p, int page,
                                                                        int pages) {
                drawPage(p, header, *rows, now, page, pages);
            }};
}

}  // namespace activity
