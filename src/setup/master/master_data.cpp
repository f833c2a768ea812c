/*
 * Reads and writes the DEPTS, OPN, EMPLOYEES and CONCUR tables through a Database wrapper, turning
 * rows into Department, Operation, Employee and break-code values and turning those values back
 * into bound parameter lists. Most reads walk rows in rowid order. Checks return a refusal message
 * that is empty when the input is accepted, so callers check before they store. Writes that span
 * several rows (default operations, break codes) run inside a Transaction and return before commit
 * at the first failure. Employees whose codes or stored 13-character name fields collide are
 * grouped into warnings, because the station cannot tell them apart.
 */
#include "setup/master/master_data.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

#include "common/text_rules.h"
#include "station/posting/posting_line.h"

namespace master {
namespace {

// Largest character count employeeRefusal lets through for each employee text field.
constexpr int kTextLimit = 255;

// Only ASCII 0 to 9 count, so other Unicode digits fail; an empty string passes, and callers rely
// on their own length checks to rule it out.
bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Turns a NULL column into an empty string.
QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// The order must match the columns after DeptID in addDepartment's INSERT: Dept, CostPerHour,
// PercentMarkup, HrsDay.
QVariantList departmentValues(const Department& d) {
    return {d.name, d.cost, d.markup, d.hours};
}

// Expects the columns OpCode, Desc, Percent. The number is the code's last three characters, so
// "07003" gives "003". A NULL Percent shows as "100". The last member keeps the Desc and Percent
// values exactly as they were read.
Operation operationFrom(const QSqlQuery& row) {
    const QString code = row.value(0).toString();
    const QVariant percent = row.value(2);
    return {code.right(3),
            code,
            textOf(row.value(1)),
            percent.isNull() ? QStringLiteral("100") : plainNumber(percent),
            {row.value(1), percent}};
}

// employeeFrom reads these columns by position, so rowid must stay at 0 and the other nine must
// stay in this order.
const char* const kEmployeeColumns =
    "rowid, EmplID, Name, Phone, SSN, HrsPerDay, Address, City, State, Zip";

Employee employeeFrom(const QSqlQuery& row) {
    QVariantList stored;
    // Keeps columns 1 to 9 as they were read, apart from the text forms above.
    for (int i = 1; i <= 9; ++i) stored << row.value(i);
    return {row.value(0).toLongLong(),
            textOf(row.value(1)),
            textOf(row.value(2)),
            textOf(row.value(3)),
            textOf(row.value(4)),
            plainNumber(row.value(5)),
            textOf(row.value(6)),
            textOf(row.value(7)),
            textOf(row.value(8)),
            textOf(row.value(9)),
            stored};
}

// Name, Address, City, State, Zip, EmplID, Phone, HrsPerDay, SSN.
QVariantList employeeValues(const Employee& e) {
    // The order must match addEmployee's INSERT column list. Hours are bound as a number, not as
    // the typed text.
    return {e.name, e.address, e.city, e.state, e.zip, e.code, e.phone, text::numericValue(e.hours),
            e.ssn};
}

}  // namespace

// ---- code rules ----

bool listable(const QVariant& value) {
    // Text must compare above a double quote in UTF-16 order. "Paint" is listed, while "", "
    // Paint" and "!x" are not, because a space and '!' sort below '"'.
    return !value.isNull() && value.toString() > QStringLiteral("\"");
}

bool isDepartmentId(const QString& id) {
    // Exactly two ASCII digits, such as "07".
    return id.size() == 2 && allDigits(id);
}

bool isOperationNumber(const QString& number) {
    // Three ASCII digits, with "000" refused.
    return number.size() == 3 && allDigits(number) && number != QStringLiteral("000");
}

QString paddedOperationNumber(const QString& typed) {
    // "5" becomes "005". Text longer than three characters is not cut.
    return typed.rightJustified(3, u'0');
}

QString operationCode(const QString& departmentId, const QString& number) {
    // "07" and "005" give "07005". operationFrom relies on this layout when it takes the last
    // three characters back out.
    return departmentId + number;
}

EmployeeCode checkEmployeeCode(const QString& typed) {
    // Checks in order: the numeric value, then the length, then whether the padded text is all
    // digits. "5" gives 5, which is in range and short, so the result is "05", Accepted. "1" is
    // Unidentified. "099" is in range but three characters long, so it is TooLong.
    const double value = text::numericValue(typed);
    if (value < 2 || value > 99) return {EmployeeCode::Unidentified, {}};
    if (typed.size() >= 3) return {EmployeeCode::TooLong, {}};
    const QString code = typed.rightJustified(2, u'0');
    // Only digits scan as an employee; " 5" or "5." would be stored but never found.
    if (!allDigits(code)) return {EmployeeCode::Unidentified, {}};
    return {EmployeeCode::Accepted, code};
}

void sortAsText(QStringList& list) {
    // A stable, case-insensitive sort, so entries that differ only in case keep the order they
    // came in.
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

QString plainNumber(const QVariant& value) {
    if (value.isNull()) return {};
    // A double is written with 15 significant digits, so a stored 7.25 reads "7.25" and not a long
    // binary tail.
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// ---- departments ----

QStringList departmentIds(Database& db, DepartmentListing listing) {
    QStringList ids;
    auto rows = db.select(QStringLiteral("SELECT DeptID, Dept FROM DEPTS ORDER BY rowid"));
    while (rows && rows->next()) {
        // With IdOrName, a row with a blank name still counts when its DeptID is listable.
        const bool listed = listable(rows->value(1)) ||
                            (listing == DepartmentListing::IdOrName && listable(rows->value(0)));
        const QString id = rows->value(0).toString().trimmed();
        // Ids are trimmed, and blank ones are dropped. Duplicates are kept.
        if (listed && !id.isEmpty()) ids << id;
    }
    sortAsText(ids);
    return ids;
}

std::optional<Department> findDepartment(Database& db, const QString& id) {
    // Matches the trimmed DeptID, so " 07" is found by "07".
    auto rows = db.select(
        QStringLiteral("SELECT DeptID, Dept, CostPerHour, PercentMarkup, HrsDay FROM DEPTS "
                       "WHERE trim(DeptID) = ? ORDER BY rowid"),
        {id});
    std::optional<Department> found;
    // Every match overwrites found, so the last matching row in rowid order wins. The last member
    // keeps the raw Dept, CostPerHour, PercentMarkup and HrsDay values.
    while (rows && rows->next())
        found = Department{rows->value(0).toString(),
                           textOf(rows->value(1)).trimmed(),
                           plainNumber(rows->value(2)),
                           plainNumber(rows->value(3)),
                           plainNumber(rows->value(4)),
                           {rows->value(1), rows->value(2), rows->value(3), rows->value(4)}};
    return found;
}

QString departmentRefusal(const QString& id, bool isNew) {
    // Only a new department's id is checked. An edit is always accepted here.
    if (isNew && !isDepartmentId(id)) return QString::fromLatin1(kDepartmentIdRule);
    return {};
}

bool addDepartment(Database& db, const Department& d) {
    return db.execute(
        QStringLiteral("INSERT INTO DEPTS (DeptID, Dept, CostPerHour, PercentMarkup, HrsDay) "
                       "VALUES (?, ?, ?, ?, ?)"),
        QVariantList{d.id} + departmentValues(d));
}

bool deleteDepartment(Database& db, const QString& id) {
    // Matches DeptID exactly, unlike findDepartment's trimmed match, and removes every row with
    // that id.
    return db.execute(QStringLiteral("DELETE FROM DEPTS WHERE DeptID = ?"), {id});
}

QString departmentExistsMessage(const QString& id) {
    return QStringLiteral("Department %1 Exists! Use a Different Number").arg(id);
}

// ---- operations ----

QList<DepartmentEntry> listedDepartments(Database& db) {
    QList<DepartmentEntry> list;
    // Rows stay in rowid order, unsorted. They are filtered on the name only, and both fields are
    // trimmed.
    auto rows = db.select(QStringLiteral("SELECT DeptID, Dept FROM DEPTS ORDER BY rowid"));
    while (rows && rows->next())
        if (listable(rows->value(1)))
            list.append({rows->value(0).toString().trimmed(), rows->value(1).toString().trimmed()});
    return list;
}

QList<Operation> operationsOf(Database& db, const QString& departmentId) {
    QList<Operation> list;
    // Matches DeptID exactly, and keeps the table order that callers use for their lists.
    auto rows = db.select(QStringLiteral("SELECT OpCode, [Desc], Percent FROM OPN "
                                         "WHERE DeptID = ? ORDER BY rowid"),
                          {departmentId});
    while (rows && rows->next()) list.append(operationFrom(*rows));
    return list;
}

std::optional<Operation> findOperation(Database& db, const QString& code) {
    auto rows = db.select(
        QStringLiteral("SELECT OpCode, [Desc], Percent FROM OPN WHERE OpCode = ?"), {code});
    // Only the first row with the code is returned.
    if (rows && rows->next()) return operationFrom(*rows);
    return std::nullopt;
}

DbError addDefaultOperations(Database& db, const QString& departmentId) {
    // An invalid id is refused with error number 0 and the id rule, before any transaction opens.
    if (!isDepartmentId(departmentId)) return {0, QString::fromLatin1(kDepartmentIdRule)};
    Transaction transaction(db);
    if (!transaction.isActive()) return db.error();
    // Inserts numbers 001 to 014, each with an empty name and percent '100'.
    for (int n = 1; n <= 14; ++n) {
        const QString number = paddedOperationNumber(QString::number(n));
        if (!db.execute(QStringLiteral("INSERT INTO OPN (Opn, DeptID, OpCode, [Desc], Percent) "
                                       "VALUES (?, ?, ?, '', '100')"),
                        {number, departmentId, operationCode(departmentId, number)}))
            return db.error();  // taken before the rollback clears it
    }
    transaction.commit();
    // The result is whatever db.error() holds once commit has run.
    return db.error();
}

bool addOperation(Database& db, const QString& departmentId, const QString& number,
                  const QString& name, double percent) {
    // The percent is bound as a double. The bound values follow the column order Desc, Percent,
    // DeptID, Opn, OpCode.
    return db.execute(QStringLiteral("INSERT INTO OPN ([Desc], Percent, DeptID, Opn, OpCode) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {name, percent, departmentId, number, operationCode(departmentId, number)});
}

bool deleteOperation(Database& db, const QString& code) {
    return db.execute(QStringLiteral("DELETE FROM OPN WHERE OpCode = ?"), {code});
}

QStringList percentChoices() {
    QStringList choices;
    // Eleven choices: "0", "10", up to "100".
    for (int percent = 0; percent <= 100; percent += 10) choices << QString::number(percent);
    return choices;
}

// ---- employees ----

QList<Employee> listedEmployees(Database& db) {
    QList<Employee> list;
    auto rows = db.select(QStringLiteral("SELECT %1 FROM EMPLOYEES ORDER BY rowid")
                              .arg(QLatin1StringView(kEmployeeColumns)));
    while (rows && rows->next())
        if (listable(rows->value(1))) list.append(employeeFrom(*rows));
    return list;
}

std::optional<Employee> findEmployee(Database& db, qint64 rowId) {
    auto rows = db.select(QStringLiteral("SELECT %1 FROM EMPLOYEES WHERE rowid = ?")
                              .arg(QLatin1StringView(kEmployeeColumns)),
                          {rowId});
    if (rows && rows->next()) return employeeFrom(*rows);
    return std::nullopt;
}

QString employeeLine(const Employee& e) {
    // Code, then name, phone and SSN padded to widths 25, 14 and 11, then three spaces and the
    // hours. The hours are padded to at least two characters and never cut.
    return e.code + u' ' + text::fixedWidth(e.name, 25) + u' ' + text::fixedWidth(e.phone, 14) +
           u' ' + text::fixedWidth(e.ssn, 11) + QStringLiteral("   ") +
           e.hours.leftJustified(2, u' ');  // the last column: 7.25 shows whole
}

QString employeeRefusal(const Employee& e) {
    const std::pair<const char*, const QString*> fields[] = {
        {"Name", &e.name}, {"Phone Number", &e.phone}, {"Address", &e.address}, {"SSN", &e.ssn},
        {"City", &e.city}, {"State", &e.state},        {"Zip", &e.zip}};
    // Seven fields are checked in this order, and the first one over the limit gives the message.
    // Code and hours are not checked here.
    for (const auto& [label, value] : fields)
        if (text::characterCount(*value) > kTextLimit)
            return QStringLiteral("%1 can hold at most %2 characters. Try Again")
                .arg(QLatin1StringView(label))
                .arg(kTextLimit);
    return {};
}

std::optional<qint64> addEmployee(Database& db, const Employee& e) {
    // select is used here in place of execute so that the query can report lastInsertId, which
    // becomes the new row's rowid. Any failure gives nullopt.
    auto done = db.select(QStringLiteral("INSERT INTO EMPLOYEES (Name, Address, City, State, Zip, "
                                         "EmplID, Phone, HrsPerDay, SSN) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          employeeValues(e));
    if (!done) return std::nullopt;
    return done->lastInsertId().toLongLong();
}

bool deleteEmployee(Database& db, qint64 rowId, const QString& originalCode) {
    // Both the rowid and the code loaded earlier must match, so a row whose EmplID has changed
    // since then is left in place.
    return db.execute(QStringLiteral("DELETE FROM EMPLOYEES WHERE rowid = ? AND EmplID = ?"),
                      {rowId, originalCode});
}

std::optional<Employee> codeHolder(Database& db, const QString& code, qint64 exceptRowId) {
    // Returns the first other row holding the code. exceptRowId keeps the employee being edited
    // from matching itself.
    auto rows = db.select(
        QStringLiteral("SELECT %1 FROM EMPLOYEES WHERE EmplID = ? AND rowid <> ? ORDER BY rowid")
            .arg(QLatin1StringView(kEmployeeColumns)),
        {code, exceptRowId});
    if (rows && rows->next()) return employeeFrom(*rows);
    return std::nullopt;
}

QString codeTakenMessage(const Employee& holder) {
    return QStringLiteral("Employee # %1 is already held by %2. Use a Different Number")
        .arg(holder.code, holder.name);
}

QList<SharedCode> sharedEmployeeCodes(Database& db) {
    QList<SharedCode> shared;
    auto rows = db.select(
        QStringLiteral("SELECT EmplID, Name FROM EMPLOYEES WHERE EmplID IN "
                       "(SELECT EmplID FROM EMPLOYEES WHERE EmplID IS NOT NULL GROUP BY EmplID "
                       "HAVING count(*) > 1) ORDER BY EmplID, rowid"));
    while (rows && rows->next()) {
        const QString code = rows->value(0).toString();
        // Rows come sorted by code, so consecutive rows whose codes are equal ignoring case join
        // one group.
        if (shared.isEmpty() || shared.last().code.compare(code, Qt::CaseInsensitive) != 0)
            shared.append({code, {}});
        shared.last().names << textOf(rows->value(1));
    }
    return shared;
}

namespace {

// A warning on employees the station cannot tell apart: what, one line a group, what to do.
QString groupsMessage(const QString& lead, const QStringList& groups, const QString& advice) {
    // Lines are joined with CRLF: the lead, one line per group, then the advice.
    return lead + QStringLiteral("\r\n") + groups.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n") + advice;
}

}  // namespace

QString sharedCodesMessage(const QList<SharedCode>& shared) {
    QStringList groups;
    for (const SharedCode& code : shared)
        groups << code.code + QStringLiteral(": ") + code.names.join(QStringLiteral(", "));
    return groupsMessage(
        QStringLiteral("These Employee #s are held by more than one employee. A scan finds only "
                       "the first one listed, so the others' punches go to that employee:"),
        groups, QStringLiteral("Edit the employees to give each a number of their own."));
}

QString nameFieldRefusal(Database& db, const Employee& employee, qint64 exceptRowId) {
    const QString field = PostingLine::nameField(employee.name);
    const QString stored = PostingLine::storedNameField(employee.name);
    // A blank name field is never refused.
    if (field.trimmed().isEmpty()) return {};
    // Refused when storing would change the field, for instance letters the station's files cannot
    // hold.
    if (stored != field)
        return QStringLiteral(
                   "The station's files keep a name's first 13 characters in the Western "
                   "alphabet: \"%1\" would read \"%2\" there. Spell the name with letters they "
                   "hold.")
            .arg(field.trimmed(), stored.trimmed());
    // Scans every other employee. The first one whose stored field equals this one's gives the
    // refusal.
    auto rows = db.select(QStringLiteral("SELECT %1 FROM EMPLOYEES WHERE rowid <> ? ORDER BY rowid")
                              .arg(QLatin1StringView(kEmployeeColumns)),
                          {exceptRowId});
    while (rows && rows->next()) {
        const Employee other = employeeFrom(*rows);
        if (PostingLine::storedNameField(other.name) == stored)
            return QStringLiteral(
                       "The station's files keep a name's first 13 characters, and \"%1\" is "
                       "already Employee # %2 %3 there: a badge would close the other's open "
                       "postings. Change the name so the two differ in their first 13 "
                       "characters, for example with an initial.")
                .arg(stored.trimmed(), other.code, other.name);
    }
    return {};
}

QList<SharedNameField> sharedNameFields(Database& db) {
    QMap<QString, SharedNameField> byField;
    QStringList order;
    auto rows = db.select(QStringLiteral("SELECT EmplID, Name FROM EMPLOYEES ORDER BY rowid"));
    while (rows && rows->next()) {
        const QString code = textOf(rows->value(0));
        const QString name = textOf(rows->value(1));
        // Groups employees by their stored name field, trimmed. A blank field is skipped.
        const QString field = PostingLine::storedNameField(name).trimmed();
        if (field.isEmpty()) continue;
        SharedNameField& alike = byField[field];
        // One code is one employee to the station, however often it is listed.
        if (std::any_of(alike.names.begin(), alike.names.end(),
                        [&](const QString& n) { return n.startsWith(code + u' '); }))
            continue;
        // order keeps the order in which fields first appear, because iterating the QMap would
        // sort them.
        if (alike.names.isEmpty()) order << field;
        alike.field = field;
        alike.names << code + u' ' + name;
    }
    QList<SharedNameField> shared;
    for (const QString& field : order)
        if (byField[field].names.size() > 1) shared << byField[field];
    return shared;
}

QString sharedNameFieldsMessage(const QList<SharedNameField>& shared) {
    QStringList groups;
    for (const SharedNameField& alike : shared)
        groups << u'"' + alike.field + QStringLiteral("\": ") +
                      alike.names.join(QStringLiteral(", "));
    return groupsMessage(
        QStringLiteral("These employees' names are alike in their first 13 characters, all the "
                       "station's files keep of a name. Their badges are refused until the names "
                       "differ there:"),
        groups, QStringLiteral("Edit the employees to tell their names apart."));
}

// ---- break codes ----

std::optional<QList<BreakCodeRow>> breakCodeRows(Database& db) {
    auto rows = db.select(QStringLiteral("SELECT recnum, OpCode FROM CONCUR ORDER BY rowid"));
    // nullopt only when the select fails. An empty table still gives five slots.
    if (!rows) return std::nullopt;
    // Five slots, one per recnum from 1 to 5. Other recnums are ignored, a later row overwrites an
    // earlier one with the same recnum, and a slot with no row stays default-constructed.
    QList<BreakCodeRow> codes(5);
    while (rows->next()) {
        const int recnum = rows->value(0).toInt();
        if (recnum >= 1 && recnum <= 5) codes[recnum - 1] = {true, rows->value(1)};
    }
    return codes;
}

std::optional<QStringList> breakCodes(Database& db) {
    const auto rows = breakCodeRows(db);
    if (!rows) return std::nullopt;
    QStringList codes;
    // Always five entries, in recnum order.
    for (const BreakCodeRow& row : *rows) codes << row.text();
    return codes;
}

namespace {

// A row the window found absent: added, unless another station added it meanwhile with
// another code.
RowEdit::Outcome addBreakCode(Database& db, int recnum, const QString& code) {
    auto now = db.select(QStringLiteral("SELECT OpCode FROM CONCUR WHERE recnum = ?"), {recnum});
    if (!now) return {RowEdit::Status::Failed, {}, db.error()};
    // The row may have been added since the window read the table. If it holds the same value
    // there is nothing to write. If it holds another value, that stored value is reported as
    // ChangedElsewhere.
    if (now->next()) {
        const QVariant stored = now->value(0);
        if (RowEdit::sameValue(stored, code)) return {RowEdit::Status::NothingToWrite, {}, {}};
        return {RowEdit::Status::ChangedElsewhere, {{QStringLiteral("OpCode"), {}, stored}}, {}};
    }
    // Releases the select before the insert runs on the same database.
    now->finish();
    if (!db.execute(QStringLiteral("INSERT INTO CONCUR (recnum, OpCode) VALUES (?, ?)"),
                    {recnum, code}))
        return {RowEdit::Status::Failed, {}, db.error()};
    return {RowEdit::Status::Written, {}, {}};
}

}  // namespace

BreakCodesSaved storeBreakCodes(Database& db, const QList<BreakCodeRow>& shown,
                                const QStringList& typed) {
    Transaction transaction(db);
    if (!transaction.isActive()) return {{RowEdit::Status::Failed, {}, db.error()}, 0};
    bool written = false;
    // Each slot's typed text is compared with what the window showed, and unchanged slots are
    // skipped. A row that was present is updated through RowEdit, which compares against row.code.
    // An absent row goes through addBreakCode.
    for (int recnum = 1; recnum <= 5; ++recnum) {
        const BreakCodeRow row = shown.value(recnum - 1);
        const QString code = typed.value(recnum - 1);
        if (code == row.text()) continue;
        RowEdit edit(QStringLiteral("CONCUR"), QStringLiteral("recnum = ?"), {recnum});
        edit.change(QStringLiteral("OpCode"), row.code, code);
        const RowEdit::Outcome outcome =
            row.present ? edit.writeIn(db) : addBreakCode(db, recnum, code);
        // The first failing slot's outcome is returned with its recnum, and the transaction is
        // never committed.
        if (!outcome.ok()) return {outcome, recnum};
        written = written || outcome.status == RowEdit::Status::Written;
    }
    // When no slot was written, NothingToWrite is reported without a commit. A recnum of 0 means
    // no particular slot.
    if (!written) return {{RowEdit::Status::NothingToWrite, {}, {}}, 0};
    if (!transaction.commit()) return {{RowEdit::Status::Failed, {}, db.error()}, 0};
    return {{RowEdit::Status::Written, {}, {}}, 0};
}

QString refusedMessage(const QString& lead, const DbError& error) {
    // The lead text, a CRLF, then the error in the words plainWords gives it.
    return lead + QStringLiteral("\r\n") + plainWords(error);
}

}  // namespace master
