/*
 * Reads department and operation entries from the plant database as "ID-text" strings and turns a
 * department's operations into a paged print job. Each page gets the same framed title, date,
 * centred department header and teal box, then up to kRowsPerPage rows, each a bar code beside the
 * entry text cut to width.
 */
#include "setup/sheets/op_sheet.h"

#include "common/code39.h"
#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"

namespace opsheet {
namespace {

// Width limit, in printer units, for the entry text that prints from x 250.
constexpr double kMaxTextWidth = 320;

std::optional<QStringList> entries(Database& db, const QString& sql, const QVariantList& values) {
    auto rows = db.select(sql, values);
    if (!rows) return std::nullopt;
    QStringList list;
    while (rows->next()) list << rows->value(0).toString() + u'-' + rows->value(1).toString();
    return list;
}

void drawPageHead(Printer& printer, const QString& header, const QDateTime& now) {
    ReportPageFrame frame;
    frame.title = QStringLiteral("D E P A R T M E N T  /  O P E R A T I O N");
    frame.roundTitleHalfWidth = false;
    frame.drawTitleBox(printer);
    frame.drawDateAndTime(printer, now);
    const double room = frame.centredRoom(printer, now);
    printer.FontBold = true;
    printer.FontSize = 14;
    // A long department name prints smaller, and cut only when even 6 points cannot hold it.
    const QString shown = reportout::shrinkBelow(printer, header, room);
    printer.PrintAt((printer.ScaleWidth() - printer.TextWidth(shown)) / 2, 36, shown);
    printer.DrawWidth = 9;
    printer.Box(18, 72, 570, 750, report::kTeal);
    printer.FontBold = false;
}

void drawRow(Printer& printer, const QString& entry, double y) {
    printer.FontName = QString::fromLatin1(code39::kFontName);
    printer.FontSize = 24;
    // Only the first five characters become the bar code: "12345-Weld" scans as "12345".
    printer.PrintAt(120, y, code39::starred(entry.left(5)));
    printer.FontName = QStringLiteral("MS Sans Serif");
    printer.FontSize = 18;
    printer.FontBold = false;
    // fitted measures in the printer's current font, so the 18-point face must be set before this
    // call, as it is here.
    printer.PrintAt(250, y - 2, fitted(printer, entry));
}

}  // namespace

std::optional<QStringList> departmentEntries(Database& db) {
    return entries(db,
                   QStringLiteral("SELECT DeptID, Dept FROM DEPTS WHERE Dept IS NOT NULL "
                                  "ORDER BY rowid"),
                   {});
}

std::optional<QStringList> operationEntries(Database& db, const QString& departmentText) {
    return entries(db,
                   QStringLiteral("SELECT OpCode, [Desc] FROM OPN WHERE DeptID = ? "
                                  "ORDER BY rowid"),
                   {departmentText.trimmed().left(2)});
}

QString fitted(Printer& printer, QString entry) {
    while (!entry.isEmpty() && printer.TextWidth(entry) > kMaxTextWidth) entry.chop(1);
    return entry;
}

PagedReport sheetReport(Printer& printer, const QString& header, const QStringList& operations,
                        const QDateTime& now) {
    QStringList rows = operations;
    // Dropping the placeholder means a department without operations still prints one page with
    // its header and no rows.
    rows.removeAll(QString::fromLatin1(kNoOperations));
    // std::max keeps at least one page when rows is empty.
    const int pages = std::max(1, pagesFor(rows.size(), kRowsPerPage));
    return {printer, pages, PagedReport::Documents::Whole,
            [header, rows, now](Printer& p, int page, int) {
                // StartDoc is called on page 1 only, since the whole sheet is one document.
                if (page == 1) p.StartDoc(QPageLayout::Portrait);
                drawPageHead(p, header, now);
                const qsizetype first = qsizetype(page - 1) * kRowsPerPage;
                const qsizetype last = std::min<qsizetype>(first + kRowsPerPage, rows.size());
                // Rows step 48 units down from y 90; page 2 holds rows 14 to 27, the last at y 90
                // + 48 * 13 = 714.
                for (qsizetype i = first; i < last; ++i)
                    drawRow(p, rows[i], 90 + 48.0 * double(i - first));
            }};
}

}  // namespace opsheet
