#pragma once
// What the defaults frame chose: a department with its ID, an operation of that department with
// its code, an employee with their code and entry in the list. The display takes them when it
// has none of its own; the station decides when.

#include <QList>
#include <QString>
#include <QStringList>

#include "station/pickers.h"
#include "station/posting/station_lookups.h"
#include "station/station_shown.h"

namespace defaults {
struct Operation;
}

namespace station {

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
    // An employee refused leaves nobody on the display, which shows the default department and
    // operation: the next scans would read as the previous employee's.
    void showNobody(Display& shown) const;

    // The code of the chosen entry: two employees may share a name. A list read again since
    // takes the code of the first entry of that name.
    QString employeeCode(const QList<pickers::EmployeeEntry>& employees) const;

    // A name typed is the listed entry of that name (the plant compares names without case),
    // taken as if picked; -1 when none is.
    static int entryNamed(const QStringList& names, const QString& typed);
    // What a name typed into the frame is: the listed entry it is (-1: none), and whether it is
    // refused (something was typed that no entry is; nothing typed forgets the default without a
    // word). Blanks around it do not count.
    struct Typed {
        int entry = -1;
        bool refused = false;
    };
    static Typed departmentTyped(const QStringList& departments, const QString& typed);
    // An employee typed by name, or by code as the badge would be scanned.
    static Typed employeeTyped(const QList<pickers::EmployeeEntry>& employees,
                               const QString& typed);
    // The words a default the station cannot take is refused with, never kept without its code
    // (`what`: "Department", "Operation", "Employee"): while another program holds the database
    // and the list that could answer was never read (`unreadWhileHeld`), that is the reason.
    static QString refusal(const QString& what, const QString& typed, bool unreadWhileHeld);
    // The entry of the employee of `code`; -1 when none is (no longer on file).
    static int entryOf(const QList<pickers::EmployeeEntry>& employees, const QString& code);
    // The operation a description chosen or typed is among its department's as listed, by the
    // code the database gave (`code`): spelled as listed (a description typed in another case
    // shows as the plant spells it); while the database is held (failed), the last listed of that
    // description in any case. None when the database says the department has no such operation,
    // or the lists hold none while it is held.
    static Operation operationNamed(const QList<defaults::Operation>& listed,
                                    const Found<QString>& code, const QString& description);

private:
    Defaults defaults_;
};

}  // namespace station
