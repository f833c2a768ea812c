// The station's defaults frame: what is chosen or typed there, and the display it fills.
#include "common/database.h"
#include "common/event_log.h"
#include "station/station.h"
#include "station/station_defaults.h"

namespace station {

void Station::returnToDefaults() {
    if (!defaults_.keepOnlyDefaults(shown())) return;
    if (refuseNamesakes(defaults().employee, defaultEmployeeCode())) return;
    defaults_.showAll(shown(), defaultEmployeeCode());
}

QString Station::defaultEmployeeCode() const {
    return defaults_.employeeCode(lists_.employees());
}

// What a new department drops of the old one the defaults decide (DefaultsChosen::
// chooseDepartment); its own ID and operations are read here.
void Station::chooseDefaultDepartment(int entry) {
    if (entry < 0 || entry >= lists_.departments().size()) return;
    settle();
    const QString name = lists_.departments()[entry];
    defaults_.chooseDepartment(name, shown());
    lists_.showOperations({});
    if (const std::optional<QString> deptId = readDefaultDepartment(name))
        defaults_.knowDepartmentId(*deptId);
    view().listsChanged();
    view().changed();
}

// The department's ID, its operations into the list: the database's, or while another program
// holds it the lists as last read, as the scan box answers. Said when neither can answer.
std::optional<QString> Station::readDefaultDepartment(const QString& name) {
    const LockWaitBudget oneChoice(lookupWaitMs());
    Database db = Database::open(databaseFile());
    std::optional<QString> deptId = defaults::departmentId(db, name);
    QList<defaults::Operation> operations;
    if (deptId) operations = defaults::departmentOperations(db, *deptId);
    noteLookup(db.error());
    if (databaseBusy_ && !lists_.shopCodes()) refuseDefault(QStringLiteral("Department"), name);
    if (databaseBusy_ && lists_.shopCodes()) {
        deptId = defaults::departmentId(*lists_.shopCodes(), name);
        operations = deptId ? defaults::departmentOperations(*lists_.shopCodes(), *deptId)
                            : QList<defaults::Operation>{};
    }
    for (const defaults::Operation& operation : operations)
        if (!operation.description.isEmpty())
            lists_.addOperation({operation.code, operation.description});
    return deptId;
}

// A default the station cannot take is refused where the person sees it, never kept without
// its code; while another program holds the database and no list was read, that is the reason.
void Station::refuseDefault(const QString& what, const QString& typed) {
    const bool unread =
        databaseBusy_ && (what == u"Employee" ? lists_.employees().isEmpty() : !lists_.shopCodes());
    const QString refusal = DefaultsChosen::refusal(what, typed, unread);
    eventlog::record(QStringLiteral("Default refused: %1").arg(refusal));
    view().beep(title_.scrollWarning(refusal));
}

// Only an operation of the default department can be the default operation: a description the
// department lacks (the list may hold another department's after an operation scan) would post
// without a valid operation code, so the choice is refused.
bool Station::chooseDefaultOperation(const QString& description) {
    settle();
    defaults_.chooseOperation(defaultOperationNamed(description));
    shown().operation = defaults().operation;
    const bool taken = !defaults().operation.code.isEmpty();
    if (!taken) view().beep(1);
    view().changed();
    return taken;
}

// The default department's operation of that description, with its code, as the database names
// it or, while another program holds it, the lists as read; none for no description.
Operation Station::defaultOperationNamed(const QString& description) const {
    if (description.isEmpty()) return {};
    const LockWaitBudget oneChoice(lookupWaitMs());
    Database db = Database::open(databaseFile());
    const auto code = defaults::operationCode(db, defaults().departmentId, description);
    const auto listed = lists_.shopCodes() ? defaults::departmentOperations(*lists_.shopCodes(),
                                                                            defaults().departmentId)
                                           : QList<defaults::Operation>{};
    const Found<QString> given = code                 ? Found(*code)
                                 : isBusy(db.error()) ? Found<QString>::failure()
                                                      : Found<QString>::nothing();
    return DefaultsChosen::operationNamed(listed, given, description);
}

void Station::chooseDefaultEmployee(int entry) {
    if (entry < 0 || entry >= lists_.employees().size()) return;
    settle();
    if (refuseNamesakes(lists_.employees()[entry].name, lists_.employees()[entry].code)) {
        defaults_.forgetEmployee();
        view().listsChanged();
        view().changed();
        return;
    }
    defaults_.chooseEmployee(lists_.employees(), entry);
    defaults_.showEmployee(shown(), defaults().employeeCode);
    view().listsChanged();
    defaultsClosed();
}

void Station::takeTypedDefaults(const QString& department, const QString& operation,
                                const QString& employee) {
    settle();
    if (department != defaults().department) takeTypedDepartment(department);
    // A description typed is taken with its code, as if chosen; one the department lacks
    // leaves no default operation rather than one without a code.
    if (operation != defaults().operation.description) {
        defaults_.chooseOperation(defaultOperationNamed(operation));
        if (!defaults().operation.code.isEmpty()) shown().operation = defaults().operation;
        if (!operation.isEmpty() && defaults().operation.code.isEmpty())
            refuseDefault(QStringLiteral("Operation"), operation);
    }
    if (employee != defaults().employee) takeTypedEmployee(employee);
}

void Station::takeTypedDepartment(const QString& typed) {
    const auto department = DefaultsChosen::departmentTyped(lists_.departments(), typed);
    if (department.entry >= 0) return chooseDefaultDepartment(department.entry);
    defaults_.forgetDepartment(shown());
    if (department.refused) refuseDefault(QStringLiteral("Department"), typed);
}

void Station::takeTypedEmployee(const QString& typed) {
    const auto& employees = lists_.employees();
    const auto employee = DefaultsChosen::employeeTyped(employees, typed);
    defaults_.forgetEmployee();
    const int entry = employee.entry;
    if (entry >= 0 && !refuseNamesakes(employees[entry].name, employees[entry].code)) {
        defaults_.chooseEmployee(employees, entry);
        defaults_.showEmployee(shown(), defaults().employeeCode);
    } else if (employee.refused) {
        refuseDefault(QStringLiteral("Employee"), typed);
    }
    view().listsChanged();
}

void Station::defaultsClosed() {
    settle();
    defaults_.fillEmpty(shown());
    if (shown().employee.isEmpty() && !refuseNamesakes(defaults().employee, defaultEmployeeCode()))
        defaults_.showEmployee(shown(),
                               defaults().employee.isEmpty() ? QString() : defaultEmployeeCode());
    view().changed();
}

// A default employee chosen from the lists kept at a start under a lock was the person's choice,
// not a refresh's: the catch-up read keeps it while that employee is still on file, and says so
// when the employee is gone, where a silent drop would refuse the next job scanned alone.
void Station::readEmployeesKeepingDefault() {
    const QString name = defaults().employee;
    const QString code = name.isEmpty() ? QString() : defaultEmployeeCode();
    RefreshEmpl();
    if (name.isEmpty() || startUp_.unread.employees) return;
    if (const int entry = DefaultsChosen::entryOf(lists_.employees(), code); entry >= 0)
        return keepDefaultEmployee(entry);
    const QString message = QStringLiteral(
                                "The default employee %1 (%2) is no longer on file. Choose another "
                                "under Modify Defaults.")
                                .arg(name, code);
    eventlog::record(message);
    found({message, QStringLiteral("Default Employee"), MessageKind::Warning, {}});
}

// The display is left alone: it may show another employee's badge, scanned before the tick.
void Station::keepDefaultEmployee(int entry) {
    defaults_.chooseEmployee(lists_.employees(), entry);
    view().listsChanged();
}

}  // namespace station
