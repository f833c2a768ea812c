/*
 * Answers the defaults frame's department and operation lookups in two ways: by querying the DEPTS
 * and OPN tables through Database, or by scanning the in-memory ShopCodes lists. The database
 * versions give nullopt or an empty list when the select fails or finds no row. The list versions
 * match in list order, with departmentId taking the first match.
 */
#include "station/station_defaults.h"

#include "common/database.h"

namespace defaults {

std::optional<QString> departmentId(Database& db, const QString& name) {
    // COLLATE BINARY makes the name match case-sensitively, and ordering by rowid with LIMIT 1
    // takes the first of several departments with the same name.
    auto rows = db.select(QStringLiteral("SELECT DeptID FROM DEPTS WHERE Dept = ? COLLATE BINARY "
                                         "ORDER BY rowid LIMIT 1"),
                          {name});
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toString();
}

QList<Operation> departmentOperations(Database& db, const QString& deptId) {
    QList<Operation> operations;
    auto rows = db.select(QStringLiteral("SELECT OpCode, [Desc] FROM OPN "
                                         "WHERE DeptID = ? COLLATE BINARY ORDER BY rowid"),
                          {deptId});
    while (rows && rows->next())
        operations.append({rows->value(0).toString(), rows->value(1).toString()});
    return operations;
}

std::optional<QString> operationCode(Database& db, const QString& deptId,
                                     const QString& description) {
    auto rows = db.select(QStringLiteral("SELECT OpCode FROM OPN WHERE DeptID = ? AND [Desc] = ? "
                                         "ORDER BY rowid DESC LIMIT 1"),
                          {deptId.left(2), description});
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toString();
}

std::optional<QString> departmentId(const lookups::ShopCodes& codes, const QString& name) {
    for (const auto& department : codes.departments)
        if (department.name == name) return department.id;
    return std::nullopt;
}

QList<Operation> departmentOperations(const lookups::ShopCodes& codes, const QString& deptId) {
    QList<Operation> operations;
    for (const auto& [id, operation] : codes.operations)
        if (id == deptId) operations.append({operation.code, operation.description});
    return operations;
}

}  // namespace defaults
