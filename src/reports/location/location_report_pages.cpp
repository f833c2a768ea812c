/*
 * Draws the location and past-due reports on landscape pages of kJobsPerPage lines, each under a
 * page frame. jobReport builds a PagedReport whose callback calls drawPage for one page number.
 * drawPage draws the frame from frameFor, then prints each job on that page: first the shared
 * columns, then either the location columns or the past-due columns. statusSquare and scheduleBar
 * turn a job's percentage and days late into the colour, fill and extent those columns draw. Page
 * 1 has to be drawn first, since drawing it starts the printer's document.
 */
#include "reports/location/location_report_pages.h"

#include <algorithm>

#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"
#include "common/text_rules.h"

namespace location {

namespace {

// The frame's right edge, the last column's and the time's right end: inside the printable
// width of a landscape Letter page (756 points), the title box's shadow included.
constexpr double kRight = 754;
// Locations print from x 545 up to here; the location's date then runs to kSquareLeft.
constexpr double kLocationEnd = 683;  // where the location's date starts
// The status square is 10 points wide, from 744 to the right edge at 754.
constexpr double kSquareLeft = kRight - 10;
constexpr double kBarStart = 545;
// A full bar ends at 545 + 128 = 673; the Due heading is set 18 points before that, at 655.
constexpr double kBarLength = 128;  // leaves the status its room before the right edge
constexpr double kFirstLine = 88;
// Line k of a page is at 88 + 12k, so the 34th line (k = 33) is at 484.
constexpr double kLineStep = 12;

using reportout::printInColumn;

// An invalid date, such as a missing schedule date, prints as an empty cell.
QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString();
}

ReportPageFrame frameFor(Printer& printer, ReportKind kind, qsizetype page, qsizetype pages) {
    const bool pastDue = kind == ReportKind::PastDue;
    ReportPageFrame frame;
    frame.title = pastDue ? QStringLiteral("P A S T   D U E   R E P O R T")
                          : QStringLiteral("J O B   L O C A T I O N   R E P O R T");
    frame.right = kRight;
    frame.frameColour = report::kLocationFrame;
    frame.subtitle =
        QStringLiteral("Report Sorted by Open Jobs, for All Clients, with Open Date Range");
    frame.pageLine = report::pageLine(static_cast<int>(page), static_cast<int>(pages));
    frame.bandTop = 75;
    frame.bandBottom = 87;
    frame.heads = {{20, "CSR"},          {45, "Job #"},    {90, "Client"},
                   {200, "Description"}, {342, "Start"},   {382, "Proof"},
                   {422, "Press"},       {462, "Bindery"}, {502, "Due"}};
    // The font is set before the TextWidth call below, so the last heading is measured in the
    // 9-point font it is drawn in and its right end lands on kRight.
    printer.FontName = QStringLiteral("MS Sans Serif");
    printer.FontBold = false;
    printer.FontSize = 9;
    const QString last = pastDue ? QStringLiteral("Status") : QStringLiteral("Last Date & Status");
    using Head = ReportPageFrame::Head;
    if (pastDue)
        frame.heads << Head{kBarStart, QStringLiteral("Start")}
                    << Head{kBarStart + kBarLength - 18, QStringLiteral("Due")};
    else
        frame.heads << Head{545, QStringLiteral("Location")};
    frame.heads << Head{kRight - printer.TextWidth(last), last};
    return frame;
}

void box(Printer& printer, double x1, double y1, double x2, double y2, const QColor& colour,
         bool filled) {
    printer.DrawWidth = 9;
    if (filled)
        printer.FilledBox(x1, y1, x2, y2, colour);
    else
        printer.Box(x1, y1, x2, y2, colour);
}

void printSharedColumns(Printer& printer, const ReportJob& job, double y) {
    using reportout::fitBelow;
    // Each call passes the column's start and the next column's start as its end; the leading
    // space pads the CSR code inside its 25-point column.
    printInColumn(printer, 20, y, u' ' + job.csrCode, 45);
    printInColumn(printer, 45, y, job.job, 90);
    printInColumn(printer, 90, y, fitBelow(printer, job.acctName, 110, 2), 200);
    printInColumn(printer, 200, y, fitBelow(printer, job.desc, 142, 2), 342);
    // Five date columns, 40 points each, run from 342 to 542, just short of the bar and location
    // columns at 545.
    const QDate dates[] = {job.start, job.proof, job.press, job.bind, job.due};
    double x = 342;
    for (const QDate& date : dates) {
        printInColumn(printer, x, y, shortDate(date), x + 40);
        x += 40;
    }
}

void printLocationColumns(Printer& printer, const ReportJob& job, double y) {
    // A job without a location has percentage 0, so its square is the unfilled alarm colour.
    const Square square = statusSquare(job.percentage);
    box(printer, kSquareLeft, y + 3, kRight, y + 8, square.colour, square.filled);
    printInColumn(printer, 545, y, reportout::fitBelow(printer, job.locationText, 148, 2),
                  kLocationEnd);
    const QString date = job.locationDate.isValid()
                             ? job.locationDate.toString(QStringLiteral("MM/dd/yyyy"))
                             : QString();
    printInColumn(printer, kLocationEnd, y, reportout::fitBelow(printer, date, 48, 2), kSquareLeft);
}

void printPastDueColumns(Printer& printer, const ReportJob& job, double y) {
    const ScheduleBar bar = scheduleBar(job);
    box(printer, kBarStart, y + 3, bar.end, y + 8, bar.colour, bar.filled);
    // Only a late job without a location sets this mark; it sits just right of that job's short
    // bar, which ends at 585.
    if (bar.notStartedMark) printer.PrintAt(590, y, QStringLiteral("Not Started"));
    // Right-aligned by taking the status text's width off the right edge.
    printer.PrintAt(kRight - printer.TextWidth(bar.status), y, bar.status);
}

}  // namespace

