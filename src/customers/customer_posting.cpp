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

bool writeClientRow(Database& db, const CustomerForm& f, bool update) {
    const QVariantList values{f.acctName,
                              f.addr1,
                              f.addr2,
                              f.city,
                              f.state,
                              f.zip,
                              f.phone.left(13),
                              f.contact.cell.left(13),
                              f.contact.email,
                              f.taxCode,
                              taxFlag(f.taxCode),
                              storedPenalty(f.penalty),
                              f.salesManId,
                              f.acctNo};
    if (update) {
        // The default contact changes only when one was named.
        return db.execute(
            QStringLiteral("UPDATE CLIENT SET Name = ?, Addr1 = ?, Addr2 = ?, City = ?, "
                           "State = ?, Zip = ?, Phone = ?, CellPhone = ?, Email = ?, "
                           "TAXCODE = ?, Tax = ?, VV = ?, CSR = ?, "
                           "Contact = CASE WHEN ? THEN Contact ELSE ? END "
                           "WHERE rowid = (SELECT min(rowid) FROM CLIENT WHERE ClientID = ?)"),
            values.mid(0, 13) + QVariantList{f.contact.name.isEmpty(), f.contact.name, f.acctNo});
    }
    return db.execute(
        QStringLiteral("INSERT INTO CLIENT (Name, Addr1, Addr2, City, State, Zip, Phone, "
                       "CellPhone, Email, TAXCODE, Tax, VV, CSR, ClientID, Contact, Addr3, "
                       "CreditLimit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0)"),
        values + QVariantList{f.contact.name});
}

std::optional<qint64> insertAccount(Database& db, const CustomerForm& f) {
    return insertRow(
        db,
        QStringLiteral("INSERT INTO CUSTOMERS (AcctName, MainPhone, MainEmail, URL, AcctNo, "
                       "CreditLimit, VV, MainFax, TermID, SalesRegionID, SalesManID, "
                       "CalcFinanceCharge, Pastdue30, Pastdue60, Pastdue90, Pastdue120, Added, "
                       "Notes, DataEntry, TAXCODEID, Tax) VALUES (?, ?, ?, '', ?, 0, ?, ' ', 0, "
                       "0, '', 0, 0, 0, 0, 0, 0, ?, 0, ?, ?)"),
        {f.acctName, f.phone, f.contact.email, f.acctNo, storedPenalty(f.penalty), f.contact.notes,
         f.taxCode, taxFlag(f.taxCode)});
}

bool insertMainAddress(Database& db, qint64 customerId, const CustomerForm& f) {
    return db.execute(
        QStringLiteral("INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, "
                       "STREET2, CITY, STATE, ZIP, NOTES, MAINADDRESS) "
                       "VALUES (?, 'M', 'Main', ?, ?, ?, ?, ?, '', -1)"),
        {customerId, f.addr1, f.addr2, f.city, f.state, f.zip});
}

bool updateMainAddress(Database& db, qint64 customerId, const CustomerForm& f) {
    return db.execute(
        QStringLiteral("UPDATE ADDRESSES SET STREET1 = ?, STREET2 = ?, CITY = ?, STATE = ?, "
                       "ZIP = ? WHERE AddressID = (SELECT min(AddressID) FROM ADDRESSES "
                       "WHERE CustomerID = ?)"),
        {f.addr1, f.addr2, f.city, f.state, f.zip, customerId});
}

bool updateAccount(Database& db, qint64 customerId, const CustomerForm& f) {
    return db.execute(
        QStringLiteral("UPDATE CUSTOMERS SET AcctName = ?, MainPhone = ?, MainEmail = ?, "
                       "TAXCODEID = ?, SalesManID = ?, Tax = ?, VV = ? WHERE CustomerID = ?"),
        {f.acctName, f.phone, f.contact.email, f.taxCode, f.salesManId, taxFlag(f.taxCode),
         storedPenalty(f.penalty), customerId});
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
        error.text.isEmpty() ? QStringLiteral("the database is not reachable") : error.text;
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
    f.salesManId = QStringLiteral("");  // a CSR is given later, by a change
    if (f.acctNo.isEmpty()) f.acctNo = formAccountNumber(f.acctName);
    if (f.acctNo.isEmpty())
        return refused(
            QStringLiteral("The Account Number Cannot be blank! Please Correct!\r\n"
                           "The Acct Name holds no letter A to Z to form one from."));
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    if (const auto holder = accountHolder(db, f.acctNo))
        return refused(kTakenNumber +
                       QStringLiteral("\r\n%1 is held by %2.").arg(f.acctNo, *holder));
    const auto customerId = insertAccount(db, f);
    if (!customerId) return refused(db);
    if (!writeClientRow(db, f, false) || !insertMainAddress(db, *customerId, f)) return refused(db);
    if (!f.contact.name.isEmpty() && !writeContact(db, *customerId, f.contact)) return refused(db);
    if (!transaction.commit()) return refused(db);
    return {true, *customerId, f.acctNo, {}};
}

PostResult postChanges(Database& db, qint64 customerId, const CustomerForm& typed) {
    const CustomerForm f = filled(typed);
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    if (!updateAccount(db, customerId, f)) return refused(db);
    if (db.changedRows() == 0)
        return refused(
            QStringLiteral("Nothing was saved: this customer is no longer in the "
                           "database."));
    if (!writeClientRow(db, f, true)) return refused(db);
    if (db.changedRows() == 0 && !writeClientRow(db, f, false)) return refused(db);
    if (!updateMainAddress(db, customerId, f)) return refused(db);
    if (!f.contact.name.isEmpty() && !writeContact(db, customerId, f.contact)) return refused(db);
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
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    const bool done =
        db.execute(QStringLiteral("DELETE FROM CUSTOMERS WHERE CustomerID = ?"), {customerId}) &&
        db.execute(QStringLiteral("DELETE FROM CLIENT WHERE ClientID = ? AND NOT EXISTS "
                                  "(SELECT 1 FROM CUSTOMERS WHERE AcctNo = ?)"),
                   {acctNo, acctNo}) &&
        db.execute(QStringLiteral("DELETE FROM ADDRESSES WHERE CustomerID = ?"), {customerId}) &&
        db.execute(QStringLiteral("DELETE FROM CONTACTS WHERE CustomerID = ?"), {customerId});
    if (!done || !transaction.commit()) return refused(db);
    return {true, customerId, acctNo, {}};
}

PostResult deleteContact(Database& db, qint64 contactId, const QString& acctNo,
                         const QString& contactName) {
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    const bool done =
        db.execute(QStringLiteral("DELETE FROM CONTACTS WHERE ContactID = ?"), {contactId}) &&
        db.execute(QStringLiteral("UPDATE CLIENT SET Contact = '', Email = '', CellPhone = '', "
                                  "Notes = ' ' WHERE ClientID = ? AND Contact = ?"),
                   {acctNo, contactName});
    if (!done || !transaction.commit()) return refused(db);
    return {true, 0, acctNo, {}};
}

}  // namespace customers
