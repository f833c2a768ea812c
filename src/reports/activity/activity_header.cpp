/*
 * Draws the top of an activity report page and reads the job's header data from JOBLOG.
 * PrintActivityHeader draws the title frame, the date and time, the centred range line and the
 * large job number. It then draws the two framed blocks, whose labels and values drawBlock fills
 * from the optional JobHeader; with no header it prints blank values. readJobHeader reports a
 * failure when the query cannot run and nothing when no row matches. The optional progress
 * callback is told how far the drawing has got.
 */
#include "reports/activity/activity_header.h"

#include <QLocale>
#include <cmath>

#include "common/printer.h"
#include "common/report_output.h"
#include "common/report_page_frame.h"
#include "common/text_rules.h"
#include "reports/activity/hours_text.h"

namespace activity {
namespace {

constexpr double kLeft = 36;
constexpr double kRight = 551;
// Where the block's values end: the right edges of its two boxes.
constexpr double kLeftBlockEnd = 391;
constexpr double kRightBlockEnd = kRight;

using reportout::printInColumn;

QString dateText(const QDate& date) {
    // An invalid date prints as empty text; a valid one prints as two-digit month, two-digit day
    // and four-digit year.
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate dateOf(const QVariant& value) {
    // The stored text is parsed as an ISO date; a null or any other form gives an invalid QDate,
    // which prints empty.
    return QDate::fromString(value.toString(), Qt::ISODate);
}

// Left edge of a text centred between the frame's edges.
double centredInFrame(Printer& printer, const QString& text) {
    // The text is centred on 293.5; for example, a text 200 points wide starts at 18 + (551 - 200)
    // / 2 = 193.5.
    return 18 + (kRight - printer.TextWidth(text)) / 2;
}

void printRightAligned(Printer& printer, double x, double y, const QString& text) {
    printer.PrintAt(x - printer.TextWidth(text), y, text);
}

void labelBox(Printer& printer, double x1, double x2) {
    printer.FilledBox(x1, 87, x2, 99, report::kBandGreen);
    printer.Box(x1, 87, x2, 99, report::kTeal);
}

void drawBlockFrames(Printer& printer) {
    printer.DrawWidth = 9;
    // The left block spans 36 to 391 with its label column at 36 to 90, and the right block spans
    // 396 to 551 with labels at 396 to 452.
    printer.FilledBox(36, 87, 90, 147, report::kBandGreen);
    printer.Box(36, 87, 391, 147, report::kTeal);
    printer.Line(90, 87, 90, 147, report::kTeal);
    printer.FilledBox(396, 87, 452, 147, report::kBandGreen);
    printer.Box(396, 87, 551, 147, report::kTeal);
    printer.Line(452, 87, 452, 147, report::kTeal);
}

void drawBlock(Printer& printer, const HeaderPage& page, const std::function<void(int)>& progress) {
    const std::optional<JobHeader>& h = page.header;
    // A value is read from the header only when one was found; otherwise the labels print with
    // empty values.
    auto value = [&](auto field) { return h ? field(*h) : QString(); };
    printer.FontSize = 9;
    printer.ForeColor = Qt::black;
    printRightAligned(printer, 450, 88, QStringLiteral("Start Date: "));
    // These values carry on from PrintActivityHeader's 10 and 30; 50 is reported twice.
    progress(40);
    printRightAligned(printer, 90, 88, QStringLiteral("Job No: "));
    printInColumn(printer, 95, 88, page.job, 165);
    progress(50);
    labelBox(printer, 165, 210);
    printRightAligned(printer, 210, 88, QStringLiteral("Est $: "));
    // The cost and the estimated time are shrunk to fit their narrow cells, while the other values
    // are held to their column ends.
    reportout::printShrunkInColumn(
        printer, 215, 88, value([](const JobHeader& j) { return costText(j.estCost); }), 280);
    labelBox(printer, 280, 325);
    printRightAligned(printer, 325, 88, QStringLiteral("Est Time: "));
    reportout::printShrunkInColumn(printer, 330, 88, value([](const JobHeader& j) {
                                       // EstHrs is stored as text and is turned into a number
                                       // before hoursText formats it.
                                       return hoursText(text::numericValue(j.estHrs));
                                   }),
                                   kLeftBlockEnd);
    progress(50);
    printInColumn(printer, 460, 88, value([](const JobHeader& j) { return dateText(j.startDate); }),
                  kRightBlockEnd);
    progress(60);
    printRightAligned(printer, 90, 100, QStringLiteral("Acct Name: "));
    printInColumn(printer, 95, 100, value([](const JobHeader& j) { return j.acctName; }),
                  kLeftBlockEnd);
    printRightAligned(printer, 450, 100, QStringLiteral("Proof Date: "));
    printInColumn(printer, 460, 100,
                  value([](const JobHeader& j) { return dateText(j.proofDate); }), kRightBlockEnd);
    progress(70);
    printRightAligned(printer, 90, 112, QStringLiteral("Phone: "));
    printInColumn(printer, 95, 112, value([](const JobHeader& j) { return j.phone; }),
                  kLeftBlockEnd);
    printRightAligned(printer, 450, 112, QStringLiteral("Press Date: "));
    printInColumn(printer, 460, 112,
                  value([](const JobHeader& j) { return dateText(j.pressDate); }), kRightBlockEnd);
    printRightAligned(printer, 90, 124, QStringLiteral("Description: "));
    printInColumn(printer, 95, 124, value([](const JobHeader& j) { return j.desc; }),
                  kLeftBlockEnd);
    printRightAligned(printer, 450, 124, QStringLiteral("Bind Date: "));
    printInColumn(printer, 460, 124, value([](const JobHeader& j) { return dateText(j.bindDate); }),
                  kRightBlockEnd);
    printRightAligned(printer, 450, 136, QStringLiteral("Due Date: "));
    printInColumn(printer, 460, 136, value([](const JobHeader& j) { return dateText(j.dueDate); }),
                  kRightBlockEnd);
}

}  // namespace

Found<JobHeader> readJobHeader(Database& db, const QString& job) {
    // The query takes the row with the highest rowid when several JOBLOG rows share the job
    // number.
    auto q = db.select(QStringLiteral("SELECT EstCost, EstHrs, AcctName, Phone, [Desc], "
                                      "StartDate, ProofDate, PressDate, BindDate, DueDate "
                                      "FROM JOBLOG WHERE Job = ? ORDER BY rowid DESC LIMIT 1"),
                       {job});
    // A query that cannot run is a failure, which is kept apart from a job that has no row.
    if (!q) return Found<JobHeader>::failure();
    if (!q->next()) return Found<JobHeader>::nothing();
    // The values follow the SELECT's column order. EstCost stays a QVariant, so a null cost can be
    // told apart from a zero one.
    return JobHeader{q->value(0),
                     q->value(1).toString(),
                     q->value(2).toString(),
                     q->value(3).toString(),
                     q->value(4).toString(),
                     dateOf(q->value(5)),
                     dateOf(q->value(6)),
                     dateOf(q->value(7)),
                     dateOf(q->value(8)),
                     dateOf(q->value(9))};
}

QString costText(const QVariant& cost) {
    // A null cost prints empty. Otherwise the cost gets two decimals with English grouping and the
    // sign before the dollar, so -1234.5 gives "-$1,234.50"; a value that does not convert becomes
    // 0 and prints "$0.00".
    if (cost.isNull()) return {};
    const double value = cost.toDouble();
    const QString digits = QLocale(QLocale::English).toString(std::abs(value), 'f', 2);
    return (value < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

void PrintActivityHeader(Printer& printer, const HeaderPage& page, const QDateTime& now,
                         const std::function<void(int)>& progress) {
    if (page.job.isEmpty()) return;  // no job chosen: the caller's part of the page only
    // The callback is wrapped so an empty function is never called.
    const auto tell = [&](int value) {
        if (progress) progress(value);
    };
    tell(10);
    ReportPageFrame frame;
    frame.title = page.title;
    frame.left = kLeft;
    frame.right = kRight;
    frame.rightShadowEnd = 31;
    frame.titleCentre = 275.5;
    frame.drawTitleBox(printer);
    tell(30);
    frame.drawDateAndTime(printer, now);
    const QString range = QStringLiteral("Job Displayed  with a Date Range of: ") +
                          page.rangeStart + QStringLiteral(" to ") + page.rangeEnd;
    printer.PrintAt(centredInFrame(printer, range), 36, range);
    // The job number's top is one text line below the range line, measured in the font the range
    // printed in.
    const double jobTop = 36 + printer.TextHeight();
    printer.FontName = QStringLiteral("Courier");
    printer.FontSize = 36;
    printer.FontBold = true;
    printer.PrintAt(centredInFrame(printer, page.job), jobTop, page.job);
    // The block's font is restored before the 36-point job number's settings can affect
    // drawBlock's measuring.
    printer.FontName = QStringLiteral("MS Sans Serif");
    printer.FontBold = false;
    printer.DrawWidth = 9;
    drawBlockFrames(printer);
    drawBlock(printer, page, tell);
}

}  // namespace activity