QString noJobToReport(ReportKind kind) {
    const QString report = kind == ReportKind::PastDue ? QStringLiteral("past-due report")
                                                       : QStringLiteral("job location report");
    return QStringLiteral(
               "No job matched: nothing was printed.\r\nThe %1 lists every job of "
               "the plant, open and closed, and the plant has none.")
        .arg(report);
}

qsizetype reportPages(qsizetype jobs) {
    return pagesFor(jobs, kJobsPerPage);
}

Square statusSquare(int percentage) {
    // E.g. 120 gives a filled alarm square, 80 a nearly-done one, 30 an under-way one, and 0 or
    // less an unfilled alarm square.
    if (percentage > 100) return {report::kAlarmMark, true};
    if (percentage >= 66) return {report::kNearlyDoneMark, true};
    if (percentage >= 1) return {report::kUnderWayMark, true};
    return {report::kAlarmMark, false};
}

ScheduleBar scheduleBar(const ReportJob& job) {
    const auto days = QString::number(job.daysLate);
    // Lateness is checked before any percentage. Without a location, the bar is a short unfilled
    // alarm bar to 585 plus the Not Started mark. With one, it is a filled alarm bar of full
    // length to 673, with "!" after the days.
    if (job.daysLate > 0 && job.locationCode.isEmpty())
        return {report::kAlarmMark, false, 585, u' ' + days + QStringLiteral(" Days Late"), true};
    if (job.daysLate > 0)
        return {report::kAlarmMark, true, kBarStart + kBarLength,
                u' ' + days + QStringLiteral(" Days Late!"), false};
    // A bar never runs left of its start nor past its full length.
    const int shown = std::clamp(job.percentage, 0, 100);
    // E.g. 50% ends at 545 + 64 = 609, and 33% at 545 + 42.24, rounded to 587. A percentage over
    // 100 is drawn as 100 but printed as it is in the status.
    const double end =
        static_cast<double>(text::roundHalfEven(kBarStart + shown * kBarLength / 100.0));
    const QString complete = QString::number(job.percentage) + QStringLiteral("% Complete");
    // Above 65 is nearly done, the same cut as statusSquare's 66; 0 or less leaves a zero-length
    // bar at 545 that reads Not Started.
    if (job.percentage > 65) return {report::kNearlyDoneMark, true, end, complete, false};
    if (job.percentage >= 1) return {report::kUnderWayMark, true, end, complete, false};
    return {report::kNotStartedBar, true, end, QStringLiteral("Not Started"), false};
}

namespace {

void drawPage(Printer& printer, ReportKind kind, const ReportJobs& jobs, const QDateTime& now,
              int page, int pages) {
    // Starting the document here ties it to page 1, so pages must be drawn from the first.
    if (page == 1) printer.StartDoc(QPageLayout::Landscape);
    frameFor(printer, kind, page, pages).draw(printer, now);
    printer.FontSize = 9;
    // E.g. with 70 jobs, page 3 covers indices 68 and 69; min stops the last page at the job
    // count.
    const qsizetype first = qsizetype(page - 1) * kJobsPerPage;
    const qsizetype last = std::min(first + kJobsPerPage, jobs.size());
    for (qsizetype i = first; i < last; ++i) {
        const double y = kFirstLine + double(i - first) * kLineStep;
        // Each line is rebuilt from the packed store once and shared by both column printers.
        const ReportJob job = jobs[i];
        printSharedColumns(printer, job, y);
        if (kind == ReportKind::Location)
            printLocationColumns(printer, job, y);
        else
            printPastDueColumns(printer, job, y);
    }
}

}  // namespace

PagedReport jobReport(Printer& printer, ReportKind kind, ReportJobs jobs, const QDateTime& now) {
    const int pages = pagesFor(jobs.size(), kJobsPerPage);
    return {printer, pages, PagedReport::Documents::PageByPage,
            [kind, jobs = std::move(jobs), now](Printer& p, int page, int pages) {
                drawPage(p, kind, jobs, now, page, pages);
            }};
}

int printJobReport(Printer& printer, ReportKind kind, const ReportJobs& jobs, const QDateTime& now,
                   const PagedReport::PageDone& pageDone) {
    // The const reference is copied into jobReport's by-value parameter, which leaves the caller's
    // jobs untouched.
    return jobReport(printer, kind, jobs, now).printAll(pageDone);
}

}  // namespace location
