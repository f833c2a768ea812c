#pragma once
// What the defaults frame chose: a department with its ID, an operation of that department with
// its code, an employee with their code and entry in the list. The display takes them when it
// has none of its own; the station decides when.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "station/pickers.h"
#include "station/posting/station_lookups.h"
#include "station/station_defaults.h"

namespace station {

// An operation as the display and the defaults hold it: a posting records the code of the
// description shown, so the two are only ever set together.
using Operation = lookups::Operation;

// What the display shows under "Default Logins".
struct Display {
    QString department = QStringLiteral("xxxxx");
    Operation operation{{}, QStringLiteral("xxxxxxxxxx")};
    QString employee = QStringLiteral("xxxxx xxxxxx");
    QString employeeCode;
};

// The defaults chosen in the defaults frame; empty when none is chosen.
struct Defaults {
    QString department, departmentId;
    lookups::Operation operation;
    QString employee, employeeCode;
    int employeeEntry = -1;  // the employee's entry in the list: two may share a name
};

class DefaultsChosen {
public:
    const Defaults& chosen() const { return defaults_; }

    // A new department has none of the old default operation: the display shows the department
    // with no operation until one of its own is chosen or scanned.
    void chooseDepartment(const QString& name, Display& shown);
    void knowDepartmentId(const QString& id) { defaults_.departmentId = id; }
    // No default department, and none shown: the department shown before would post once, and
    // the next job be refused for want of one.
    void forgetDepartment(Display& shown);
    void chooseOperation(const lookups::Operation& operation) { defaults_.operation = operation; }
    // The employee of `entry` in `employees` (an entry it holds).
    void chooseEmployee(const QList<pickers::EmployeeEntry>& employees, int entry);
    void forgetEmployee();
    void forget() { defaults_ = Defaults{}; }

    // What the display takes from the defaults. After a posting it keeps nothing they do not hold
    // (`keepOnlyDefaults`; false: no default employee, and none shown), then shows them all with
    // the employee's `code` (`showAll`); as the frame closes an empty department or operation
    // takes its default (`fillEmpty`); the default employee shown with `code` (`showEmployee`).
    bool keepOnlyDefaults(Display& shown) const;
    void showAll(Display& shown, const QString& code) const;
    void fillEmpty(Display& shown) const;
    void showEmployee(Display& shown, const QString& code) const;

    // The code of the chosen entry: two employees may share a name. A list read again since
    // takes the code of the first entry of that name.
    QString employeeCode(const QList<pickers::EmployeeEntry>& employees) const;

    // A name typed is the listed entry of that name (the plant compares names without case),
    // taken as if picked; -1 when none is.
    static int entryNamed(const QStringList& names, const QString& typed);
    // The entry of the employee of `code`; -1 when none is (no longer on file).
    static int entryOf(const QList<pickers::EmployeeEntry>& employees, const QString& code);
    // The operation a description chosen or typed is among its department's as listed: the one
    // of the code the database gave, spelled as listed (a description typed in another case shows
    // as the plant spells it); without a code (the database held), the last listed of that
    // description in any case. None when the description names none.
    static Operation operationNamed(const QList<defaults::Operation>& listed,
                                    const std::optional<QString>& code, const QString& description);
    // An employee typed by name, or by code as the badge would be scanned; -1 when neither is.
    static int employeeTyped(const QList<pickers::EmployeeEntry>& employees, const QString& typed);

private:
    Defaults defaults_;
};

}  // namespace station
