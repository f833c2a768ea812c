#pragma once
// Wall-clock times and the instants they stand for. Stored times are the plant's wall-clock
// readings without their offset from UTC: on most days each names one instant, in the hour the
// clocks skip in spring none, in the hour they repeat in autumn two.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

namespace wallclock {

// The wall-clock times of a day that the clocks repeat, as seconds after midnight [from, to),
// and the instant the repetition begins (the clocks go back). Empty on every other day.
struct RepeatedSpan {
    int from = 0;
    int to = 0;
    qint64 clocksBack = 0;  // seconds since the epoch
    bool isEmpty() const { return from >= to; }
    bool holds(int secondOfDay) const { return secondOfDay >= from && secondOfDay < to; }
};
RepeatedSpan repeatedOn(const QDate& day);

// Which of its instants a reading is: the only one, or the first or second of a repeated time.
enum class Occurrence { Only, First, Second };
Occurrence occurrenceOf(const QDateTime& at);

// The instants (seconds since the epoch) a wall-clock time of `day` stands for, earliest and
// latest: the same one on most days; two in the hour the clocks repeat; none in the hour they
// skip, where the time is read as the zone's next valid instant.
std::pair<qint64, qint64> instantsAt(const QDate& day, qint64 secondOfDay);

// The zone's changes of its offset from UTC between two instants (seconds since the epoch), in
// order: when each came, and the offsets before and after it. Changes less than six days apart
// count as one.
struct OffsetChange {
    qint64 at = 0;
    int before = 0;
    int after = 0;
};
QList<OffsetChange> offsetChanges(qint64 from, qint64 to);
// The zone's offset from UTC at an instant.
int offsetAt(qint64 utcSeconds);

// A stored clock reading (days since 30 December 1899, the time of day as the fraction, to the
// millisecond) carries the occurrence of a repeated time in the fraction of its millisecond: a
// quarter for the first, a half for the second, nothing otherwise. No reader looks finer than a
// second; a reading without the mark (another program's, an earlier version's) says nothing.
double occurrenceMarkMs(Occurrence occurrence);
Occurrence occurrenceInReading(double days);
// The same as an SQL expression over a column of such readings: 1 first, 2 second, else 0.
QString occurrenceInReadingSql(const QString& column);

}  // namespace wallclock
