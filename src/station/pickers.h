#pragma once
// What the station's pickers and break codes read from the plant database.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Database;
struct DbError;

namespace pickers {

// Each reader returns nullopt when its table cannot be read.

// Open jobs (Status 0), ascending.
std::optional<QStringList> openJobNumbers(Database& db);

// Department names in the table's order, Null names left out.
std::optional<QStringList> departmentNames(Database& db);

struct EmployeeEntry {
    QString name;
    QString code;
};
// Employees in the table's order; a row without a name or a code is left out, so the name and
// code lists stay in step.
std::optional<QList<EmployeeEntry>> employees(Database& db);

struct BreakCodes {
    QString lunch, breakCode, startShift, endShift, shiftInfo;  // recnum 1..5
};
// The five break codes of CONCUR. A failure returns the codes read so far and sets `error`:
// an empty table or a Null code stops the reading as the first failing row does.
BreakCodes readBreakCodes(Database& db, DbError& error);

// What the plant database lacks of the rows the station expects to find, one text per table
// ("CONCUR ..."); empty when nothing is missing, nullopt when the tables cannot be read.
std::optional<QStringList> missingRows(Database& db);

// Error numbers of the break-code reading that are not the engine's own.
constexpr int kNoCurrentRecord = 3021;
constexpr int kInvalidUseOfNull = 94;

}  // namespace pickers
