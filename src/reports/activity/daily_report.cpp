/*
 * Turns one day's listed postings into the printed daily activity report. reportRows reads the
 * employee, operation and department tables once. It returns copies of the rows with each name
 * field replaced by the employee's full name and each location spelt out from the operation and
 * department tables. If any of the three tables cannot be read, it returns nullopt and no row is
 * given back. dailyReport cuts those rows into pages of kRowsPerPage and draws each page when the
 * paged report asks for it: the frame first, then that page's slice of rows.
 */
#include "reports/activity/daily_report.h"

#include <QHash>

#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"
#include "common/paged_report.h"
#include "station/posting/posting_line.h"

namespace daily {
namespace {

// A posted location equal to this text is printed as posted, even when the row's operation code
// names a known operation.
const QString kOnScreenDeletion = QStringLiteral("On-Screen Deletion  ");

// Keys compare without case, as the shop tables do.
using Names = QHash<QString, QString>;

// The first value of each key, in the table's order.
std::optional<Names> readNames(Database& db, const QString& sql,
                               const std::function<QString(const QString&)>& keyOf) {
    // A failed select gives nullopt, and that makes reportRows fail as a whole.
    auto q = db.select(sql);
    if (!q) return std::nullopt;
    Names names;
    while (q->next()) {
        // Rows with a null key are skipped. Keys are lowered after keyOf, so every lookup must
        // lower its key too. A later row with an equal key is dropped, so among duplicates the
        // first in the query's order wins.
        if (q->value(0).isNull()) continue;
        const QString key = keyOf(q->value(0).toString()).toLower();
        if (!names.contains(key)) names.insert(key, q->value(1).toString());
    }
    return names;
}

// The key function for tables whose key column is already the lookup key.
QString same(const QString& text) {
    return text;
}

// The operation is found by the whole op code and its department by the code's first two
// characters, both without case. Example: op code "WE12", department "Welding" under "we" and
// operation "Tack" give "Welding, Tack". A blank description drops its part and the separator. Two
// blanks, a missing operation or a missing department leave the posted location.
QString location(const Row& row, const Names& operations, const Names& departments) {
    const auto operation = operations.constFind(row.opCode.toLower());
    if (row.location == kOnScreenDeletion || operation == operations.cend()) return row.location;
    const auto department = departments.constFind(row.opCode.left(2).toLower());
    if (department == departments.cend()) return row.location;
    if (department->trimmed().isEmpty() && operation->trimmed().isEmpty()) return row.location;
    if (operation->trimmed().isEmpty()) return *department;
    if (department->trimmed().isEmpty()) return *operation;
    return *department + QStringLiteral(", ") + *operation;
}

void drawFrame(Printer& printer, int page, int pages, const QString& reportDate,
               const QDateTime& now) {
    ReportPageFrame frame;
    frame.title = QStringLiteral("D A I L Y   A C T I V I T Y   R E P O R T");
    frame.subtitle = QStringLiteral("Job Activity Sorted in Order They Were Posted");
    frame.pageLine = report::pageLine(page, pages);
    frame.bandTop = 93;
    frame.bandBottom = 105;
    frame.heads = {{20, QStringLiteral("Job Number")},
                   {120, QStringLiteral("Employee")},
                   {230, QStringLiteral("Location")},
                   {414, QStringLiteral("Time")},
                   {500, QStringLiteral("OpCode")}};
    frame.drawTitleBox(printer);
    frame.drawDateAndTime(printer, now);
    frame.drawCentredLines(printer, now);
    // The date line is printed bold at 12 points. The font goes back to 9-point regular before the
    // band, because drawRow sets no font and the rows are drawn in whatever the frame leaves.
    printer.FontSize = 12;
    printer.FontBold = true;
    const QString dateLine = QStringLiteral("Report Date: ") + reportDate;
    printer.PrintAt(report::centredX(printer, dateLine, printer.ScaleWidth() / 2), 66, dateLine);
    printer.FontSize = 9;
    printer.FontBold = false;
    frame.drawBand(printer);
}

void drawRow(Printer& printer, const Row& row, double y) {
    using reportout::printInColumn;
    // Each column is bounded by the x where the next one begins; the last runs to the page's scale
    // width.
    printInColumn(printer, 21, y, row.job, 120);
    printInColumn(printer, 120, y, row.employee, 230);
    printInColumn(printer, 230, y, reportout::fitBelow(printer, row.location, 175, 1), 414);
    printInColumn(printer, 414, y, row.time, 500);
    printInColumn(printer, 500, y, row.opCode, printer.ScaleWidth());
}

}  // namespace

std::optional<std::vector<Row>> reportRows(Database& db, const std::vector<Row>& listed) {
    const auto employees =
        readNames(db, QStringLiteral("SELECT Name, Name FROM EMPLOYEES ORDER BY rowid"),
                  [](const QString& name) { return PostingLine::nameField(name); });
    const auto operations =
        readNames(db, QStringLiteral("SELECT OpCode, [Desc] FROM OPN ORDER BY rowid"), same);
    const auto departments =
        readNames(db, QStringLiteral("SELECT DeptID, Dept FROM DEPTS ORDER BY rowid"), same);
    if (!employees || !operations || !departments) return std::nullopt;
    std::vector<Row> rows;
    rows.reserve(listed.size());
    // Each row is taken by value, so the listed rows the caller holds stay as posted.
    for (Row row : listed) {
        // The posted name field is matched without case against each employee's name cut to the
        // same field. With no match, the posted field is printed as it stands.
        row.employee =
            employees->value(PostingLine::nameField(row.employee).toLower(), row.employee);
        row.location = location(row, *operations, *departments);
        rows.push_back(std::move(row));
    }
    return rows;
}

PagedReport dailyReport(Printer& printer, std::shared_ptr<const std::vector<Row>> rows,
                        const QString& reportDate, const QDateTime& now) {
    const int pages = pagesFor(qsizetype(rows->size()), kRowsPerPage);
    return {printer, pages, PagedReport::Documents::PageByPage,
            [rows = std::move(rows), reportDate, now](Printer& p, int page, int pages) {
                // The document is started only before page 1; every later page draws into the same
                // document.
                if (page == 1) p.StartDoc(QPageLayout::Portrait);
                drawFrame(p, page, pages, reportDate, now);
                p.ForeColor = Qt::black;
                // Page n shows rows from (n-1)*44, up to 44 of them, 14 units apart from y 108.
                // With 100 rows, page 3 holds rows 88 to 99, the last at y 108 + 14*11 = 262.
                const size_t first = static_cast<size_t>(page - 1) * kRowsPerPage;
                const size_t last = std::min(rows->size(), first + kRowsPerPage);
                for (size_t i = first; i < last; ++i)
                    drawRow(p, (*rows)[i], 108 + 14.0 * double(i - first));
            }};
}

}  // namespace daily
