#include "station/posting/posting_rows.h"

#include <QVariantList>
#include <cmath>
#include <span>

#include "common/engine_query.h"
#include "common/job_status.h"
#include "common/wall_clock.h"
#include "station/posting/posting_line.h"

namespace postingrows {
namespace {

const QString kElapsed = QStringLiteral("00:00");
constexpr double kMsPerDay = 86400000.0;

// Runs an INSERT and gives the new row's id.
std::optional<qint64> insertRow(Database& db, const char* sql, std::span<const Bound> values) {
    const EngineQuery inserted(db, sql, values);
    if (!inserted) return std::nullopt;
    return inserted.lastInsertId();
}

}  // namespace

Values valuesFor(const QString& postingLine, const QDateTime& at, const QString& emplId) {
    return {PostingLine::jobOf(postingLine),
            at.date().toString(Qt::ISODate),
            emplId,
            PostingLine::minuteOf(postingLine),
            at.time().toString(QStringLiteral("HH:mm:ss")),
            oleAutomationDate(at),
            PostingLine::operationCodeOf(postingLine)};
}

double oleAutomationDate(const QDateTime& at) {
    const double ms =
        at.time().msecsSinceStartOfDay() + wallclock::occurrenceMarkMs(wallclock::occurrenceOf(at));
    return QDate(1899, 12, 30).daysTo(at.date()) + ms / kMsPerDay;
}

std::optional<QString> employeeId(Database& db, const QString& code, const QString& nameField) {
    {
        EngineQuery byCode(
            db, "SELECT EmplID, Name FROM EMPLOYEES WHERE EmplID = ? COLLATE BINARY ORDER BY rowid",
            {code});
        if (!byCode) return std::nullopt;
        while (byCode.next())
            if (PostingLine::nameField(byCode.text(1)) == nameField) return byCode.text(0);
    }
    auto rows = db.select(
        QStringLiteral("SELECT EmplID, Name FROM EMPLOYEES WHERE Name IS NOT NULL ORDER BY rowid"));
    if (!rows) return std::nullopt;
    while (rows->next())
        if (PostingLine::nameField(rows->value(1).toString()) == nameField)
            return rows->value(0).toString();
    return QString();
}

Found<Employee> employeeByCode(Database& db, const QString& code) {
    auto rows = db.select(QStringLiteral("SELECT EmplID, Name FROM EMPLOYEES WHERE EmplID = ? "
                                         "COLLATE BINARY ORDER BY rowid LIMIT 1"),
                          {code});
    if (!rows) return Found<Employee>::failure();
    if (!rows->next()) return Found<Employee>::nothing();
    return Employee{rows->value(0).toString(), rows->value(1).toString()};
}

Found<Present> jobIsOpen(Database& db, const QString& job) {
    static const QByteArray sql =
        (QStringLiteral("SELECT 1 FROM JOBLOG WHERE Job = ? AND ") + jobstatus::isOpen()).toUtf8();
    EngineQuery row(db, sql.constData(), {job});
    if (!row) return Found<Present>::failure();
    return foundIf(row.next());
}

Found<Present> jobTakesPostings(Database& db, const QString& job) {
    if (job == QLatin1String("00099999")) return Present{};
    const auto open = jobIsOpen(db, job);
    if (!open.none()) return open;
    auto shiftCode =
        db.select(QStringLiteral("SELECT OpCode FROM CONCUR WHERE recnum = 5 ORDER BY rowid"));
    if (!shiftCode) return Found<Present>::failure();
    if (!shiftCode->next()) return Found<Present>::nothing();
    bool jobIsNumber = false;
    bool codeIsNumber = false;
    const qlonglong jobValue = job.trimmed().toLongLong(&jobIsNumber);
    const qlonglong codeValue = shiftCode->value(0).toString().trimmed().toLongLong(&codeIsNumber);
    return foundIf(jobIsNumber && codeIsNumber && jobValue == codeValue);
}

namespace {

// The job's location rows before `jobRow` that are later postings than `v`, as `SELECT r`
// (their rowids), `rowCondition` narrowing them. Later is by the instant: a row's day and minute
// place it, and a minute the clocks repeated is its second occurrence when its posting's MODA
// row (same day, employee, job, operation and minute) says so, else its first (a reading that
// cannot tell keeps its place). Within one minute of one occurrence the MODA row's full reading
// decides.
QString laterRows(const QString& rowCondition) {
    const QString twin = QStringLiteral(
        "SELECT 1 FROM MODA m WHERE m.JOB = j.Job AND m.DATE = j.Date AND m.EMPLID = j.Emplid "
        "AND m.OPCODE = j.Code AND m.LOGOUTTIME = j.LogInTime");
    const QString occurrence = wallclock::occurrenceInReadingSql(QStringLiteral("m.TIMESTAMP"));
    // 0: before the repeated minutes, 1 and 2: their first and second occurrence, 3: after them.
    const QString part =
        QStringLiteral(
            "CASE WHEN j.Date > ? THEN 4 WHEN j.LogInTime < ? THEN 0 WHEN "
            "j.LogInTime >= ? THEN 3 WHEN EXISTS (%1 AND %2 = 2) THEN 2 ELSE 1 END")
            .arg(twin, occurrence);
    return QStringLiteral(
               "SELECT r FROM (SELECT j.rowid AS r, j.Job AS Job, j.Date AS Date, j.Emplid AS "
               "Emplid, j.Code AS Code, j.LogInTime AS LogInTime, %1 AS part FROM JOB j WHERE "
               "j.Job = ? AND j.OrderBy IS NULL AND j.rowid < ? AND j.Date >= ?%2) AS j WHERE "
               "j.Date > ? OR (j.part, j.LogInTime) > (?, ?) OR ((j.part, j.LogInTime) = (?, ?) "
               "AND EXISTS (%3 AND m.TIMESTAMP > ? AND (%4 = 2) = (j.part = 2)))")
        .arg(part, rowCondition, twin, occurrence);
}

QVariantList laterRowsValues(const Values& v, qint64 jobRow) {
    const QString minute = v.minute + QStringLiteral(":00");
    const wallclock::RepeatedSpan repeated =
        wallclock::repeatedOn(QDate::fromString(v.date, Qt::ISODate));
    const auto clockText = [](int second) {
        return QTime::fromMSecsSinceStartOfDay(second * 1000).toString(QStringLiteral("HH:mm:ss"));
    };
    // A day without repeated minutes has them all before: every row is placed by its minute.
    const QString from = repeated.isEmpty() ? QStringLiteral("24:00:00") : clockText(repeated.from);
    const QString to = repeated.isEmpty() ? from : clockText(repeated.to);
    const int part = minute < from  ? 0
                     : minute >= to ? 3
                     : wallclock::occurrenceInReading(v.timestamp) == wallclock::Occurrence::Second
                         ? 2
                         : 1;
    return {v.date, from, to,     v.job, jobRow, v.date,
            v.date, part, minute, part,  minute, v.timestamp};
}

// Whether the job's last row before `jobRow` is plainly earlier than the posting: none, on an
// earlier day, or at an earlier minute of a day whose clocks repeat no time. Anything else (the
// same minute, a repeated hour, a value that is no text) is left to the full comparison, which
// costs a dozen values and the occurrence's arithmetic at every posting.
std::optional<bool> lastRowIsPlainlyEarlier(Database& db, const Values& v, qint64 jobRow) {
    EngineQuery last(db,
                     "SELECT Date, LogInTime FROM JOB WHERE rowid = (SELECT max(rowid) FROM JOB "
                     "WHERE Job = ? AND OrderBy IS NULL AND rowid < ?)",
                     {v.job, jobRow});
    if (!last) return std::nullopt;
    if (!last.next()) return true;
    if (!last.isText(0)) return false;
    const QString day = last.text(0);
    if (day < v.date) return true;
    return day == v.date && last.isText(1) && last.text(1) < v.minute + QStringLiteral(":00") &&
           wallclock::repeatedOn(QDate::fromString(v.date, Qt::ISODate)).isEmpty();
}

}  // namespace

bool keepLaterRowsLast(Database& db, const Values& v, qint64 jobRow) {
    const auto plainlyEarlier = lastRowIsPlainlyEarlier(db, v, jobRow);
    if (!plainlyEarlier) return false;
    if (*plainlyEarlier) return true;
    const QVariantList values = laterRowsValues(v, jobRow);
    // The job's last row before this one decides whether any is later: one seek settles it. The
    // texts are made once: they run at every posting.
    static const QString lastRowSql =
        laterRows(QStringLiteral(" AND j.rowid = (SELECT max(rowid) FROM JOB WHERE Job = ? AND "
                                 "OrderBy IS NULL AND rowid < ?)"));
    auto lastIsLater =
        db.select(lastRowSql, values.mid(0, 6) + QVariantList{v.job, jobRow} + values.mid(6));
    if (!lastIsLater) return false;
    if (!lastIsLater->next()) return true;
    lastIsLater->finish();
    // The later rows follow the new one, in their order, numbered on from it: one statement.
    static const QString moveSql = QStringLiteral(
                                       "UPDATE JOB SET rowid = ? + later.n FROM (SELECT r, "
                                       "row_number() OVER (ORDER BY r) AS n FROM (%1)) AS later "
                                       "WHERE JOB.rowid = later.r")
                                       .arg(laterRows(QString()));
    return db.execute(moveSql, QVariantList{jobRow} + values);
}

std::optional<RowIds> PostHal(Database& db, const Values& v) {
    // The time columns hold HH:MM:SS; a posting line carries the minute only.
    const QString minute = v.minute + QStringLiteral(":00");
    const Bound jobRow[] = {v.job, v.date, v.emplId, minute, minute, kElapsed, v.opCode};
    const auto job =
        insertRow(db,
                  "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)",
                  jobRow);
    if (!job) return std::nullopt;
    const Bound modaRow[] = {v.date,   v.emplId, v.clockTime, minute, v.minute,    v.minute,
                             kElapsed, v.job,    v.opCode,    0,      v.timestamp, 0,
                             0};
    const auto moda =
        insertRow(db,
                  "INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, "
                  "SLOGOUTTIME, ELAPSED, JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  modaRow);
    if (!moda) return std::nullopt;
    return RowIds{*job, *moda};
}

Found<Present> isRecorded(Database& db, const Values& v) {
    // The same millisecond, whichever occurrence it was marked as: a kept posting's clock is
    // read back without its offset.
    const double unmarked = std::floor(v.timestamp * kMsPerDay + 0.125) / kMsPerDay;
    auto rows = db.select(
        QStringLiteral("SELECT 1 FROM MODA WHERE EMPLID = ? AND JOB = ? AND "
                       "OPCODE = ? AND TIMESTAMP BETWEEN ? AND ? LIMIT 1"),
        {v.emplId, v.job, v.opCode, unmarked - 0.125 / kMsPerDay, unmarked + 0.75 / kMsPerDay});
    if (!rows) return Found<Present>::failure();
    return foundIf(rows->next());
}

bool removeRows(Database& db, const RowIds& ids) {
    Transaction transaction(db);
    return transaction.isActive() &&
           db.execute(QStringLiteral("DELETE FROM JOB WHERE rowid = ?"), {ids.job}) &&
           db.execute(QStringLiteral("DELETE FROM MODA WHERE rowid = ?"), {ids.moda}) &&
           transaction.commit();
}

}  // namespace postingrows
