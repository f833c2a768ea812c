/*
 * Holds the database side of the job data window. It lists the JOBLOG row ids, reads one job's
 * header, and reads a job's MODA activity rows, keeping both the stored values and their display
 * text. `refusal` checks the changed boxes: the time forms, the date, whole numbers and that the
 * employee exists. `writeActivity` then writes the changes through `RowEdit`, with the shown
 * stored values as the expected old values. Within the same transaction it moves LOGINTIME and
 * TIMESTAMP to follow a changed date or start time. `kColumns` and `kNames` are indexed by
 * `Field`, in the window's box order.
 */
#include "orders/job_data.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

#include "common/raw_rows.h"
#include "common/text_rules.h"
#include "common/wall_clock.h"
#include "setup/gate/stock_caption.h"

namespace jobdata {
namespace {

// Indexed by `Field`. `activityRows` selects the columns in this same order, offset by one for the
// rowid.
const char* const kColumns[kFieldCount] = {"EMPLID",     "DATE",        "OPCODE",  "MATLCODE",
                                           "SLOGINTIME", "SLOGOUTTIME", "ELAPSED", "QTY"};
const char* const kNames[kFieldCount] = {"Empl ID",    "Date",     "Op Code", "Material",
                                         "Start Time", "End Time", "Elapsed", "Quantity"};

// Null shows as empty; other values print with up to 15 significant digits, so 3 shows "3" and
// 12.5 shows "12.5".
QString numberText(const QVariant& value) {
    if (value.isNull()) return {};
    return QString::number(value.toDouble(), 'g', 15);
}

// "hh:mm" with minutes below 60 and hours up to `maxHour`.
bool isTime(const QString& text, int maxHour) {
    // Requires exactly two digits on each side: "7:30" fails. "24:00" fails with maxHour 23, but
    // passes for an elapsed time, which allows up to 99.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    const auto match = form.match(text);
    return match.hasMatch() && match.captured(1).toInt() <= maxHour &&
           match.captured(2).toInt() < 60;
}

// Trims, then refuses anything that is not an integer or lies outside the 16-bit range, so "40000"
// is refused.
std::optional<qint16> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767) return std::nullopt;
    return static_cast<qint16>(value);
}

// Converts a checked change to the value to store: dates as ISO text, and material and quantity as
// integers (empty as null). Other fields keep the text untrimmed. It expects `refusal` to have
// passed, because the parsed date and number are dereferenced.
QVariant stored(const Change& change) {
    const QString text = change.text.trimmed();
    switch (change.field) {
        case Date:
            return parseDate(text)->toString(Qt::ISODate);
        case Matl:
        case Qty:
            return text.isEmpty() ? QVariant() : QVariant(int(*wholeNumber(text)));
        default:
            return change.text;
    }
}

QString leftUnchanged(const QString& why) {
    return why + QStringLiteral("\r\nThe activity row was left unchanged.");
}

}  // namespace

namespace {

// The column order here is the index order `headerOf` reads.
const QString kHeaderColumns = QStringLiteral(
    "SELECT Job, AcctName, [Desc], StockNo, StartDate, ProofDate, DueDate, QTY, EstCost "
    "FROM JOBLOG");

// The three dates are shortened for display, and quantity and cost go through `numberText`.
JobHeader headerOf(const QSqlQuery& row) {
    return {row.value(0).toString(),
            row.value(1).toString(),
            row.value(2).toString(),
            row.value(3).toString(),
            shortDate(row.value(4).toString()),
            shortDate(row.value(5).toString()),
            shortDate(row.value(6).toString()),
            numberText(row.value(7)),
            numberText(row.value(8))};
}

}  // namespace

std::optional<QList<qint64>> jobRows(Database& db) {
    DbError error;
    auto rows = RawRows::select(
        db.filePath(), QStringLiteral("SELECT rowid FROM JOBLOG ORDER BY rowid"), {}, error);
    // The error is noted on `db`, so the caller's `db.error()` describes it.
    if (!rows) {
        db.noteError(error);
        return std::nullopt;
    }
    QList<qint64> out;
    out.reserve(RawRows::countOf(db.filePath(), QStringLiteral("SELECT count(*) FROM JOBLOG")));
    while (rows->next()) out << rows->integer(0);
    // A failure partway through the rows returns nothing instead of a partial list.
    if (rows->failed()) {
        db.noteError(rows->error());
        return std::nullopt;
    }
    return out;
}

