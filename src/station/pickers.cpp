#include "station/pickers.h"

#include <QSqlRecord>

namespace pickers {

QStringList openJobNumbers(Database& db) {
    QStringList jobs;
    auto rows = db.select(
        QStringLiteral("SELECT Job FROM JOBLOG WHERE Job IS NOT NULL AND Status = 0 ORDER BY Job"));
    while (rows && rows->next()) jobs << rows->value(0).toString();
    return jobs;
}

QStringList departmentNames(Database& db) {
    QStringList names;
    auto rows =
        db.select(QStringLiteral("SELECT Dept FROM DEPTS WHERE Dept IS NOT NULL ORDER BY rowid"));
    while (rows && rows->next()) names << rows->value(0).toString();
    return names;
}

QList<EmployeeEntry> employees(Database& db) {
    QList<EmployeeEntry> list;
    auto rows = db.select(QStringLiteral(
        "SELECT Name, EmplID FROM EMPLOYEES WHERE Name IS NOT NULL AND EmplID IS NOT NULL "
        "AND EmplID <> '' ORDER BY rowid"));
    while (rows && rows->next())
        list.append({rows->value(0).toString(), rows->value(1).toString()});
    return list;
}

BreakCodes readBreakCodes(Database& db, DbError& error) {
    BreakCodes codes;
    error = {};
    auto rows = db.select(QStringLiteral("SELECT recnum, OpCode FROM CONCUR ORDER BY rowid"));
    if (!rows) {
        error = db.error();
        return codes;
    }
    QString* slots[] = {&codes.lunch, &codes.breakCode, &codes.startShift, &codes.endShift,
                        &codes.shiftInfo};
    bool any = false;
    while (rows->next()) {
        any = true;
        const int recnum = rows->value(0).toInt();
        if (recnum < 1 || recnum > 5) continue;
        if (rows->value(1).isNull()) {
            error = {kInvalidUseOfNull, QStringLiteral("Invalid use of Null")};
            return codes;
        }
        *slots[recnum - 1] = rows->value(1).toString();
    }
    if (!any) error = {kNoCurrentRecord, QStringLiteral("No current record.")};
    return codes;
}

}  // namespace pickers
