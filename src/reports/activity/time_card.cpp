#include "reports/activity/time_card.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <algorithm>

#include "common/raw_rows.h"
#include "common/text_rules.h"
#include "common/wall_clock.h"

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

// In the hour the clocks repeat, which occurrence each row's reading marks: the earliest log-in
// apart from those marked second, the earliest of those, the latest log-out apart from those
// marked first.
QString occurrenceColumns() {
    const QString occurrence = wallclock::occurrenceInReadingSql(QStringLiteral("MODA.TIMESTAMP"));
    return QStringLiteral(
               ", MIN(CASE WHEN %1 <> 2 THEN %2 END) AS INNOTSECOND, "
               "MIN(CASE WHEN %1 = 2 THEN %2 END) AS INSECOND, "
               "MAX(CASE WHEN %1 <> 1 THEN %3 END) AS OUTNOTFIRST")
        .arg(occurrence, hoursOf(QStringLiteral("MODA.SLOGINTIME")),
             hoursOf(QStringLiteral("MODA.SLOGOUTTIME")));
}

// Each MODA row counts once, whatever the shop tables hold twice: the operation is looked for,
// not joined, and the employee's details come from the first row of that number. The card's
// own rows carry the occurrences too (`withOccurrences`), and so does the stored query within.
QString select(const QString& lunchCode, const QString& breakCode, const QString& restriction,
               bool withOccurrences) {
    return QStringLiteral(
               "SELECT T.DATE AS DATE, T.EMPLID AS EMPLID, E.Name AS NAME, E.Phone AS PHONE, "
               "E.SSN AS SSN, T.TIMEIN AS TIMEIN, T.TIMEOUT AS TIMEOUT, "
               "T.TIMEOUT - T.TIMEIN AS ATTEND, T.LUNCH AS LUNCH, T.BREAKS AS BREAKS, "
               "T.TIMEOUT - T.TIMEIN - T.LUNCH AS PAYTOT%7 "
               "FROM (SELECT MODA.DATE AS DATE, MODA.EMPLID AS EMPLID, MIN(%1) AS TIMEIN, "
               "%2 AS TIMEOUT, "
               "TOTAL(CASE WHEN MODA.OPCODE = %3 THEN %4 ELSE 0 END) AS LUNCH, "
               "TOTAL(CASE WHEN MODA.OPCODE = %5 THEN %4 ELSE 0 END) AS BREAKS%8 "
               "FROM MODA WHERE EXISTS (SELECT 1 FROM OPN JOIN DEPTS ON DEPTS.DeptID = OPN.DeptID "
               "WHERE OPN.OpCode = MODA.OPCODE)%6 "
               "GROUP BY MODA.DATE, MODA.EMPLID) AS T "
               "JOIN EMPLOYEES AS E ON E.rowid = "
               "(SELECT min(rowid) FROM EMPLOYEES WHERE EmplID = T.EMPLID)")
        .arg(hoursOf(QStringLiteral("MODA.SLOGINTIME")), timeOut(), lunchCode, kElapsedHours,
             breakCode, restriction,
             withOccurrences ? QStringLiteral(", T.INNOTSECOND, T.INSECOND, T.OUTNOTFIRST")
                             : QString(),
             withOccurrences ? occurrenceColumns() : QString());
}

// A stored reading's occurrences, when the day repeats an hour.
struct Occurrences {
    QVariant inNotSecond, inSecond, outNotFirst;
};

qint64 secondsOf(double hours) {
    return qRound64(hours * 3600);
}

