/*
 * Reads the station's picker lists and break codes from the plant database with plain SELECTs, and
 * reports which expected rows are missing. Each reader returns nullopt when its query fails; rows
 * come in rowid order, except job numbers, which are sorted.
 */
#include "station/pickers.h"

#include <QSqlRecord>

#include "common/database.h"
#include "common/job_status.h"

namespace pickers {

namespace {

std::optional<QStringList> firstColumn(Database& db, const QString& sql) {
    auto rows = db.select(sql);
    if (!rows) return std::nullopt;
    QStringList values;
    while (rows->next()) values << rows->value(0).toString();
    return values;
}

}  // namespace

std::optional<QStringList> openJobNumbers(Database& db) {
    return firstColumn(
        db, QStringLiteral("SELECT Job FROM JOBLOG WHERE Job IS NOT NULL AND %1 ORDER BY Job")
                .arg(jobstatus::isOpen()));
}

std::optional<QStringList> departmentNames(Database& db) {
    return firstColumn(
        db, QStringLiteral("SELECT Dept FROM DEPTS WHERE Dept IS NOT NULL ORDER BY rowid"));
}

std::optional<QList<EmployeeEntry>> employees(Database& db) {
    auto rows = db.select(QStringLiteral(
        "SELECT Name, EmplID FROM EMPLOYEES WHERE Name IS NOT NULL AND EmplID IS NOT NULL "
        "AND EmplID <> '' ORDER BY rowid"));
    if (!rows) return std::nullopt;
    QList<EmployeeEntry> list;
    while (rows->next()) list.append({rows->value(0).toString(), rows->value(1).toString()});
    return list;
}

BreakCodes readBreakCodes(Database& db, DbError& error) {
    BreakCodes codes;
    // Cleared first, so an earlier error does not outlive a successful reading.
    error = {};
    auto rows = db.select(QStringLiteral("SELECT recnum, OpCode FROM CONCUR ORDER BY rowid"));
    if (!rows) {
        error = db.error();
        return codes;
    }
    // Maps recnum 1..5 to the fields: recnum 3 fills startShift.
    QString* slots[] = {&codes.lunch, &codes.breakCode, &codes.startShift, &codes.endShift,
                        &codes.shiftInfo};
    bool any = false;
    while (rows->next()) {
        any = true;
        const int recnum = rows->value(0).toInt();
        // Rows outside 1..5 are skipped but still count as rows for `any`.
        if (recnum < 1 || recnum > 5) continue;
        // A Null code stops the reading at once; later slots keep what they held.
        if (rows->value(1).isNull()) {
            error = {kInvalidUseOfNull, QStringLiteral("Invalid use of Null")};
            return codes;
        }
        *slots[recnum - 1] = rows->value(1).toString();
    }
    // Only an empty table sets this; a table holding only out-of-range rows returns blank codes
    // with no error.
    if (!any) error = {kNoCurrentRecord, QStringLiteral("No current record.")};
    return codes;
}

std::optional<QStringList> missingRows(Database& db) {
    const char* const events[] = {"Lunch", "Break", "Start Shift", "End Shift",
                                  "Shift Information"};
    QStringList set(5);
    auto codes = db.select(QStringLiteral(
        "SELECT recnum, OpCode FROM CONCUR WHERE OpCode IS NOT NULL AND OpCode <> ''"));
    if (!codes) return std::nullopt;
    while (codes->next()) {
        const int recnum = codes->value(0).toInt();
        if (recnum >= 1 && recnum <= 5) set[recnum - 1] = codes->value(1).toString();
    }
    QStringList missing;
    QStringList unset;
    for (int i = 0; i < 5; ++i)
        if (set[i].isEmpty()) unset << QStringLiteral("%1 (row %2)").arg(events[i]).arg(i + 1);
    if (!unset.isEmpty())
        missing << QStringLiteral("the break codes (Break Codes (Lunch, etc.)): no code for %1")
                       .arg(unset.join(QStringLiteral(", ")));
    auto counter = db.select(QStringLiteral("SELECT 1 FROM MAXJOB LIMIT 1"));
    if (!counter) return std::nullopt;
    // MAXJOB is checked only for having any row.
    if (!counter->next())
        missing << QStringLiteral("the job-number counter (Change Job Number Start): none");
    return missing;
}

}  // namespace pickers
