#include "reports/activity/time_card.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

#include "common/text_rules.h"

namespace timecard {
namespace {

// "hh:mm" as hours after midnight.
QString hoursOf(const QString& column) {
    return QStringLiteral(
               "((CAST(substr(%1, 1, 2) AS INTEGER) * 60 + "
               "CAST(substr(%1, 4, 2) AS INTEGER)) / 60.0)")
        .arg(column);
}

// A duration "hh:mm": the number of its first two characters plus that of its last two / 60.
const QString kElapsedHours = QStringLiteral(
    "(CAST(substr(MODA.ELAPSED, 1, 2) AS REAL) + CAST(substr(MODA.ELAPSED, -2) AS REAL) / 60)");

// The station writes the posting's minute into both log-in and log-out, so a posting in the
// first minute after midnight reads "00:00" in both; only a log-out of "00:00" after a later
// log-in means the employee has not logged out yet.
QString timeOut() {
    return QStringLiteral(
               "MAX(CASE WHEN MODA.SLOGOUTTIME = '00:00' AND MODA.SLOGINTIME <> '00:00' "
               "THEN %1 ELSE %2 END)")
        .arg(kStillLoggedInHours, 0, 'g', 17)
        .arg(hoursOf(QStringLiteral("MODA.SLOGOUTTIME")));
}

// Each MODA row counts once, whatever the shop tables hold twice: the operation is looked for,
// not joined, and the employee's details come from the first row of that number.
QString select(const QString& lunchCode, const QString& breakCode, const QString& restriction) {
    return QStringLiteral(
               "SELECT T.DATE AS DATE, T.EMPLID AS EMPLID, E.Name AS NAME, E.Phone AS PHONE, "
               "E.SSN AS SSN, T.TIMEIN AS TIMEIN, T.TIMEOUT AS TIMEOUT, "
               "T.TIMEOUT - T.TIMEIN AS ATTEND, T.LUNCH AS LUNCH, T.BREAKS AS BREAKS, "
               "T.TIMEOUT - T.TIMEIN - T.LUNCH AS PAYTOT "
               "FROM (SELECT MODA.DATE AS DATE, MODA.EMPLID AS EMPLID, MIN(%1) AS TIMEIN, "
               "%2 AS TIMEOUT, "
               "TOTAL(CASE WHEN MODA.OPCODE = %3 THEN %4 ELSE 0 END) AS LUNCH, "
               "TOTAL(CASE WHEN MODA.OPCODE = %5 THEN %4 ELSE 0 END) AS BREAKS "
               "FROM MODA WHERE EXISTS (SELECT 1 FROM OPN JOIN DEPTS ON DEPTS.DeptID = OPN.DeptID "
               "WHERE OPN.OpCode = MODA.OPCODE)%6 "
               "GROUP BY MODA.DATE, MODA.EMPLID) AS T "
               "JOIN EMPLOYEES AS E ON E.rowid = "
               "(SELECT min(rowid) FROM EMPLOYEES WHERE EmplID = T.EMPLID)")
        .arg(hoursOf(QStringLiteral("MODA.SLOGINTIME")), timeOut(), lunchCode, kElapsedHours,
             breakCode, restriction);
}

double number(const QSqlQuery& q, const char* column) {
    return q.value(QLatin1String(column)).toDouble();
}

// The zone's offset from UTC, in seconds, at an instant.
int offsetAt(qint64 utcSeconds) {
    return QDateTime::fromSecsSinceEpoch(utcSeconds).offsetFromUtc();
}

// The instants a wall-clock time of `day` (in hours) stands for, earliest and latest: one on most
// days; two in the hour the clocks repeat in autumn; none in the hour they skip in spring, where
// the time is read as the zone's next valid instant.
std::pair<qint64, qint64> instantsAt(const QDate& day, double hours) {
    constexpr qint64 kHalfDay = 12 * 3600;
    const qint64 wall =
        QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + qRound64(hours * 3600);
    const int earlierOffset = offsetAt(wall - kHalfDay);
    const int laterOffset = offsetAt(wall + kHalfDay);
    QList<qint64> instants;
    for (const int offset : {earlierOffset, laterOffset})
        if (offsetAt(wall - offset) == offset) instants << wall - offset;
    if (instants.isEmpty()) {
        // In the gap: the clocks jumped past this time. Find the jump, to the second.
        qint64 before = wall - std::max(earlierOffset, laterOffset);
        qint64 after = wall - std::min(earlierOffset, laterOffset);
        const int offsetBefore = offsetAt(before);
        while (after - before > 1) {
            const qint64 middle = before + (after - before) / 2;
            (offsetAt(middle) == offsetBefore ? before : after) = middle;
        }
        return {after, after};
    }
    return {*std::min_element(instants.begin(), instants.end()),
            *std::max_element(instants.begin(), instants.end())};
}

// Log-in and log-out are wall-clock times: on a day the clocks change, the hours between them
// are the real ones only with the change taken off. A time the clocks repeated cannot say which
// of its two instants it was: the log-in is read as the first, the log-out as the second, as a
// shift that runs through the change meets it. No time is ever negative.
void countRealTime(Row& row) {
    const QDate day = QDate::fromString(row.date, Qt::ISODate);
    if (!day.isValid()) return;
    const qint64 in = instantsAt(day, row.timeIn).first;
    const qint64 out = instantsAt(day, row.timeOut).second;
    row.attend = std::max(0.0, (out - in) / 3600.0);
    row.payTotal = std::max(0.0, row.attend - row.lunch);
}

}  // namespace

QString statement(const Query& query) {
    QString restriction;
    if (!query.emplId.isEmpty()) restriction += QStringLiteral(" AND MODA.EMPLID = ?");
    if (query.first.isValid()) restriction += QStringLiteral(" AND MODA.DATE >= ?");
    if (query.last.isValid()) restriction += QStringLiteral(" AND MODA.DATE <= ?");
    return select(QStringLiteral("?"), QStringLiteral("?"), restriction);
}

QVariantList boundValues(const Query& query) {
    QVariantList values{query.lunchCode, query.breakCode};
    if (!query.emplId.isEmpty()) values << query.emplId;
    if (query.first.isValid()) values << query.first.toString(Qt::ISODate);
    if (query.last.isValid()) values << query.last.toString(Qt::ISODate);
    return values;
}

std::optional<std::vector<Row>> rows(Database& db, const Query& query) {
    auto q = db.select(statement(query), boundValues(query));
    if (!q) return std::nullopt;
    std::vector<Row> result;
    while (q->next()) {
        result.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                          q->value(3).toString(), q->value(4).toString(), number(*q, "TIMEIN"),
                          number(*q, "TIMEOUT"), number(*q, "ATTEND"), number(*q, "LUNCH"),
                          number(*q, "BREAKS"), number(*q, "PAYTOT")});
        countRealTime(result.back());
    }
    return result;
}

