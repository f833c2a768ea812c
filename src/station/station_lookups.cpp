/*
 * Looks up employees and operations by scanned code, telling a failed query apart from a code with
 * no row.
 */
#include "station/station_lookups.h"

namespace lookups {

std::optional<Employee> employeeByCode(Database& db, const QString& code, bool& failed) {
    // failed is true only when the query fails; no matching row gives nullopt with failed false.
    failed = false;
    auto rows = db.select(QStringLiteral("SELECT Name FROM EMPLOYEES WHERE EmplID = ? "
                                         "COLLATE BINARY ORDER BY rowid LIMIT 1"),
                          {code});
    if (!rows) {
        failed = true;
        return std::nullopt;
    }
    if (!rows->next()) return std::nullopt;
    return Employee{rows->value(0).toString()};
}

OperationLookup operationByCode(Database& db, const QString& code) {
    OperationLookup found;
    // The department is the code's first two characters: "03007" is looked up as department "03".
    const QString deptId = code.left(2);
    auto dept = db.select(
        QStringLiteral("SELECT Dept FROM DEPTS WHERE DeptID = ? ORDER BY rowid LIMIT 1"), {deptId});
    if (!dept) return found;
    if (!dept->next()) {
        found.result = OperationLookup::Result::NoDepartment;
        return found;
    }
    found.department = dept->value(0).toString();
    auto opn = db.select(
        QStringLiteral("SELECT OpCode, \"Desc\" FROM OPN WHERE DeptID = ? ORDER BY rowid"),
        {deptId});
    if (!opn) return found;
    while (opn->next()) {
        const Operation op{opn->value(0).toString(), opn->value(1).toString()};
        // The description comes from the first row whose code is the whole code; with no such row
        // the lookup is still Found, listing the department's operations.
        if (op.code == code && !found.description) found.description = op.description;
        found.operations << op;
    }
    found.result = OperationLookup::Result::Found;
    return found;
}

}  // namespace lookups
