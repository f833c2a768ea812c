/*
 * Looks employees, departments and operations up, either in the plant database or in a ShopCodes
 * copy read ahead of time. The employee lookup reads the whole table so that namesakes (other
 * codes whose stored name field matches) can be found, and badgeRefusal turns those namesakes into
 * the badge's refusal text. Both operationByCode overloads return the same shape: the department
 * named by the code's first two characters, all its operations in table order, and the description
 * of the first operation whose code matches. readShopCodes fills the copy that the second overload
 * searches.
 */
#include "station/posting/station_lookups.h"

#include <algorithm>

#include "common/database.h"
#include "station/posting/posting_line.h"

namespace lookups {

// Reads every row rather than one, since the namesake check compares the match with every
// employee; a failed query is failure, and no match is nothing.
Found<Employee> employeeByCode(Database& db, const QString& code) {
    auto rows = db.select(QStringLiteral("SELECT EmplID, Name FROM EMPLOYEES ORDER BY rowid"));
    if (!rows) return Found<Employee>::failure();
    QList<Listed> all;
    std::optional<Employee> found;
    while (rows->next()) {
        all.append({rows->value(0).toString(), rows->value(1).toString()});
        // The first row in table order wins, and a later row with the same code never becomes a
        // namesake, because namesakeCodes skips that code.
        if (!found && all.last().code == code) found = Employee{all.last().name, {}};
    }
    if (!found) return Found<Employee>::nothing();
    found->namesakeCodes = namesakeCodes(all, code, found->name);
    return *found;
}

QStringList namesakeCodes(const QList<Listed>& all, const QString& code, const QString& name) {
    QStringList codes;
    // Names are compared through storedNameField rather than as they stand, so two different names
    // the stored field holds alike are namesakes; the contains check lists each code once.
    const QString field = PostingLine::storedNameField(name);
    for (const Listed& other : all)
        if (other.code != code && !codes.contains(other.code) &&
            PostingLine::storedNameField(other.name) == field)
            codes << other.code;
    return codes;
}

QString badgeRefusal(const QString& code, const Employee& employee) {
    if (employee.namesakeCodes.isEmpty()) return {};
    return QStringLiteral(
               "Sorry, Employees %1 And %2 Are Both \"%3\" To The Station. Ask The Office To "
               "Tell Their Names Apart.")
        .arg(code, employee.namesakeCodes.join(QStringLiteral(", ")),
             PostingLine::storedNameField(employee.name).trimmed());
}

Found<DepartmentOperations> operationByCode(Database& db, const QString& code) {
    // A code shorter than two characters gives a shorter department id.
    const QString deptId = code.left(2);
    auto dept = db.select(
        QStringLiteral("SELECT Dept FROM DEPTS WHERE DeptID = ? ORDER BY rowid LIMIT 1"), {deptId});
    if (!dept) return Found<DepartmentOperations>::failure();
    if (!dept->next()) return Found<DepartmentOperations>::nothing();
    DepartmentOperations found;
    found.department = dept->value(0).toString();
    auto opn = db.select(
        QStringLiteral("SELECT OpCode, [Desc] FROM OPN WHERE DeptID = ? ORDER BY rowid"), {deptId});
    if (!opn) return Found<DepartmentOperations>::failure();
    while (opn->next()) {
        const Operation op{opn->value(0).toString(), opn->value(1).toString()};
        // Only the first matching operation gives the description, but every operation of the
        // department is listed, matching or not.
        if (op.code == code && !found.description) found.description = op.description;
        found.operations << op;
    }
    return found;
}

std::optional<ShopCodes> readShopCodes(Database& db) {
    ShopCodes codes;
    auto depts = db.select(QStringLiteral("SELECT DeptID, Dept FROM DEPTS ORDER BY rowid"));
    if (!depts) return std::nullopt;
    while (depts->next())
        codes.departments.append({depts->value(0).toString(), depts->value(1).toString()});
    auto opn = db.select(QStringLiteral("SELECT DeptID, OpCode, [Desc] FROM OPN ORDER BY rowid"));
    if (!opn) return std::nullopt;
    while (opn->next())
        codes.operations.append(
            {opn->value(0).toString(), {opn->value(1).toString(), opn->value(2).toString()}});
    return codes;
}

Found<DepartmentOperations> operationByCode(const ShopCodes& codes, const QString& code) {
    const QString deptId = code.left(2);
    const auto dept =
        std::find_if(codes.departments.begin(), codes.departments.end(),
                     [&](const auto& d) { return d.id.compare(deptId, Qt::CaseInsensitive) == 0; });
    // A missing department is nothing, never failure: the copy is already in memory.
    if (dept == codes.departments.end()) return Found<DepartmentOperations>::nothing();
    DepartmentOperations found;
    found.department = dept->name;
    for (const auto& [id, op] : codes.operations) {
        if (id.compare(deptId, Qt::CaseInsensitive) != 0) continue;
        if (op.code == code && !found.description) found.description = op.description;
        found.operations << op;
    }
    return found;
}

}  // namespace lookups