QString SaveTimeClockQuery(Database& db) {
    const QString sql =
        QStringLiteral("CREATE VIEW IF NOT EXISTS %1 AS ").arg(QLatin1String(kViewName)) +
        select(QStringLiteral("(SELECT OpCode FROM CONCUR WHERE recnum = 1)"),
               QStringLiteral("(SELECT OpCode FROM CONCUR WHERE recnum = 2)"), QString());
    if (db.execute(sql)) return {};
    return QStringLiteral("Error %1: %2").arg(db.error().number).arg(db.error().text);
}

Totals SumTimeCardTotals(const std::vector<Row>& rows) {
    Totals totals;
    for (const Row& row : rows) {
        totals.attended += row.attend;
        totals.payable += row.payTotal;
    }
    return totals;
}

QStringList rangeChoices() {
    return {QStringLiteral("<All>"),      QStringLiteral("Today"),     QStringLiteral("Yesterday"),
            QStringLiteral("This Week"),  QStringLiteral("Last Week"), QStringLiteral("This Month"),
            QStringLiteral("Last Month"), QStringLiteral("This Year"), QStringLiteral("Last Year"),
            QStringLiteral("Custom")};
}

Range rangeFor(int choice, const QDate& today) {
    const int weekday = today.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate lastMonth = monthStart.addMonths(-1);
    switch (choice) {
        case 0:
            return {QDate(1980, 1, 1), QDate()};
        case 1:
            return {today, today};
        case 2:
            return {today.addDays(-1), today.addDays(-1)};
        case 3:
            return {today.addDays(1 - weekday), today};
        case 4:
            return {today.addDays(-weekday - 6), today.addDays(-weekday)};
        case 5:
            return {monthStart, today};
        case 6:
            return {lastMonth, monthStart.addDays(-1)};
        case 7:
            return {QDate(today.year(), 1, 1), today};
        case 8:
            return {QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)};
        default:
            return {};
    }
}

QString rangeText(int choice, const Range& range) {
    if (choice == 0) return {};
    if (choice == 1 || choice == 2) return dateText(range.first);
    return dateText(range.first) + QStringLiteral(" - ") + dateText(range.last);
}

QString dateText(const QDate& date) {
    return text::dateInBox(date);
}

std::optional<QDate> parseDateBox(const QString& text) {
    if (text.trimmed().isEmpty()) return QDate();
    return text::typedDate(text);
}

QString maskedSsn(const QString& ssn) {
    QString digits = ssn;
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    if (digits.isEmpty()) return {};
    return QStringLiteral("***-**-") + digits.right(4);
}

}  // namespace timecard
