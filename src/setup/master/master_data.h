#pragma once
// The shop's master data as the set-up windows keep it: departments, operations, employees and
// the five break codes, with the code rules that tie them to what the station scans.
//
// Look-ups return nullopt both for "no row" and for a failure; db.error() tells them apart.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/database.h"
#include "common/row_edit.h"

namespace master {

// ---- code rules ----

// Values starting below the double quote (blank, "!", control characters) or Null are not
// listed by the set-up windows.
bool listable(const QVariant& value);

// Department IDs are the first two characters of every operation code a station scans.
bool isDepartmentId(const QString& id);
inline constexpr const char* kDepartmentIdRule = "Dept ID Must be 2 Digits. Try Again";
// "001" to "999".
bool isOperationNumber(const QString& number);
// Zeros in front up to three characters; longer texts stay as they are.
QString paddedOperationNumber(const QString& typed);
QString operationCode(const QString& departmentId, const QString& number);

struct EmployeeCode {
    enum Verdict { Accepted, Unidentified, TooLong } verdict;
    QString code;  // the code to store when accepted ("5" becomes "05")
};
// Employee codes are "02" to "99"; "00" and "01" are never issued.
EmployeeCode checkEmployeeCode(const QString& typed);

// Ascending as text, as the windows' sorted lists keep their entries.
void sortAsText(QStringList& list);

// A number as the database gives it back, in its plain text form ("" for Null).
QString plainNumber(const QVariant& value);

// ---- departments ----

struct Department {
    QString id, name, cost, markup, hours;
    // Dept, CostPerHour, PercentMarkup, HrsDay as read, Nulls kept: what an edit compares with.
    QVariantList stored;
};
// The four columns an edit of a department may change, in the order of `stored`.
inline constexpr const char* kDepartmentColumns[] = {"Dept", "CostPerHour", "PercentMarkup",
                                                     "HrsDay"};

enum class DepartmentListing { IdOrName, NameOnly };
// Trimmed IDs of the listed departments, ascending as text.
QStringList departmentIds(Database& db, DepartmentListing listing);
std::optional<Department> findDepartment(Database& db, const QString& id);
// The refusal message for a department ID the table would not take, or empty.
QString departmentRefusal(const QString& id, bool isNew);
bool addDepartment(Database& db, const Department& department);
bool deleteDepartment(Database& db, const QString& id);
QString departmentExistsMessage(const QString& id);

// ---- operations ----

struct DepartmentEntry {
    QString id, name;  // both trimmed
};
// Departments with a listable name, in the table's order.
QList<DepartmentEntry> listedDepartments(Database& db);

struct Operation {
    QString number;  // the last three characters of the code
    QString code;
    QString name;         // Null shows as empty
    QString percent;      // Null shows as "100"
    QVariantList stored;  // Desc and Percent as read, Nulls kept
};
QList<Operation> operationsOf(Database& db, const QString& departmentId);
std::optional<Operation> findOperation(Database& db, const QString& code);
// The fourteen operations "001" to "014" a department gets when it has none; all or none.
DbError addDefaultOperations(Database& db, const QString& departmentId);
bool addOperation(Database& db, const QString& departmentId, const QString& number,
                  const QString& name, double percent);
bool deleteOperation(Database& db, const QString& code);
QStringList percentChoices();

// ---- employees ----

struct Employee {
    qint64 rowId = 0;  // which row of the table this is
    QString code, name, phone, ssn, hours, address, city, state, zip;
    // EmplID, Name, Phone, SSN, HrsPerDay, Address, City, State, Zip as read, Nulls kept.
    QVariantList stored;
};
// Employees with a listable code, in the table's order.
QList<Employee> listedEmployees(Database& db);
std::optional<Employee> findEmployee(Database& db, qint64 rowId);
// The fixed-column line of the employees list; the hours, last, are padded but never cut.
QString employeeLine(const Employee& employee);
// The refusal message for an employee the table would not take, or empty.
QString employeeRefusal(const Employee& employee);
// Adds the employee; its row ID on success.
std::optional<qint64> addEmployee(Database& db, const Employee& employee);
bool deleteEmployee(Database& db, qint64 rowId, const QString& originalCode);
// The first employee other than row `exceptRowId` that holds `code`: a scan of the code finds
// only that one.
std::optional<Employee> codeHolder(Database& db, const QString& code, qint64 exceptRowId);
QString codeTakenMessage(const Employee& holder);

struct SharedCode {
    QString code;
    QStringList names;  // in the table's order; a scan finds the first
};
// Codes that more than one employee holds, ascending.
QList<SharedCode> sharedEmployeeCodes(Database& db);
QString sharedCodesMessage(const QList<SharedCode>& shared);

// The station's files (open postings, monthly activity) know an employee only by the name's
// first 13 characters in their code page. Why `employee`'s name cannot be kept apart there, or
// empty: a letter the code page lacks, or the form another employee's name already has there
// (rows other than `exceptRowId`). Unchecked for a blank name: it posts nothing.
QString nameFieldRefusal(Database& db, const Employee& employee, qint64 exceptRowId);

struct SharedNameField {
    QString field;      // as the station's files hold it, trimmed
    QStringList names;  // "code name", in the table's order
};
// Names that more than one employee's name is in the station's files (a plant from before the
// check): the station refuses those badges.
QList<SharedNameField> sharedNameFields(Database& db);
QString sharedNameFieldsMessage(const QList<SharedNameField>& shared);

// ---- break codes ----

// The row of one break code as read: absent when the table had none (a bare plant).
struct BreakCodeRow {
    bool present = false;
    QVariant code;  // Null kept
    QString text() const { return code.isNull() ? QString() : code.toString(); }
};
// Recnum 1 to 5 (Lunch, Break, Start Shift, End Shift, Shift Information); rows with another
// recnum are passed over.
std::optional<QList<BreakCodeRow>> breakCodeRows(Database& db);
// Their box texts.
std::optional<QStringList> breakCodes(Database& db);

struct BreakCodesSaved {
    RowEdit::Outcome outcome;
    int recnum = 0;  // the row that stopped the save
};
// Stores the codes whose box text differs from the row as read (`shown`), all or none: a row
// present then is changed only while it still holds what was shown, and never brought back
// when another station removed it; a row absent then is added.
BreakCodesSaved storeBreakCodes(Database& db, const QList<BreakCodeRow>& shown,
                                const QStringList& typed);

// The message for a change the database did not take: `lead`, then the database's reason.
QString refusedMessage(const QString& lead, const DbError& error);

}  // namespace master
