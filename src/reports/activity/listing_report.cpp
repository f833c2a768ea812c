/*
 * Prints the job listing a page at a time. listingReport counts the pages from kRowsPerPage and
 * gives PagedReport a drawer that holds the shared jobs. For each page, drawPage sets the font,
 * draws the frame with its column heads, then prints that page's slice of jobs with printedCell
 * fitting each cell.
 */
#include "reports/activity/listing_report.h"

#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"

namespace listing {
namespace {

struct PrintedColumn {
    double headX;
    double rowX;
    const char* head;
};
// There is one entry per Column, in enum order, so kColumns[c] is indexed by column number; a
// head's x may differ slightly from its rows' x.
constexpr PrintedColumn kColumns[ColumnCount] = {
    {20, 21, "Open"},    {45, 45, "Job #"},         {92, 90, "Start"},  {138, 137, "Proof"},
    {183, 182, "Press"}, {229, 228, "Bindery"},     {275, 274, "Due"},  {320, 320, "Client"},
    {458, 463, "CSR"},   {482, 482, "Description"}, {686, 686, "Price"}};

// "mm/dd/yy" of a "mm/dd/yyyy" cell.
QString shortDate(const QString& text) {
    // Keeps the first six and last two characters, so a ten-character "mm/dd/yyyy" becomes
    // "mm/dd/yy"; an empty cell stays empty.
    return text.isEmpty() ? text : text.left(6) + text.right(2);
}

// Blanks in front until the text is 50 points wide: its right end falls near x 736.
QString rightAligned(Printer& printer, QString text) {
    while (printer.TextWidth(text) < 50) text.prepend(u' ');
    return text;
}

QString printedCell(Printer& printer, const Job& job, int column) {
    const QString text = cellText(job, column);
    switch (column) {
        case Start:
        case Proof:
        case Press:
        case Bindery:
        case Due:
            return shortDate(text);
        case Client:
            // The cut widths sit inside the gaps to the next column: client 320 to 463 is 143
            // points, description 482 to 686 is 204.
            return reportout::cutToWidth(printer, text, 136);
        case Description:
            return reportout::cutToWidth(printer, text, 200);
        case Price:
            // An absent price stays blank rather than being padded.
            return text.isEmpty() ? text : rightAligned(printer, text);
        default:
            return text;
    }
}

void drawFrame(Printer& printer, const QString& subtitle, int page, int pages,
               const QDateTime& now) {
    ReportPageFrame frame;
    frame.title = QStringLiteral("J O B   L I S T I N G   R E P O R T");
    frame.right = 741;
    frame.subtitle = subtitle;
    frame.pageLine = report::pageLine(page, pages);
    frame.bandTop = 75;
    frame.bandBottom = 87;
    for (const PrintedColumn& column : kColumns)
        frame.heads.append({column.headX, QLatin1String(column.head)});
    // The last head, "Price", is padded like the price cells so the head and the amounts share a
    // right edge.
    frame.heads.last().text = rightAligned(printer, frame.heads.last().text);
    frame.draw(printer, now);
}

}  // namespace

QString subtitle(const QString& statusWord, const QString& clientText, const QString& start,
                 const QString& end) {
    const QString client = clientText == QStringLiteral("<All>")
                               ? QStringLiteral("All Clients, ")
                               : clientText + QStringLiteral(", ");
    return QStringLiteral("Jobs Sorted by ") + statusWord + QStringLiteral(", for ") + client +
           QStringLiteral("with a Date Range of: ") + start + QStringLiteral(" To ") + end;
}

namespace {

void drawPage(Printer& printer, const std::vector<Job>& jobs, const QString& subtitle,
              const QDateTime& now, int page, int pages) {
    if (page == 1) printer.StartDoc(QPageLayout::Landscape);
    printer.FontName = QStringLiteral("MS Sans Serif");
    printer.FontSize = 9;
    printer.FontBold = false;
    drawFrame(printer, subtitle, page, pages, now);
    printer.ForeColor = Qt::black;
    // Page 1 holds jobs 0 to 33 and page 2 jobs 34 to 67; the last page stops at the list's end.
    const size_t first = static_cast<size_t>(page - 1) * kRowsPerPage;
    const size_t last = std::min(jobs.size(), first + kRowsPerPage);
    for (size_t i = first; i < last; ++i) {
        // The first row lands at y 90, one 14-point line below the header band's bottom at 87.
        const double y = 76 + 14.0 * static_cast<double>(i - first + 1);
        for (int c = 0; c < ColumnCount; ++c) {
            // A cell may run up to the next column's row x; the last column runs to the printable
            // width.
            const double next = c + 1 < ColumnCount ? kColumns[c + 1].rowX : printer.ScaleWidth();
            const QString cell = printedCell(printer, jobs[i], c);
            if (c == Price)
                reportout::printShrunkInColumn(printer, kColumns[c].rowX, y, cell, next);
            else
                reportout::printInColumn(printer, kColumns[c].rowX, y, cell, next);
        }
    }
}

}  // namespace

PagedReport listingReport(Printer& printer, std::shared_ptr<const std::vector<Job>> jobs,
                          const QString& subtitle, const QDateTime& now) {
    const int pages = pagesFor(qsizetype(jobs->size()), kRowsPerPage);
    return {printer, pages, PagedReport::Documents::PageByPage,
            [jobs = std::move(jobs), subtitle, now](Printer& p, int page, int pages) {
                drawPage(p, *jobs, subtitle, now, page, pages);
            }};
}

}  // namespace listing