// Log-in and log-out are wall-clock times: on a day the clocks change, the hours between them
// are the real ones only with the change taken off. In the hour the clocks repeat, a reading
// marked with its occurrence is taken as it was: the day starts at the earliest instant and ends
// at the latest. A reading that cannot say is read as a shift running through the change meets
// it: a log-in as the first, a log-out as the second. No time is ever negative.
void countRealTime(Row& row, const Occurrences& occurrences) {
    const QDate day = QDate::fromString(row.date, Qt::ISODate);
    if (!day.isValid()) return;
    qint64 in = wallclock::instantsAt(day, secondsOf(row.timeIn)).first;
    qint64 out = wallclock::instantsAt(day, secondsOf(row.timeOut)).second;
    const wallclock::RepeatedSpan repeated = wallclock::repeatedOn(day);
    if (!repeated.isEmpty()) {
        const auto& [notSecond, second, notFirst] = occurrences;
        // Every log-in before the repeated hour ends, but those marked second, comes first.
        if (!second.isNull() &&
            (notSecond.isNull() || secondsOf(notSecond.toDouble()) >= repeated.to)) {
            row.timeIn = second.toDouble();
            in = wallclock::instantsAt(day, secondsOf(row.timeIn)).second;
        } else if (!notSecond.isNull()) {
            row.timeIn = notSecond.toDouble();
            in = wallclock::instantsAt(day, secondsOf(row.timeIn)).first;
        }
        // A last log-out inside the repeated hour: the latest not marked first, if it is there.
        if (repeated.holds(secondsOf(row.timeOut))) {
            if (!notFirst.isNull() && repeated.holds(secondsOf(notFirst.toDouble()))) {
                row.timeOut = notFirst.toDouble();
                out = wallclock::instantsAt(day, secondsOf(row.timeOut)).second;
            } else {
                out = wallclock::instantsAt(day, secondsOf(row.timeOut)).first;
            }
        }
    }
    row.attend = std::max(0.0, (out - in) / 3600.0);
    row.payTotal = std::max(0.0, row.attend - row.lunch);
}

}  // namespace

QString statement(const Query& query) {
    QString restriction;
    if (!query.emplId.isEmpty()) restriction += QStringLiteral(" AND MODA.EMPLID = ?");
    if (query.first.isValid()) restriction += QStringLiteral(" AND MODA.DATE >= ?");
    if (query.last.isValid()) restriction += QStringLiteral(" AND MODA.DATE <= ?");
    return select(QStringLiteral("?"), QStringLiteral("?"), restriction, true);
}

QVariantList boundValues(const Query& query) {
    QVariantList values{query.lunchCode, query.breakCode};
    if (!query.emplId.isEmpty()) values << query.emplId;
    if (query.first.isValid()) values << query.first.toString(Qt::ISODate);
    if (query.last.isValid()) values << query.last.toString(Qt::ISODate);
    return values;
}

// Read straight through SQLite, as the job listing: through QtSql, every value of the card's
// rows wrapped and each column found by its name cost over twice the statement's own read.
std::optional<std::vector<Row>> rows(Database& db, const Query& query) {
    DbError error;
    auto q = RawRows::select(db.filePath(), statement(query), boundValues(query), error);
    if (!q) {
        db.noteError(error);
        return std::nullopt;
    }
    // The columns in the statement's order.
    enum { Date, EmplId, Name, Phone, Ssn, TimeIn, TimeOut, Attend, Lunch, Breaks, PayTotal,
           InNotSecond, InSecond, OutNotFirst };
    const auto maybe = [&](int column) {
        return q->isNull(column) ? QVariant() : QVariant(q->real(column));
    };
    std::vector<Row> result;
    while (q->next()) {
        result.push_back({q->text(Date), q->text(EmplId), q->text(Name), q->text(Phone),
                          q->text(Ssn), q->real(TimeIn), q->real(TimeOut), q->real(Attend),
                          q->real(Lunch), q->real(Breaks), q->real(PayTotal)});
        countRealTime(result.back(), {maybe(InNotSecond), maybe(InSecond), maybe(OutNotFirst)});
    }
    if (q->failed()) {
        db.noteError(q->error());
        return std::nullopt;
    }
    return result;
}

