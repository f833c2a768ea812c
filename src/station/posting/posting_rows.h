#pragma once
// The two database rows of one posting: JOB (where the job is now) and MODA (who did what,
// when). Both are written in one transaction: a posting has both rows or neither.

#include <QDateTime>
#include <QString>
#include <optional>

#include "common/database.h"
#include "common/found.h"

namespace postingrows {

struct Values {
    QString job;   // 8 characters
    QString date;  // YYYY-MM-DD
    QString emplId;
    QString minute;     // "hh:mm" of the posting line
    QString clockTime;  // HH:MM:SS of the posting
    double timestamp = 0;
    QString opCode;
};

// The rows' values for a posting line written at `at` by employee `emplId`.
Values valuesFor(const QString& postingLine, const QDateTime& at, const QString& emplId);

// Days since 30 December 1899, the time of day as the fraction; a time the clocks repeat carries
// its occurrence below the millisecond (common/wall_clock.h).
double oleAutomationDate(const QDateTime& at);

// The employee a posting is made for: the shown employee's code when its row carries the
// posted name field, otherwise the first row (table order) whose name in its 13-character
// form equals the name field. Empty when no row qualifies; nullopt when the table cannot be read.
std::optional<QString> employeeId(Database& db, const QString& code, const QString& nameField);

// The employee whose code is `code` (the first in table order), whatever the name is now: a kept
// posting's employee, who may have been renamed since the scan or been taken while the database
// was held, before the station knew the name.
struct Employee {
    QString id, name;
};
Found<Employee> employeeByCode(Database& db, const QString& code);

// Whether `job` is an open job (its JOBLOG row has Status 0) now; failed() when the table cannot
// be read.
Found<Present> jobIsOpen(Database& db, const QString& job);

// Whether a posting may go to `job` now: an open job, the reserved job "00099999", or the
// shift-information job (the fifth break code) that shift, lunch and break events post to.
// failed() when the tables cannot be read.
Found<Present> jobTakesPostings(Database& db, const QString& job);

struct RowIds {
    qint64 job = 0;
    qint64 moda = 0;
};

// A posting's JOB and MODA rows, inside a transaction the caller holds (which takes both back if
// either fails); nullopt on failure, the reason in db.error().
std::optional<RowIds> PostHal(Database& db, const Values& v);

// A posting written late (kept while the database was busy, or from a station whose clock is
// behind) after later postings of the same job: those later location rows (later by the instant)
// are moved after its JOB row, unchanged and in their order, in one statement, so that the job's
// last row, its current location, stays its latest posting. Inside the caller's transaction.
bool keepLaterRowsLast(Database& db, const Values& v, qint64 jobRow);

// Whether the posting's MODA row is there already (same employee, job, operation and moment, to
// the millisecond of the wall clock).
Found<Present> isRecorded(Database& db, const Values& v);

// Takes a posting's rows out again (a posting whose files could not be written).
bool removeRows(Database& db, const RowIds& ids);

}  // namespace postingrows