Found<JobHeader> jobHeader(Database& db, qint64 rowId) {
    auto row = db.select(kHeaderColumns + QStringLiteral(" WHERE rowid = ?"), {rowId});
    // A failed query is a failure; no matching row (a job removed since the list was read) is
    // `nothing`.
    if (!row) return Found<JobHeader>::failure();
    if (!row->next()) return Found<JobHeader>::nothing();
    return headerOf(*row);
}

std::optional<QList<Activity>> activityRows(Database& db, const QString& job) {
    auto rows = db.select(
        QStringLiteral("SELECT rowid, EMPLID, DATE, OPCODE, MATLCODE, SLOGINTIME, SLOGOUTTIME, "
                       "ELAPSED, QTY FROM MODA WHERE JOB = ? ORDER BY rowid"),
        {job});
    // A failed query gives nothing; a job with no postings gives an empty list.
    if (!rows) return std::nullopt;
    QList<Activity> out;
    while (rows->next()) {
        Activity a;
        a.rowId = rows->value(0).toLongLong();
        for (int f = 0; f < kFieldCount; ++f) {
            // `stored` keeps the raw value for the conflict check on write; `value` is its text
            // for the box, and the date is shortened below.
            a.stored[f] = rows->value(f + 1);
            a.value[f] = a.stored[f].toString();
        }
        a.value[Date] = shortDate(a.value[Date]);
        out << a;
    }
    return out;
}

std::optional<int> activityCount(Database& db, const QString& job) {
    auto rows = db.select(QStringLiteral("SELECT count(*) FROM MODA WHERE JOB = ?"), {job});
    // A failed query, or one with no result row, gives no count.
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toInt();
}

QString stockLine(const QString& databaseFile, const QString& stockNo) {
    // Falls back to the bare stock number when no caption is found for it.
    return stockCaption(databaseFile, stockNo).text.value_or(stockNo);
}

QString shortDate(const QString& isoDate) {
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    // Text that is not an ISO date is returned unchanged.
    return date.isValid() ? text::dateInBox(date) : isoDate;
}

std::optional<QDate> parseDate(const QString& text) {
    return text::typedDate(text);
}

QString refusal(Database& db, const QList<Change>& changes) {
    // Checks the changes in order and returns the first refusal, with the "left unchanged" note;
    // an empty result means every change may be written.
    for (const Change& c : changes) {
        const QString name = QString::fromLatin1(kNames[c.field]);
        const QString text = c.text.trimmed();
        if ((c.field == StartTime || c.field == EndTime) && !isTime(text, 23))
            return leftUnchanged(
                QStringLiteral("The %1 \"%2\" is not a time of day (hh:mm).").arg(name, text));
        if (c.field == Elapsed && !isTime(text, 99))
            return leftUnchanged(
                QStringLiteral("The %1 time \"%2\" is not hours and minutes (hh:mm).")
                    .arg(name, text));
        if (c.field == Date && !parseDate(text))
            return leftUnchanged(
                QStringLiteral("\"%1\" is not a date: type it as mm/dd/yyyy.").arg(text));
        if ((c.field == Matl || c.field == Qty) && !text.isEmpty() && !wholeNumber(text))
            return leftUnchanged(
                QStringLiteral("The %1 must be a whole number from -32768 to 32767.").arg(name));
        if (c.field == EmplId) {
            // The employee code is looked up as typed, untrimmed; a failed lookup refuses with the
            // database error.
            auto found =
                db.select(QStringLiteral("SELECT 1 FROM EMPLOYEES WHERE EmplID = ?"), {c.text});
            if (!found) return leftUnchanged(plainWords(db.error()));
            if (!found->next())
                return leftUnchanged(
                    QStringLiteral("There is no employee with the code \"%1\".").arg(c.text));
        }
    }
    return {};
}