namespace {

// The stored query counts as the card does, by the instants its wall-clock times stand for, in
// SQL alone for the programs that read it, and by the zone of the program that wrote it (the
// card's own), not by whoever reads it: the zone's changes are written into it.

// Hours of the day as a wall-clock reading of the row's day in "wall seconds" (the reading as if
// it were UTC).
QString wallColumn(const QString& hours, const QString& name) {
    return QStringLiteral(
               ", (CAST(strftime('%s', C.DATE) AS INTEGER) + CAST(round(C.%1 * 3600) AS INTEGER)) "
               "AS W%2")
        .arg(hours, name);
}

constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2099;
constexpr qint64 kNever = 99999999999;
// A change as the text holds it: the instant (11 characters), the offsets before and after (6).
constexpr int kChangeWidth = 23;

// The zone's changes of each year, the same number a year (`slots`, a year's slots it does not
// use holding a change that never comes), as text read by position: a view holds no table, and
// a text is one word to the engine however long it is, where the same as comparisons cost every
// connection to the plant the time to read them.
struct PackedChanges {
    QString text;
    int slots = 1;
};

PackedChanges packedChanges() {
    const auto startOf = [](int year) {
        return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    };
    QList<QList<wallclock::OffsetChange>> byYear(kLastYear - kFirstYear + 1);
    for (const wallclock::OffsetChange& change :
         wallclock::offsetChanges(startOf(kFirstYear), startOf(kLastYear + 1)))
        byYear[QDateTime::fromSecsSinceEpoch(change.at, Qt::UTC).date().year() - kFirstYear].append(
            change);
    PackedChanges packed;
    for (const auto& year : byYear) packed.slots = std::max(packed.slots, int(year.size()));
    int offset = wallclock::offsetAt(startOf(kFirstYear));
    for (const auto& year : byYear)
        for (int slot = 0; slot < packed.slots; ++slot) {
            const wallclock::OffsetChange change =
                slot < year.size() ? year[slot] : wallclock::OffsetChange{kNever, offset, offset};
            packed.text += QStringLiteral("%1%2%3")
                               .arg(change.at, 11)
                               .arg(change.before, 6)
                               .arg(change.after, 6);
            offset = change.after;
        }
    return packed;
}

// Each row's change of the clocks: the last of its year's that came before the end of its day
// at the latest (38 hours after its midnight as UTC, any zone's offset taken), or the year's
// first. Far from the day it counts all of the day's times alike, as an ordinary day does.
QString changeOfTheDay(const PackedChanges& changes) {
    const auto at = [](const QString& slot, int field, int width) {
        return QStringLiteral("CAST(substr(Z, B + (%1) * %2 + %3, %4) AS INTEGER)")
            .arg(slot)
            .arg(kChangeWidth)
            .arg(field)
            .arg(width);
    };
    QStringList cameBefore;
    for (int slot = 0; slot < changes.slots; ++slot)
        cameBefore << QStringLiteral("(%1 <= X)").arg(at(QString::number(slot), 0, 11));
    const QString year =
        QStringLiteral("min(max(CAST(strftime('%Y', X, 'unixepoch') AS INTEGER), %1), %2)")
            .arg(kFirstYear)
            .arg(kLastYear);
    return QStringLiteral(
               "SELECT *, %1 AS P, %2 AS O1, %3 AS O2 FROM ("
               "SELECT *, max(1, %4) AS K FROM ("
               "SELECT *, (%5 - %6) * %7 * %8 + 1 AS B FROM (")
        .arg(at(QStringLiteral("K - 1"), 0, 11), at(QStringLiteral("K - 1"), 11, 6),
             at(QStringLiteral("K - 1"), 17, 6), cameBefore.join(QStringLiteral(" + ")), year)
        .arg(kFirstYear)
        .arg(changes.slots)
        .arg(kChangeWidth);
}

// The earliest or latest instant a wall time stands for, by its day's change: before the change
// less the offset before it, after it less the one after; in the hour the clocks skip, the
// instant they jumped.
QString instantColumn(const QString& name, bool latest) {
    const QString before = QStringLiteral("W%1 - O1 < P").arg(name);
    const QString after = QStringLiteral("W%1 - O2 >= P").arg(name);
    return QStringLiteral(
               ", CASE WHEN %1 THEN W%3 - %4 WHEN %2 THEN W%3 - %5 ELSE P + W%3 * 0 END "
               "AS I%3")
        .arg(latest ? after : before, latest ? before : after, name,
             latest ? QStringLiteral("O2") : QStringLiteral("O1"),
             latest ? QStringLiteral("O1") : QStringLiteral("O2"));
}

// The card's figures from the instants: the day starts at the earliest log-in instant (those
// marked second read at their second occurrence) and ends at the latest log-out instant (the
// last log-out read at its first occurrence, those not marked first at their second).
QString countedByTheInstant(const QString& lunchCode, const QString& breakCode) {
    const QString card = select(lunchCode, breakCode, QString(), true);
    const QString walls = wallColumn(QStringLiteral("INNOTSECOND"), QStringLiteral("1")) +
                          wallColumn(QStringLiteral("INSECOND"), QStringLiteral("2")) +
                          wallColumn(QStringLiteral("OUTNOTFIRST"), QStringLiteral("3")) +
                          wallColumn(QStringLiteral("TIMEOUT"), QStringLiteral("4"));
    const PackedChanges changes = packedChanges();
    const QString instants =
        instantColumn(QStringLiteral("1"), false) + instantColumn(QStringLiteral("2"), true) +
        instantColumn(QStringLiteral("3"), true) + instantColumn(QStringLiteral("4"), false);
    return QStringLiteral(
               "SELECT DATE, EMPLID, NAME, PHONE, SSN, TIMEIN, TIMEOUT, ATTEND, LUNCH, BREAKS, "
               "max(0.0, ATTEND - LUNCH) AS PAYTOT FROM ("
               "SELECT DATE, EMPLID, NAME, PHONE, SSN, LUNCH, BREAKS, "
               "CASE WHEN I2 IS NOT NULL AND (I1 IS NULL OR I2 < I1) "
               "THEN INSECOND ELSE INNOTSECOND END AS TIMEIN, "
               "CASE WHEN I3 IS NOT NULL AND I3 > I4 THEN OUTNOTFIRST ELSE TIMEOUT END AS TIMEOUT, "
               "max(0.0, (CASE WHEN I3 IS NOT NULL AND I3 > I4 THEN I3 ELSE I4 END - "
               "CASE WHEN I2 IS NOT NULL AND (I1 IS NULL OR I2 < I1) THEN I2 ELSE I1 END) "
               "/ 3600.0) AS ATTEND "
               "FROM (SELECT *%1 FROM (%2SELECT C.*%3, '%4' AS Z, "
               "CAST(strftime('%s', C.DATE) AS INTEGER) + 136800 AS X FROM (%5) AS C))))))")
        .arg(instants, changeOfTheDay(changes), walls, changes.text, card);
}

}  // namespace

QString SaveTimeClockQuery(Database& db) {
    const auto failed = [&db] {
        return QStringLiteral("Error %1: %2").arg(db.error().number).arg(db.error().text);
    };
    const QString view = QLatin1String(kViewName);
    const QString body =
        countedByTheInstant(QStringLiteral("(SELECT OpCode FROM CONCUR WHERE recnum = 1)"),
                            QStringLiteral("(SELECT OpCode FROM CONCUR WHERE recnum = 2)"));
    auto stored = db.select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' "
                                           "AND name = ? COLLATE NOCASE"),
                            {view});
    if (!stored) return failed();
    const bool present = stored->next();
    if (present && stored->value(0).toString().endsWith(body)) return {};
    stored.reset();
    // An earlier version's view counted the hour the clocks repeat by the wall clock: replaced.
    Transaction transaction(db);
    if (!transaction.isActive()) return failed();
    if ((present && !db.execute(QStringLiteral("DROP VIEW %1").arg(view))) ||
        !db.execute(QStringLiteral("CREATE VIEW %1 AS ").arg(view) + body) || !transaction.commit())
        return failed();
    return {};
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
