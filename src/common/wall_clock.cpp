#include "common/wall_clock.h"

#include <QList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <ctime>

namespace wallclock {
namespace {

constexpr qint64 kHalfDay = 12 * 3600;
constexpr double kMsPerDay = 86400000.0;

// The day's midnight read as if it were UTC: a wall-clock time plus this is "wall seconds".
qint64 wallMidnight(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

// The first instant in (before, after] whose offset is no longer the one at `before`.
qint64 changeBetween(qint64 before, qint64 after) {
    const int offsetBefore = offsetAt(before);
    while (after - before > 1) {
        const qint64 middle = before + (after - before) / 2;
        (offsetAt(middle) == offsetBefore ? before : after) = middle;
    }
    return after;
}

}  // namespace

// From the C library's zone, which every local time Qt reads (the clock's included) brings up to
// date first. Read through Qt, each offset looked at the zone's file again, a dozen times a
// posting.
int offsetAt(qint64 utcSeconds) {
    const std::time_t instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr)
        return QDateTime::fromSecsSinceEpoch(utcSeconds).offsetFromUtc();
    return static_cast<int>(local.tm_gmtoff);
}

QList<OffsetChange> offsetChanges(qint64 from, qint64 to) {
    constexpr qint64 kStep = 6 * 2 * kHalfDay;
    QList<OffsetChange> changes;
    int offset = offsetAt(from);
    for (qint64 at = from; at < to; at += kStep) {
        const int next = offsetAt(at + kStep);
        if (next == offset) continue;
        changes.append({changeBetween(at, at + kStep), offset, next});
        offset = next;
    }
    return changes;
}

RepeatedSpan repeatedOn(const QDate& day) {
    const qint64 midnight = wallMidnight(day);
    // Around the day wide enough for any zone's offset: the change, if any, lies between.
    const qint64 before = midnight - kHalfDay - kHalfDay;
    const qint64 after = midnight + 4 * kHalfDay;
    const int offsetBefore = offsetAt(before);
    const int offsetAfter = offsetAt(after);
    if (offsetAfter >= offsetBefore) return {};
    const qint64 back = changeBetween(before, after);
    const qint64 wallAtBack = back + offsetAfter - midnight;
    if (wallAtBack < 0 || wallAtBack >= 2 * kHalfDay) return {};
    return {int(wallAtBack), int(wallAtBack + offsetBefore - offsetAfter), back};
}

Occurrence occurrenceOf(const QDateTime& at) {
    const RepeatedSpan span = repeatedOn(at.date());
    if (!span.holds(at.time().msecsSinceStartOfDay() / 1000)) return Occurrence::Only;
    return at.toSecsSinceEpoch() < span.clocksBack ? Occurrence::First : Occurrence::Second;
}

std::pair<qint64, qint64> instantsAt(const QDate& day, qint64 secondOfDay) {
    const qint64 wall = wallMidnight(day) + secondOfDay;
    const int earlierOffset = offsetAt(wall - kHalfDay);
    const int laterOffset = offsetAt(wall + kHalfDay);
    QList<qint64> instants;
    for (const int offset : {earlierOffset, laterOffset})
        if (offsetAt(wall - offset) == offset) instants << wall - offset;
    if (instants.isEmpty()) {
        // In the gap: the clocks jumped past this time.
        const qint64 jump = changeBetween(wall - std::max(earlierOffset, laterOffset),
                                          wall - std::min(earlierOffset, laterOffset));
        return {jump, jump};
    }
    return {*std::min_element(instants.begin(), instants.end()),
            *std::max_element(instants.begin(), instants.end())};
}

double occurrenceMarkMs(Occurrence occurrence) {
    switch (occurrence) {
        case Occurrence::First:
            return 0.25;
        case Occurrence::Second:
            return 0.5;
        default:
            return 0;
    }
}

Occurrence occurrenceInReading(double days) {
    const double ms = days * kMsPerDay;
    const int quarters = int(std::lround((ms - std::floor(ms)) * 4)) % 4;
    return quarters == 1   ? Occurrence::First
           : quarters == 2 ? Occurrence::Second
                           : Occurrence::Only;
}

QString occurrenceInReadingSql(const QString& column) {
    // The quarter of a millisecond, rounded: 4 stands for a reading a hair under the next one.
    return QStringLiteral(
               "coalesce(CAST(round((%1 * 86400000.0 - CAST(%1 * 86400000.0 AS "
               "INTEGER)) * 4) AS INTEGER) % 4, 0)")
        .arg(column);
}

}  // namespace wallclock
