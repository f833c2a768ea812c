#include "customers/customer_posting.h"

#include <utility>

namespace customers {
namespace {

// Column names as the database reports them in a refusal, and the box each comes from.
const std::pair<const char*, const char*> kFieldNames[] = {
    {"AcctNo", "Acct No"},
    {"ClientID", "Acct No"},
    {"AcctName", "Acct Name"},
    {"MainPhone", "Phone"},
    {"MainEmail", "Email"},
    {"TAXCODEID", "Tax Code"},
    {"TAXCODE", "Tax Code"},
    {"VV", "$ Penalty"},
    {"Addr1", "Address"},
    {"Addr2", "Address"},
    {"STREET1", "Address"},
    {"STREET2", "Address"},
    {"City", "City"},
    {"State", "State"},
    {"Zip", "Zip"},
    {"CellPhone", "Cell"},
    {"Cell", "Cell"},
    {"Email", "Email"},
    {"Contact", "Contact"},
    {"Name", "Name"},
    {"Phone", "Phone"},
    {"Notes", "Notes"},
    {"SalesManID", "Sales Person"},
    {"CSR", "Sales Person"},
};

// Boxes left empty store the empty text, not Null, as every reader expects.
QString filled(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

ContactForm filled(ContactForm c) {
    for (QString* s : {&c.name, &c.phone, &c.cell, &c.email, &c.notes}) *s = filled(*s);
    return c;
}

CustomerForm filled(CustomerForm f) {
    for (QString* s : {&f.acctNo, &f.acctName, &f.addr1, &f.addr2, &f.city, &f.state, &f.zip,
                       &f.phone, &f.taxCode, &f.penalty, &f.salesManId})
        *s = filled(*s);
    f.contact = filled(f.contact);
    return f;
}

PostResult refused(const QString& message) {
    PostResult r;
    r.message = message;
    return r;
}

PostResult refused(const Database& db) {
    return refused(refusalText(db.error()));
}

std::optional<qint64> insertRow(Database& db, const QString& sql, const QVariantList& values) {
    auto q = db.select(sql, values);
    if (!q) return std::nullopt;
    return q->lastInsertId().toLongLong();
}

const QString kTakenNumber = QStringLiteral("Sorry but this Account Number Exists! Try Again.");

// A CLIENT row of its own for the customer. `phone` is the number the row keeps: the contact's
// for a new customer, the main one when a change has to recreate a lost row.
bool insertClientRow(Database& db, const CustomerForm& f, const QString& phone) {
    return db.execute(
        QStringLiteral("INSERT INTO CLIENT (Name, Addr1, Addr2, City, State, Zip, Phone, "
                       "CellPhone, Email, TAXCODE, Tax, VV, CSR, ClientID, Contact, Addr3, "
                       "CreditLimit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0)"),
        {f.acctName, f.addr1, f.addr2, f.city, f.state, f.zip, phone, f.contact.cell,
         f.contact.email, f.taxCode, taxFlag(f.taxCode), storedPenalty(f.penalty), f.salesManId,
         f.acctNo, f.contact.name});
}

const QString kSameClient = QStringLiteral("trim(ClientID) = ? COLLATE NOCASE");

// The columns of one row that a change rewrites, with their new values.
struct Changes {
    QStringList columns;
    QVariantList values;
    void set(bool changed, const char* column, const QVariant& value) {
        if (!changed || !column) return;
        columns << QString::fromLatin1(column) + QStringLiteral(" = ?");
        values << value;
    }
};

// Rewrites only the changed columns; nothing changed writes nothing. The column names are the
// program's own, never typed text.
bool update(Database& db, const char* table, const Changes& changes, const QString& where,
            const QVariantList& whereValues) {
    if (changes.columns.isEmpty()) return true;
    return db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(QLatin1StringView(table), changes.columns.join(u", "), where),
                      changes.values + whereValues);
}

enum Table { AccountRow, ClientRow, AddressRow };

// Where each box is stored: its column in CUSTOMERS, CLIENT and ADDRESSES (none: nullptr).
struct Stored {
    QString (*box)(const CustomerForm&);
    const char* column[3];
};
const Stored kStored[] = {
    {[](const CustomerForm& f) { return f.acctName; }, {"AcctName", "Name", nullptr}},
    {[](const CustomerForm& f) { return f.addr1; }, {nullptr, "Addr1", "STREET1"}},
    {[](const CustomerForm& f) { return f.addr2; }, {nullptr, "Addr2", "STREET2"}},
    {[](const CustomerForm& f) { return f.city; }, {nullptr, "City", "CITY"}},
    {[](const CustomerForm& f) { return f.state; }, {nullptr, "State", "STATE"}},
    {[](const CustomerForm& f) { return f.zip; }, {nullptr, "Zip", "ZIP"}},
    {[](const CustomerForm& f) { return f.phone; }, {"MainPhone", "Phone", nullptr}},
    {[](const CustomerForm& f) { return f.contact.cell; }, {nullptr, "CellPhone", nullptr}},
    {[](const CustomerForm& f) { return f.contact.email; }, {nullptr, "Email", nullptr}},
    {[](const CustomerForm& f) { return f.taxCode; }, {"TAXCODEID", "TAXCODE", nullptr}},
    {[](const CustomerForm& f) { return f.salesManId; }, {"SalesManID", "CSR", nullptr}},
};

// The columns of `table` whose box differs from what the window showed. The penalty box is
// compared as it is posted, trimmed; the default contact changes only when another is named.
Changes changesIn(Table table, const CustomerForm& f, const CustomerForm& was) {
    Changes c;
    for (const Stored& stored : kStored)
        c.set(stored.box(f) != stored.box(was), stored.column[table], stored.box(f));
    if (table == AddressRow) return c;
    c.set(f.taxCode != was.taxCode, "Tax", taxFlag(f.taxCode));
    c.set(f.penalty.trimmed() != was.penalty.trimmed(), "VV", storedPenalty(f.penalty.trimmed()));
    c.set(table == ClientRow && !f.contact.name.isEmpty() && f.contact.name != was.contact.name,
          "Contact", f.contact.name);
    return c;
}

bool contactChanged(const ContactForm& c, const ContactForm& was) {
    return c.name != was.name || c.phone != was.phone || c.cell != was.cell ||
           c.email != was.email || c.notes != was.notes;
}

bool customerExists(Database& db, qint64 customerId) {
    auto q =
        db.select(QStringLiteral("SELECT 1 FROM CUSTOMERS WHERE CustomerID = ?"), {customerId});
    return q && q->next();
}

// The first CLIENT row of the account number; 0 when it has none.
std::optional<qint64> clientRow(Database& db, const QString& acctNo) {
    auto q =
        db.select(QStringLiteral("SELECT min(rowid) FROM CLIENT WHERE ") + kSameClient, {acctNo});
    if (!q || !q->next()) return std::nullopt;
    return q->value(0).toLongLong();
}

bool writeClientChanges(Database& db, const CustomerForm& f, const CustomerForm& was) {
    const Changes changes = changesIn(ClientRow, f, was);
    if (changes.columns.isEmpty()) return true;
    const auto row = clientRow(db, f.acctNo);
    if (!row) return false;
    // A customer that lost its client row gets a new one rather than losing the change.
    if (*row == 0) return insertClientRow(db, f, f.phone);
    return update(db, "CLIENT", changes, QStringLiteral("rowid = ?"), {*row});
}

std::optional<qint64> insertAccount(Database& db, const CustomerForm& f) {
    return insertRow(
        db,
        QStringLiteral("INSERT INTO CUSTOMERS (AcctName, MainPhone, MainEmail, URL, AcctNo, "
                       "CreditLimit, VV, MainFax, TermID, SalesRegionID, SalesManID, "
                       "CalcFinanceCharge, Pastdue30, Pastdue60, Pastdue90, Pastdue120, Added, "
                       "Notes, DataEntry, TAXCODEID, Tax) VALUES (?, ?, ?, '', ?, 0, ?, ' ', 0, "
                       "0, ?, 0, 0, 0, 0, 0, 0, ?, 0, ?, ?)"),
        {f.acctName, f.phone, f.contact.email, f.acctNo, storedPenalty(f.penalty), f.salesManId,
         f.contact.notes, f.taxCode, taxFlag(f.taxCode)});
}

bool insertMainAddress(Database& db, qint64 customerId, const CustomerForm& f) {
    return db.execute(
        QStringLiteral("INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, "
                       "STREET2, CITY, STATE, ZIP, NOTES, MAINADDRESS) "
                       "VALUES (?, 'M', 'Main', ?, ?, ?, ?, ?, '', -1)"),
        {customerId, f.addr1, f.addr2, f.city, f.state, f.zip});
}

}  // namespace

QString refusalText(const DbError& error) {
    QString field;
    for (const auto& [column, label] : kFieldNames) {
        const QString name = QString::fromLatin1(column);
        if (error.text.contains(u'(' + name) || error.text.contains(u' ' + name + u' ') ||
            error.text.contains(u'.' + name)) {
            field = QString::fromLatin1(label);
            break;
        }
    }
    const QString why =
        error.isError() ? plainWords(error) : QStringLiteral("the database is not reachable");
    if (field.isEmpty()) return QStringLiteral("Nothing was saved: %1").arg(why);
    return QStringLiteral("Nothing was saved: the database refused the %1 (%2).").arg(field, why);
}

bool writeContact(Database& db, qint64 customerId, const ContactForm& typed) {
    const ContactForm c = filled(typed);
    const auto existing = findContact(db, customerId, c.name);
    if (!existing && db.error().isError()) return false;
    if (existing)
        return db.execute(QStringLiteral("UPDATE CONTACTS SET Name = ?, Phone = ?, Cell = ?, "
                                         "Email = ?, Notes = ? WHERE ContactID = ?"),
                          {c.name, c.phone, c.cell, c.email, c.notes, existing->contactId});
    return db.execute(QStringLiteral("INSERT INTO CONTACTS (CustomerID, Name, Phone, Cell, Email, "
                                     "Notes) VALUES (?, ?, ?, ?, ?, ?)"),
                      {customerId, c.name, c.phone, c.cell, c.email, c.notes});
}

PostResult postNewCustomer(Database& db, const CustomerForm& typed) {
    CustomerForm f = filled(typed);
    f.acctNo = normalAccountNumber(f.acctNo);
    if (f.acctNo.isEmpty()) f.acctNo = formAccountNumber(f.acctName);
    if (f.acctNo.isEmpty())
        return refused(
            QStringLiteral("The Account Number Cannot be blank! Please Correct!\r\n"
                           "The Acct Name holds no letter A to Z to form one from."));
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    if (const auto inUse = accountNumberInUse(db, f.acctNo))
        return refused(kTakenNumber + QStringLiteral("\r\n") + *inUse);
    const auto customerId = insertAccount(db, f);
    if (!customerId) return refused(db);
    // The client row keeps the contact's phone, typed with or without a contact name.
    if (!insertClientRow(db, f, f.contact.phone) || !insertMainAddress(db, *customerId, f))
        return refused(db);
    if (!f.contact.name.isEmpty() && !writeContact(db, *customerId, f.contact)) return refused(db);
    if (!transaction.commit()) return refused(db);
    return {true, *customerId, f.acctNo, {}};
}

PostResult postChanges(Database& db, qint64 customerId, const CustomerForm& typed,
                       const CustomerForm& shown) {
    const CustomerForm f = filled(typed);
    const CustomerForm was = filled(shown);
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    if (!customerExists(db, customerId)) {
        if (db.error().isError()) return refused(db);
        return refused(
            QStringLiteral("Nothing was saved: this customer is no longer in the "
                           "database."));
    }
    const bool written = update(db, "CUSTOMERS", changesIn(AccountRow, f, was),
                                QStringLiteral("CustomerID = ?"), {customerId}) &&
                         writeClientChanges(db, f, was) &&
                         update(db, "ADDRESSES", changesIn(AddressRow, f, was),
                                QStringLiteral("AddressID = (SELECT min(AddressID) FROM ADDRESSES "
                                               "WHERE CustomerID = ?)"),
                                {customerId});
    if (!written) return refused(db);
    if (!f.contact.name.isEmpty() && contactChanged(f.contact, was.contact) &&
        !writeContact(db, customerId, f.contact))
        return refused(db);
    if (!transaction.commit()) return refused(db);
    return {true, customerId, f.acctNo, {}};
}

PostResult postContact(Database& db, qint64 customerId, const ContactForm& contact) {
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    if (!writeContact(db, customerId, contact) || !transaction.commit()) return refused(db);
    return {true, customerId, {}, {}};
}

PostResult deleteCustomer(Database& db, qint64 customerId, const QString& acctNo) {
    const QString number = normalAccountNumber(acctNo);
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    if (!db.execute(QStringLiteral("DELETE FROM CUSTOMERS WHERE CustomerID = ?"), {customerId}))
        return refused(db);
    const auto jobs = jobsCarrying(db, number);
    if (!jobs) return refused(db);
    // The client row stays while another account shares the number or any job carries it, so
    // the number stays held and the archive still lists it.
    const bool done =
        (!jobs->isEmpty() ||
         db.execute(QStringLiteral("DELETE FROM CLIENT WHERE trim(ClientID) = ? COLLATE NOCASE "
                                   "AND NOT EXISTS (SELECT 1 FROM CUSTOMERS "
                                   "WHERE trim(AcctNo) = ? COLLATE NOCASE)"),
                    {number, number})) &&
        db.execute(QStringLiteral("DELETE FROM ADDRESSES WHERE CustomerID = ?"), {customerId}) &&
        db.execute(QStringLiteral("DELETE FROM CONTACTS WHERE CustomerID = ?"), {customerId});
    if (!done || !transaction.commit()) return refused(db);
    return {true, customerId, number, {}};
}

PostResult deleteContact(Database& db, qint64 contactId, const QString& acctNo,
                         const QString& contactName) {
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    const bool done =
        db.execute(QStringLiteral("DELETE FROM CONTACTS WHERE ContactID = ?"), {contactId}) &&
        db.execute(QStringLiteral("UPDATE CLIENT SET Contact = '', Email = '', CellPhone = '', "
                                  "Notes = ' ' WHERE trim(ClientID) = ? COLLATE NOCASE "
                                  "AND Contact = ?"),
                   {normalAccountNumber(acctNo), contactName});
    if (!done || !transaction.commit()) return refused(db);
    return {true, 0, acctNo, {}};
}

}  // namespace customers
