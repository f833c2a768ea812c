#pragma once
// The frame the plant's printed pages share: a teal title box with a black drop shadow and the
// title centred in it, "Current Date: " at the left and "Current Time: " at the right edge,
// optional centred subtitle and page lines, and a light-green heading band with the column
// heads. Each report gives its own numbers and draws the rest of its page itself.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

class Printer;

namespace report {

inline const QColor kTeal(0, 128, 128);
inline const QColor kBandGreen(192, 255, 192);
// The location report: its own frame, and the marks of a job's progress.
inline const QColor kLocationFrame(16, 119, 128);
inline const QColor kAlarmMark(255, 0, 0);         // late, past its estimate, or not begun
inline const QColor kNearlyDoneMark(255, 255, 0);  // two thirds done or more
inline const QColor kUnderWayMark(0, 0, 255);
inline const QColor kNotStartedBar(Qt::white);
inline const QColor kPastDueMark(255, 255, 0);  // a job past its due date, in the CSR report

// The computer's short date form and time form, as the pages print "now".
QString shortDateText(const QDate& date);
QString longDateText(const QDate& date);
QString timeText(const QTime& time);

// "Page No. 2 of 3".
QString pageLine(int page, int pages);

// The left edge of a text centred on `centre`: half its width rounded to a whole point, a half
// going to the even point.
double centredX(Printer& printer, const QString& text, double centre);

}  // namespace report

struct ReportPageFrame {
    struct Head {
        double x;
        QString text;
    };

    QString title;
    double left = 18;    // title box and date
    double right = 570;  // shadow and right end of the time; the box ends 1 point before
    double titleTop = 9;
    double rightShadowEnd = 30;  // the right shadow runs from y 13 down to here
    double titleCentre = 0;      // 0: the middle of the printable width
    bool roundTitleHalfWidth = true;
    QString subtitle;    // centred at y 36 when not empty
    QString pageLine;    // centred at y 48 when not empty
    double bandTop = 0;  // heading band from bandTop to bandBottom, when they differ
    double bandBottom = 0;
    QList<Head> heads;                   // at bandTop + 1
    QColor frameColour = report::kTeal;  // the title box and the band's edges

    // The whole frame, in this order: title box, shadow, title, date, time, subtitle, page line,
    // band, heads. Leaves "MS Sans Serif" 9 pt, not bold, line width 9.
    void draw(Printer& printer, const QDateTime& now) const;

    void drawTitleBox(Printer& printer) const;
    void drawDateAndTime(Printer& printer, const QDateTime& now) const;
    // The subtitle between the date and the time of `now` on its line, in a smaller face when
    // it must, then the page line.
    void drawCentredLines(Printer& printer, const QDateTime& now) const;
    // How wide a text centred on the date's line may be and keep two blanks from the date and
    // the time, these measured in the printer's current face.
    double centredRoom(Printer& printer, const QDateTime& now) const;
    void drawBand(Printer& printer) const;

private:
    double titleX(Printer& printer) const;
};
