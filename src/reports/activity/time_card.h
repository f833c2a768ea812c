#pragma once
// The employee time card: per employee and day the first log-in, the last log-out, attendance,
// lunch, breaks and payable hours (decimal hours), worked out from the time-clock rows of MODA.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/database.h"

namespace timecard {

// A log-out of "00:00" beside a later log-in: the employee is still logged in, counted out at
// 23:59:59 (in hours).
inline constexpr double kStillLoggedInHours = 0.999988425925926 * 24;

struct Row {
    QString date;  // ISO day
    QString emplId;
    QString name, phone, ssn;
    double timeIn = 0, timeOut = 0, attend = 0, lunch = 0, breaks = 0, payTotal = 0;
};

// The rows of one employee (empty: every employee) from `first` to `last`, both days included;
// an invalid day leaves that end open. `lunchCode` and `breakCode` are the station's break codes.
struct Query {
    QString emplId;
    QDate first, last;
    QString lunchCode, breakCode;
};

// The statement of a query, its values bound in this order: lunch code, break code, then the
// employee and the days the query restricts.
QString statement(const Query& query);
QVariantList boundValues(const Query& query);

std::optional<std::vector<Row>> rows(Database& db, const Query& query);

// The stored query "TimeClock": the unrestricted time card as a view, reading the break codes
// from CONCUR as it runs and counting the hours as the card does (by the instants, in the hour
// the clocks repeat too). Created when missing, replaced when it says otherwise (an earlier
// version's); empty text on success, else "Error n: text".
QString SaveTimeClockQuery(Database& db);
inline constexpr const char* kViewName = "TimeClock";

struct Totals {
    double attended = 0;
    double payable = 0;
};
Totals SumTimeCardTotals(const std::vector<Row>& rows);

// The range choices of the card, in their order.
QStringList rangeChoices();
inline constexpr int kCustomRange = 9;

struct Range {
    QDate first, last;  // an invalid day: that end is open
};
// The days of a range choice on `today` (weeks run Sunday to Saturday); "Custom" gives nothing.
Range rangeFor(int choice, const QDate& today);
// The range as the card describes it: empty for "<All>", the day alone for one day.
QString rangeText(int choice, const Range& range);

QString dateText(const QDate& date);  // as every date box shows it: "mm/dd/yyyy", empty for no day
// A date box's text: empty means an open end; nullopt when it holds no day a date box reads.
std::optional<QDate> parseDateBox(const QString& text);

// Only the last four digits of a social security number show.
QString maskedSsn(const QString& ssn);

}  // namespace timecard
