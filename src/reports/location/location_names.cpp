/*
 * Reads department and operation names from the DEPTS and OPN tables into hashes, then turns an
 * operation code into a location text: the department is keyed by the code's first two characters,
 * the operation by the whole code, and a NULL name makes a lookup fail.
 */
#include "reports/location/location_names.h"

#include "common/database.h"

namespace location {

std::optional<LocationNames> LocationNames::load(Database& db) {
    LocationNames names;
    auto depts = db.select(QStringLiteral("SELECT DeptID, Dept FROM DEPTS ORDER BY rowid"));
    if (!depts) return std::nullopt;
    while (depts->next()) {
        const QVariant name = depts->value(1);
        // Every row of a DeptID is kept, in rowid order; isNull tells a NULL name from an empty
        // one.
        names.departments_[depts->value(0).toString()].append({name.toString(), name.isNull()});
    }
    auto opers = db.select(QStringLiteral("SELECT OpCode, [Desc] FROM OPN ORDER BY rowid"));
    if (!opers) return std::nullopt;
    while (opers->next()) {
        const QString code = opers->value(0).toString();
        const QVariant desc = opers->value(1);
        // Only the first row of an OpCode is kept; later rows with the same code are skipped.
        if (!names.operations_.contains(code))
            names.operations_.insert(code, {desc.toString(), desc.isNull()});
    }
    return names;
}

WindowLookup LocationNames::forWindow(const QString& code) const {
    WindowLookup out;
    out.text = code;
    const auto departments = departments_.constFind(code.left(2));
    if (departments == departments_.cend()) return out;
    const auto operation = operations_.constFind(code);
    // If no operation matches, the loop keeps going and the department box gets the last named
    // row; a NULL-named row met first ends the lookup as failed.
    for (const Named& department : *departments) {
        if (department.isNull) {
            out.failed = true;
            return out;
        }
        out.department = department.name.trimmed();
        if (operation == operations_.cend()) continue;
        if (operation->isNull) {
            out.failed = true;
            return out;
        }
        out.operation = operation->name;
        out.text = *out.department + QStringLiteral(", ") + operation->name;
        out.found = true;
        return out;
    }
    return out;
}

CsrLookup LocationNames::forCsrReport(const QString& code) const {
    QString department;
    if (const auto found = departments_.constFind(code.left(2)); found != departments_.cend()) {
        const Named& first = found->first();
        if (first.isNull) return {code, true};
        department = first.name.trimmed();
    }
    QString operation;
    if (const auto found = operations_.constFind(code); found != operations_.cend())
        operation = found->name;
    // Missing parts stay empty, so a code matching nothing gives ", ".
    return {department + QStringLiteral(", ") + operation, false};
}

}  // namespace location
