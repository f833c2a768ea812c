#pragma once
// The scan box's look-ups: an employee by code, a department and its operations by an
// operation code.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/found.h"

class Database;
struct DbError;

namespace lookups {

struct Employee {
    QString name;  // empty when the row has no name
    // Codes of other employees whose names the station's files hold as this one's: their open
    // postings cannot be told from this employee's.
    QStringList namesakeCodes;
};

// The first employee (table order) whose code equals `code` exactly, with its namesakes.
Found<Employee> employeeByCode(Database& db, const QString& code);

struct Listed {
    QString code, name;
};
// The codes of the employees in `all`, other than `code`, whose stored name field equals that of
// `name`.
QStringList namesakeCodes(const QList<Listed>& all, const QString& code, const QString& name);
// Why a badge is refused although its employee is on file; empty when it is taken.
QString badgeRefusal(const QString& code, const Employee& employee);

struct Operation {
    QString code;
    QString description;  // empty when Null
    friend bool operator==(const Operation&, const Operation&) = default;
};

struct DepartmentOperations {
    QString department;                  // the department's name (empty when Null)
    QList<Operation> operations;         // the department's operations, table order
    std::optional<QString> description;  // of the operation whose code is the one looked up
};

// The department named by the first two characters of `code`, and its operations; none when no
// department has that number.
Found<DepartmentOperations> operationByCode(Database& db, const QString& code);

// Every department and operation, read with the pickers, so that an operation scanned while
// another station holds the database is still understood.
struct ShopCodes {
    struct Department {
        QString id, name;
    };
    QList<Department> departments;                    // table order
    QList<std::pair<QString, Operation>> operations;  // department id and operation, table order
};
std::optional<ShopCodes> readShopCodes(Database& db);
Found<DepartmentOperations> operationByCode(const ShopCodes& codes, const QString& code);

}  // namespace lookups
