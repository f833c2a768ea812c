/*
 * Formats the date, time and page texts the report frames print, and draws a ReportPageFrame in
 * four passes: title box with shadow and title, the date and time line, the centred subtitle and
 * page line, then the heading band. Dates and times follow the system locale, or United States
 * English when the system is at the C locale. centredRoom measures the date and time in whatever
 * face is current, so drawCentredLines relies on the date and time pass having set the 9-point
 * face first.
 */
#include "common/report_page_frame.h"

#include <QLocale>
#include <QRegularExpression>

#include "common/printer.h"
#include "common/report_output.h"
#include "common/text_rules.h"

namespace report {
namespace {
// A computer left at the bare C locale prints dates and times the way the plant's own
// computers do.
QLocale pageLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : system;
}
}  // namespace

QString shortDateText(const QDate& date) {
    const QLocale locale = pageLocale();
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The short form with a four-digit year, as the plant's computers are set.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), "yyyy");
    return locale.toString(date, format);
}

QString longDateText(const QDate& date) {
    return pageLocale().toString(date, QLocale::LongFormat);
}

QString timeText(const QTime& time) {
    const QLocale locale = pageLocale();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Each run of t is removed along with the blanks before it, so h:mm:ss AP t becomes h:mm:ss
    // AP, and trimming drops any blanks left at the ends.
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));  // no time zone
    return locale.toString(time, format.trimmed());
}

QString pageLine(int page, int pages) {
    return QStringLiteral("Page No. %1 of %2").arg(page).arg(pages);
}

double centredX(Printer& printer, const QString& text, double centre) {
    // Half the width is rounded before it is subtracted, so the left edge lands on a whole point
    // when the centre is whole: a width of 41 gives a half of 20.5, which rounds to 20.
    return centre - static_cast<double>(text::roundHalfEven(printer.TextWidth(text) / 2));
}

}  // namespace report

namespace {
QString dateLine(const QDateTime& now) {
    return QStringLiteral("Current Date: ") + report::shortDateText(now.date());
}
QString timeLine(const QDateTime& now) {
    return QStringLiteral("Current Time: ") + report::timeText(now.time());
}
}  // namespace

void ReportPageFrame::draw(Printer& printer, const QDateTime& now) const {
    drawTitleBox(printer);
    drawDateAndTime(printer, now);
    drawCentredLines(printer, now);
    drawBand(printer);
}

double ReportPageFrame::titleX(Printer& printer) const {
    // A titleCentre of 0 or below centres the title on half the printable width.
    const double centre = titleCentre > 0 ? titleCentre : printer.ScaleWidth() / 2;
    if (roundTitleHalfWidth) return report::centredX(printer, title, centre);
    // Without roundTitleHalfWidth the exact half width is used, so the title may start at a
    // fraction of a point.
    return centre - printer.TextWidth(title) / 2;
}

void ReportPageFrame::drawTitleBox(Printer& printer) const {
    printer.FontName = QStringLiteral("MS Sans Serif");
    printer.FontBold = false;
    printer.DrawWidth = 9;
    printer.Box(left, 8, right - 1, 30, frameColour);
    printer.DrawWidth = 18;
    printer.Line(41, 31, right, 31, Qt::black);
    printer.DrawWidth = 24;
    printer.Line(right, 13, right, rightShadowEnd, Qt::black);
    printer.DrawWidth = 9;
    printer.FontSize = 18;
    printer.PrintAt(titleX(printer), titleTop, title);
}

void ReportPageFrame::drawDateAndTime(Printer& printer, const QDateTime& now) const {
    printer.FontName = QStringLiteral("MS Sans Serif");
    printer.FontBold = false;
    printer.FontSize = 9;
    printer.DrawWidth = 9;
    printer.PrintAt(left, 36, dateLine(now));
    const QString time = timeLine(now);
    // The time is right-aligned by its measured width, so it ends exactly at right.
    printer.PrintAt(right - printer.TextWidth(time), 36, time);
}

double ReportPageFrame::centredRoom(Printer& printer, const QDateTime& now) const {
    const double centre = printer.ScaleWidth() / 2;
    const double dateEnd = left + printer.TextWidth(dateLine(now));
    const double timeStart = right - printer.TextWidth(timeLine(now));
    const double blanks = printer.TextWidth(QStringLiteral("  "));
    // Twice the nearer gap keeps a text centred on the centre clear on both sides. With the centre
    // at 297, the date ending at 140, the time starting at 480 and two blanks 6 wide, the room is
    // 2 * (min(157, 183) - 6) = 302.
    return 2 * (std::min(centre - dateEnd, timeStart - centre) - blanks);
}

void ReportPageFrame::drawCentredLines(Printer& printer, const QDateTime& now) const {
    const double centre = printer.ScaleWidth() / 2;
    if (!subtitle.isEmpty()) {
        const double room = centredRoom(printer, now);
        const double size = printer.FontSize;
        // shrinkBelow may lower FontSize, so the saved size is restored after printing, and the
        // page line then prints in the same face as the date.
        const QString shown = reportout::shrinkBelow(printer, subtitle, room);
        printer.PrintAt(report::centredX(printer, shown, centre), 36, shown);
        printer.FontSize = size;
    }
    if (!pageLine.isEmpty())
        printer.PrintAt(report::centredX(printer, pageLine, centre), 48, pageLine);
}

void ReportPageFrame::drawBand(Printer& printer) const {
    // Equal top and bottom values, such as the default 0 and 0, mean no band and no heads.
    if (bandTop == bandBottom) return;
    printer.DrawWidth = 9;
    // The band is filled first, so the bottom line and the box edges are drawn over the green.
    printer.FilledBox(left, bandTop, right, bandBottom, report::kBandGreen);
    printer.Line(left, bandBottom, right, bandBottom, frameColour);
    printer.Box(left, bandTop, right, bandBottom, frameColour);
    for (const Head& head : heads) printer.PrintAt(head.x, bandTop + 1, head.text);
}
