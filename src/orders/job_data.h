#pragma once
// What the job data browser reads and writes: every job's header in the table's order, the
// activity (MODA) rows of one job, and a corrected activity row, checked before it is stored.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/database.h"
#include "common/found.h"
#include "common/row_edit.h"

namespace jobdata {

// A job's header as the browser shows it: dates in the short form, numbers unformatted.
struct JobHeader {
    QString job;
    QString client;
    QString desc;
    QString stockNo;
    QString startDate;
    QString proofDate;
    QString dueDate;
    QString qty;
    QString cost;
};

// The editable columns of an activity row.
enum Field { EmplId, Date, OpCode, Matl, StartTime, EndTime, Elapsed, Qty, kFieldCount };

// One MODA row as its boxes show it.
struct Activity {
    qint64 rowId = 0;
    QString value[kFieldCount];
    QVariant stored[kFieldCount];  // as read, Nulls kept
};

// A box whose text differs from the row it was filled from.
struct Change {
    Field field;
    QString text;
};

// The row ids of every job in the table's order: the browser reads a job's header only when it
// shows it, so that opening costs the same for twenty jobs or a hundred thousand.
std::optional<QList<qint64>> jobRows(Database& db);
// The header of the job at a row id; none when the row is gone.
Found<JobHeader> jobHeader(Database& db, qint64 rowId);
std::optional<QList<Activity>> activityRows(Database& db, const QString& job);
std::optional<int> activityCount(Database& db, const QString& job);
// "code - description" of the job's stock item; the code alone when no STOCK row has it.
QString stockLine(const QString& databaseFile, const QString& stockNo);

// A stored day as every date box shows it; a text that is no day as it stands.
QString shortDate(const QString& isoDate);
// A date typed as every office date box reads one (m/d/yy, m/d/yyyy, yyyy-mm-dd), in any locale;
// none when it is no date.
std::optional<QDate> parseDate(const QString& text);

// Why the changes cannot be stored, empty when they can: times must be real "hh:mm" times (an
// elapsed time may pass 23 hours), the employee must exist, the date must be a date, the
// material code and quantity whole numbers that fit their columns.
QString refusal(Database& db, const QList<Change>& changes);
// Writes the changed columns of the row `shown` (as the browser read it), while the stored row
// still holds what was shown in each; a row removed or changed elsewhere is reported, not
// written.
RowEdit::Outcome writeActivity(Database& db, const Activity& shown, const QList<Change>& changes);
// The caption of an activity column ("SLOGINTIME": "Start Time").
QString caption(const QString& column);

}  // namespace jobdata
