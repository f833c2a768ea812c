#pragma once
// Job numbers: eight digits, zero-padded on the left, handed out from the one-row counter MAXJOB,
// which holds the last number given.

#include <QString>
#include <optional>

#include "common/database.h"

namespace jobnumbers {

inline constexpr int kWidth = 8;
inline constexpr qint64 kLargest = 99999999;

// The text padded on the left with "0" to eight characters; a longer text is kept whole.
QString padded(const QString& text);

struct Taken {
    QString number = {};   // the new job's number, already stored in the counter
    QString failure = {};  // why none was taken, for the user
    QString before = {};   // the counter as it stood before
    bool ok() const { return failure.isEmpty(); }
};

// Takes the next number in one transaction, so two stations never get the same one: the
// counter's leading number plus one, rounded to a whole number (a half to the even neighbour)
// and padded; a counter that holds no number is refused. It skips
// every number a job still holds (a header, postings, time-clock rows or an archived header), so
// a counter set back never hands a new job another job's rows.
Taken takeNext(const QString& databaseFile);

// A new job dropped unsaved gives its number back: the counter returns to what it held before
// only while it still holds that number (no station took one since) and no job holds it. False
// when the number stays used up.
bool giveBack(const QString& databaseFile, const Taken& taken);

struct Counter {
    std::optional<QString> stored;  // nullopt: the table holds no row
    DbError error;
};
// The counter as stored (first row in stored order).
Counter readCounter(const QString& databaseFile);

// A counter typed by the user: digits only (blanks around them allowed), a number from 1 to
// 99999999; nullopt for anything else.
std::optional<qint64> revisedNumber(const QString& typed);

// The lowest job number above `number` that a job already holds (the counter will reach it), or
// nullopt when none is.
std::optional<QString> firstHeldAfter(const QString& databaseFile, qint64 number);

// Whether a job still holds `job` (its header, postings, time-clock rows or archived header):
// such a number is never given to a new job, typed or taken. nullopt when a table could not be
// asked (the error is in `db`).
std::optional<bool> isHeld(Database& db, const QString& job);

// Stores `number` padded as the counter, adding the row when the table has none.
DbError storeCounter(const QString& databaseFile, qint64 number);

}  // namespace jobnumbers