namespace {

constexpr double kMsPerDay = 86400000.0;
// Readings count whole days from this day, plus the time of day as a fraction.
const QDate kDayZero(1899, 12, 30);

// The full time (days since 1899-12-30, the time of day to the millisecond) moved to the
// corrected day and start "hh:mm", each kept where not corrected. In the hour the clocks repeat
// the reading's mark of its occurrence stays while the moved time is still in that hour: a
// correction of a few minutes does not make a posting of the second 01:xx one of the first.
double movedReading(double reading, const std::optional<QDate>& newDay,
                    const std::optional<QString>& newStart) {
    // Example: reading 45000.5 with no occurrence mark on a day with no repeated hour, moved to
    // start "08:15": days 45000, ms 29,700,000, result 45000 + 29.7e6/86.4e6 = 45000.34375.
    const double days = std::floor(reading);
    const wallclock::Occurrence occurrence = wallclock::occurrenceInReading(reading);
    const QDate day = newDay ? *newDay : kDayZero.addDays(qint64(days));
    const qint64 ms =
        newStart
            ? QTime::fromString(*newStart, QStringLiteral("hh:mm")).msecsSinceStartOfDay()
            : std::llround((reading - days) * kMsPerDay - wallclock::occurrenceMarkMs(occurrence));
    // Keeps the occurrence mark only while the moved time, in whole seconds, still lies in that
    // day's repeated hour.
    const bool stillRepeated = wallclock::repeatedOn(day).holds(int(ms / 1000));
    const double mark = stillRepeated ? wallclock::occurrenceMarkMs(occurrence) : 0;
    return double(kDayZero.daysTo(day)) + (double(ms) + mark) / kMsPerDay;
}

// The order of postings is read from their full and clock times: both follow a correction.
bool moveTimes(Database& db, qint64 rowId, const std::optional<QDate>& newDay,
               const std::optional<QString>& newStart) {
    // LOGINTIME is stored with seconds: "08:15" becomes "08:15:00".
    if (newStart && !db.execute(QStringLiteral("UPDATE MODA SET LOGINTIME = ? WHERE rowid = ?"),
                                {QTime::fromString(*newStart, QStringLiteral("hh:mm"))
                                     .toString(QStringLiteral("hh:mm:ss")),
                                 rowId}))
        return false;
    auto read = db.select(QStringLiteral("SELECT TIMESTAMP FROM MODA WHERE rowid = ?"), {rowId});
    if (!read) return false;
    // A missing row or a null TIMESTAMP leaves nothing to move, and counts as success.
    if (!read->next() || read->value(0).isNull()) return true;
    const double moved = movedReading(read->value(0).toDouble(), newDay, newStart);
    read.reset();
    return db.execute(QStringLiteral("UPDATE MODA SET TIMESTAMP = ? WHERE rowid = ?"),
                      {moved, rowId});
}

}  // namespace

RowEdit::Outcome writeActivity(Database& db, const Activity& shown, const QList<Change>& changes) {
    // The row is matched by rowid; each change carries the value shown as the expected old value,
    // so a row changed elsewhere is reported rather than overwritten.
    RowEdit edit(QStringLiteral("MODA"), QStringLiteral("rowid = ?"), {shown.rowId});
    std::optional<QDate> newDay;
    std::optional<QString> newStart;
    for (const Change& c : changes) {
        edit.change(QLatin1String(kColumns[c.field]), shown.stored[c.field], stored(c));
        if (c.field == Date) newDay = parseDate(c.text.trimmed());
        if (c.field == StartTime) newStart = c.text.trimmed();
    }
    Transaction transaction(db);
    if (!transaction.isActive()) return {RowEdit::Status::Failed, {}, db.error()};
    RowEdit::Outcome outcome = edit.writeIn(db);
    // Gone, ChangedElsewhere and Failed are returned as they came, and the transaction is not
    // committed.
    if (outcome.status != RowEdit::Status::Written) return outcome;
    // A failed move of the times or a failed commit reports the database error as `Failed`.
    if (((newDay || newStart) && !moveTimes(db, shown.rowId, newDay, newStart)) ||
        !transaction.commit())
        return {RowEdit::Status::Failed, {}, db.error()};
    return outcome;
}

// Maps a MODA column name to its display name for the conflict message; an unknown column gives
// empty.
QString caption(const QString& column) {
    for (int f = 0; f < kFieldCount; ++f)
        if (column == QLatin1String(kColumns[f])) return QLatin1String(kNames[f]);
    return {};
}

}  // namespace jobdata
