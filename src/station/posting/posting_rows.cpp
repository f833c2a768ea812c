#include "station/posting/posting_rows.h"

#include "common/job_status.h"
#include "station/posting/posting_line.h"

namespace postingrows {
namespace {

const QString kElapsed = QStringLiteral("00:00");

// Runs an INSERT and gives the new row's id.
std::optional<qint64> insertRow(Database& db, const QString& sql, const QVariantList& values) {
    const auto inserted = db.select(sql, values);
    if (!inserted) return std::nullopt;
    return inserted->lastInsertId().toLongLong();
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
    constexpr double kMsPerDay = 86400000.0;
    return QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / kMsPerDay;
}

QVariantList jobRow(const Values& v) {
    // The time columns hold HH:MM:SS; a posting line carries the minute only.
    const QString minute = v.minute + QStringLiteral(":00");
    return {v.job, v.date, v.emplId, minute, minute, kElapsed, v.opCode};
}

QVariantList modaRow(const Values& v) {
    return {v.date,   v.emplId, v.clockTime, v.minute + QStringLiteral(":00"),
            v.minute, v.minute, kElapsed,    v.job,
            v.opCode, 0,        v.timestamp, 0,
            0};
}

std::optional<QString> employeeId(Database& db, const QString& code, const QString& nameField) {
    auto rows = db.select(
        QStringLiteral(
            "SELECT EmplID, Name FROM EMPLOYEES WHERE EmplID = ? COLLATE BINARY ORDER BY rowid"),
        {code});
    if (!rows) return std::nullopt;
    while (rows->next())
        if (PostingLine::nameField(rows->value(1).toString()) == nameField)
            return rows->value(0).toString();
    rows = db.select(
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
    auto row = db.select(
        QStringLiteral("SELECT 1 FROM JOBLOG WHERE Job = ? AND ") + jobstatus::isOpen(), {job});
    if (!row) return Found<Present>::failure();
    return foundIf(row->next());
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

// The JOB rows of the job before `jobRow` that are later postings than `v`. JOB holds the minute
// only: a row of the same minute is later when its posting's MODA row (same day, employee, job,
// operation and minute) carries a later moment.
const QString kLaterRows = QStringLiteral(
    "FROM JOB j WHERE j.Job = ? AND j.OrderBy IS NULL AND j.rowid < ? AND (j.Date > ? OR "
    "(j.Date = ? AND (j.LogInTime > ? OR (j.LogInTime = ? AND EXISTS (SELECT 1 FROM MODA m "
    "WHERE m.JOB = j.Job AND m.DATE = j.Date AND m.EMPLID = j.Emplid AND m.OPCODE = j.Code AND "
    "m.LOGOUTTIME = j.LogInTime AND m.TIMESTAMP > ?)))))");

QVariantList laterRowsValues(const Values& v, qint64 jobRow) {
    const QString minute = v.minute + QStringLiteral(":00");
    return {v.job, jobRow, v.date, v.date, minute, minute, v.timestamp};
}

}  // namespace

bool keepLaterRowsLast(Database& db, const Values& v, qint64 jobRow) {
    const QVariantList values = laterRowsValues(v, jobRow);
    // Nearly always the job's last row before this one is older: one seek settles it.
    auto lastIsLater = db.select(
        QStringLiteral("SELECT 1 ") + kLaterRows +
            QStringLiteral(" AND j.rowid = (SELECT max(rowid) FROM JOB WHERE Job = ? AND OrderBy "
                           "IS NULL AND rowid < ?)"),
        values + QVariantList{v.job, jobRow});
    if (!lastIsLater) return false;
    if (!lastIsLater->next()) return true;
    lastIsLater->finish();
    auto later = db.select(
        QStringLiteral("SELECT j.rowid ") + kLaterRows + QStringLiteral(" ORDER BY j.rowid"),
        values);
    if (!later) return false;
    QList<qint64> rows;
    while (later->next()) rows.append(later->value(0).toLongLong());
    later->finish();
    for (const qint64 row : rows) {
        if (!db.execute(QStringLiteral("INSERT INTO JOB (Job, Date, Emplid, LogInTime, "
                                       "Logouttime, Elapsed, Code, OrderBy) SELECT Job, Date, "
                                       "Emplid, LogInTime, Logouttime, Elapsed, Code, OrderBy "
                                       "FROM JOB WHERE rowid = ?"),
                        {row}) ||
            !db.execute(QStringLiteral("DELETE FROM JOB WHERE rowid = ?"), {row}))
            return false;
    }
    return true;
}

std::optional<RowIds> insertRows(Database& db, const Values& v) {
    const auto job = insertRow(
        db,
        QStringLiteral("INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        jobRow(v));
    if (!job) return std::nullopt;
    const auto moda = insertRow(
        db,
        QStringLiteral("INSERT INTO MODA (DATE, EMPLID, LOGINTIME, LOGOUTTIME, SLOGINTIME, "
                       "SLOGOUTTIME, ELAPSED, JOB, OPCODE, TERM, TIMESTAMP, QTY, MATLCODE) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        modaRow(v));
    if (!moda) return std::nullopt;
    return RowIds{*job, *moda};
}

std::optional<RowIds> PostHal(Database& db, const Values& v, DbError& error) {
    Transaction transaction(db);
    const auto rows = transaction.isActive() ? insertRows(db, v) : std::nullopt;
    // The reason is taken before the transaction's rollback replaces it.
    if (!rows || !transaction.commit()) {
        error = db.error();
        return std::nullopt;
    }
    return rows;
}

Found<Present> isRecorded(Database& db, const Values& v) {
    auto rows = db.select(QStringLiteral("SELECT 1 FROM MODA WHERE EMPLID = ? AND JOB = ? AND "
                                         "OPCODE = ? AND TIMESTAMP = ? LIMIT 1"),
                          {v.emplId, v.job, v.opCode, v.timestamp});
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
