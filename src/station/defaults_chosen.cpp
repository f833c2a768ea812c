/*
 * Keeps the defaults chosen in the defaults frame in one Defaults record and copies them onto a
 * Display when the station asks. The choose and forget methods change the record, and
 * chooseDepartment and forgetDepartment also change the display passed in. The const show methods
 * only read the record. The static helpers match typed text against lists read from the database
 * and word a refusal, and they touch no state. employeeCode and entryOf tie an employee's list
 * entry to a code, since two employees may share a name.
 */
#include "station/defaults_chosen.h"

#include "station/station_defaults.h"

namespace station {

void DefaultsChosen::chooseDepartment(const QString& name, Display& shown) {
    defaults_.department = name;
    defaults_.departmentId.clear();  // until this department's own is read
    // The old operation belonged to the old department, so it leaves the record and the display
    // together; the new ID waits for knowDepartmentId.
    defaults_.operation = {};
    shown.department = name;
    shown.operation = {};
}

// The default operation is left as it was, in the record and on the display.
void DefaultsChosen::forgetDepartment(Display& shown) {
    defaults_.department.clear();
    defaults_.departmentId.clear();
    shown.department.clear();
}

// `entry` is not checked here: it must be a valid index into `employees`.
void DefaultsChosen::chooseEmployee(const QList<pickers::EmployeeEntry>& employees, int entry) {
    defaults_.employee = employees[entry].name;
    defaults_.employeeCode = employees[entry].code;
    defaults_.employeeEntry = entry;
}

void DefaultsChosen::forgetEmployee() {
    defaults_.employee.clear();
    defaults_.employeeCode.clear();
    // -1 is the same value a fresh Defaults holds, so employeeCode skips the stored entry and
    // searches by name.
    defaults_.employeeEntry = -1;
}

// Only clears, never copies: a department or operation the defaults lack is wiped, and one they
// hold stays as shown until showAll overwrites it. With no default employee, the shown name and
// code both become empty and false is returned.
bool DefaultsChosen::keepOnlyDefaults(Display& shown) const {
    if (defaults_.department.isEmpty()) shown.department.clear();
    if (defaults_.operation.description.isEmpty()) shown.operation = {};
    if (!defaults_.employee.isEmpty()) return true;
    showEmployee(shown, {});
    return false;
}

// Unlike fillEmpty, this overwrites all three, even where the display held values of its own.
void DefaultsChosen::showAll(Display& shown, const QString& code) const {
    showEmployee(shown, code);
    shown.department = defaults_.department;
    shown.operation = defaults_.operation;
}

// An operation counts as empty by its description alone, so one with a code but no description is
// replaced whole.
void DefaultsChosen::fillEmpty(Display& shown) const {
    if (shown.department.isEmpty()) shown.department = defaults_.department;
    if (shown.operation.description.isEmpty()) shown.operation = defaults_.operation;
}

// The name comes from the defaults and the code from the caller; nothing here checks that they
// belong together.
void DefaultsChosen::showEmployee(Display& shown, const QString& code) const {
    shown.employee = defaults_.employee;
    shown.employeeCode = code;
}

void DefaultsChosen::showNobody(Display& shown) const {
    // One aggregate assignment rebuilds every member of the display, so nothing shown before
    // survives except the default department and operation copied in.
    shown = {defaults_.department, defaults_.operation, {}, {}};
}

// Three steps: the stored entry if it still carries the name, then the first entry of that name,
// then the code saved at choosing. Example: list [Ann 03, Ann 07] with entry 1 gives 07. If the
// list was re-read and entry 1 is now Bob, the result is 03. If no Ann is listed, the stored code
// is returned.
QString DefaultsChosen::employeeCode(const QList<pickers::EmployeeEntry>& employees) const {
    const int entry = defaults_.employeeEntry;
    if (entry >= 0 && entry < employees.size() && employees[entry].name == defaults_.employee)
        return employees[entry].code;
    for (const auto& employee : employees)
        if (employee.name == defaults_.employee) return employee.code;
    return defaults_.employeeCode;
}

// An empty code never matches, even an entry whose code is empty. The first match wins.
int DefaultsChosen::entryOf(const QList<pickers::EmployeeEntry>& employees, const QString& code) {
    for (qsizetype entry = 0; entry < employees.size(); ++entry)
        if (!code.isEmpty() && employees[entry].code == code) return int(entry);
    return -1;
}

// An exact match wins over an earlier match that ignores case. Example: names [SMITH, Smith] with
// "Smith" typed gives 1, not 0.
int DefaultsChosen::entryNamed(const QStringList& names, const QString& typed) {
    const qsizetype exact = names.indexOf(typed);
    if (exact >= 0) return int(exact);
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(typed, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// Trimmed first, so "  Press " looks up "Press". Blank input gives entry -1 with refused false,
// which the caller takes as forgetting the default.
DefaultsChosen::Typed DefaultsChosen::departmentTyped(const QStringList& departments,
                                                      const QString& typed) {
    const QString name = typed.trimmed();
    const int entry = entryNamed(departments, name);
    return {entry, entry < 0 && !name.isEmpty()};
}

Operation DefaultsChosen::operationNamed(const QList<defaults::Operation>& listed,
                                         const Found<QString>& code, const QString& description) {
    // A code reported as none() means the department has no such operation, so nothing is
    // searched.
    if (code.none()) return {};
    // The walk runs from the end, so the last listed match wins. With a found code, matching is by
    // code. Without one, matching is by description, ignoring case.
    for (auto operation = listed.crbegin(); operation != listed.crend(); ++operation)
        if (code.found() ? operation->code == *code
                         : operation->description.compare(description, Qt::CaseInsensitive) == 0)
            return {operation->code, operation->description};
    // A found code that the lists lack keeps that code with the description as given. Without a
    // code, the result is empty.
    return code.found() ? Operation{*code, description} : Operation{};
}

DefaultsChosen::Typed DefaultsChosen::employeeTyped(const QList<pickers::EmployeeEntry>& employees,
                                                    const QString& typed) {
    const QString name = typed.trimmed();
    QStringList names;
    for (const auto& employee : employees) names << employee.name;
    // A name is tried first and a code only after, so an employee named like another's code is
    // taken by name. Example: " 07 " is trimmed to "07". With no one named "07", the entry whose
    // code is 07 is taken.
    const int named = entryNamed(names, name);
    const int entry = named >= 0 ? named : entryOf(employees, name);
    return {entry, entry < 0 && !name.isEmpty()};
}

// The busy wording ignores `typed`. Otherwise, refusal("Employee", "Jo", false) gives "Sorry,
// Employee Jo Not Found: Choose The Default From Its List."
QString DefaultsChosen::refusal(const QString& what, const QString& typed, bool unreadWhileHeld) {
    if (unreadWhileHeld)
        return QStringLiteral(
                   "Sorry, The Database Is Busy: Choose The Default %1 Again In A "
                   "Moment.")
            .arg(what);
    return QStringLiteral("Sorry, %1 %2 Not Found: Choose The Default From Its List.")
        .arg(what, typed);
}

}  // namespace station
