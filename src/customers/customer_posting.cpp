#include "customers/customer_posting.h"

#include <QHash>
#include <utility>

#include "common/account_numbers.h"
#include "common/row_edit.h"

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

const QString kSameClient = accounts::sameAccount(QStringLiteral("ClientID"));

enum Table { AccountRow, ClientRow, AddressRow, ContactRow };

// Where each box is stored: its column in CUSTOMERS, CLIENT and ADDRESSES (none: nullptr), and
// the row the window read it from. The contact's phone is CLIENT's Phone; the main phone is the
// account's own.
struct Stored {
    QString (*box)(const CustomerForm&);
    const char* column[3];
    Table shownFrom;
    bool contactBox = false;  // shown from the contact row when the window showed one
};
const Stored kStored[] = {
    {[](const CustomerForm& f) { return f.acctName; }, {"AcctName", "Name", nullptr}, AccountRow},
    {[](const CustomerForm& f) { return f.addr1; }, {nullptr, "Addr1", "STREET1"}, ClientRow},
    {[](const CustomerForm& f) { return f.addr2; }, {nullptr, "Addr2", "STREET2"}, ClientRow},
    {[](const CustomerForm& f) { return f.city; }, {nullptr, "City", "CITY"}, ClientRow},
    {[](const CustomerForm& f) { return f.state; }, {nullptr, "State", "STATE"}, ClientRow},
    {[](const CustomerForm& f) { return f.zip; }, {nullptr, "Zip", "ZIP"}, ClientRow},
    {[](const CustomerForm& f) { return f.phone; }, {"MainPhone", nullptr, nullptr}, AccountRow},
    {[](const CustomerForm& f) { return f.contact.cell; },
     {nullptr, "CellPhone", nullptr},
     ClientRow,
     true},
    {[](const CustomerForm& f) { return f.contact.email; },
     {nullptr, "Email", nullptr},
     ClientRow,
     true},
    {[](const CustomerForm& f) { return f.taxCode; }, {"TAXCODEID", "TAXCODE", nullptr}, ClientRow},
    {[](const CustomerForm& f) { return f.salesManId; },
     {"SalesManID", "CSR", nullptr},
     AccountRow},
};

// The columns of `table` whose box differs from what the window showed: compared with the
// stored row in the row the box was read from, the copies elsewhere following. The penalty box
// is compared as it is posted, trimmed; the default contact changes only when another is named.
void changesIn(RowEdit& edit, Table table, const CustomerForm& f, const CustomerForm& was) {
    for (const Stored& stored : kStored) {
        const char* column = stored.column[table];
        if (!column || stored.box(f) == stored.box(was)) continue;
        const Table shownFrom =
            stored.contactBox && was.contact.contactId != 0 ? ContactRow : stored.shownFrom;
        if (shownFrom == table)
            edit.changeShownText(QLatin1String(column), stored.box(was), stored.box(f));
        else
            edit.follow(QLatin1String(column), stored.box(f));
    }
    if (table == AddressRow) return;
    if (f.taxCode != was.taxCode) edit.follow(QStringLiteral("Tax"), taxFlag(f.taxCode));
    if (f.penalty.trimmed() != was.penalty.trimmed()) {
        const QString vv = storedPenalty(f.penalty.trimmed());
        if (table == ClientRow)
            edit.changeShownText(QStringLiteral("VV"), was.penalty, vv);
        else
            edit.follow(QStringLiteral("VV"), vv);
    }
    if (table == ClientRow && !f.contact.name.isEmpty() && f.contact.name != was.contact.name)
        edit.follow(QStringLiteral("Contact"), f.contact.name);
}

// What another station changed, under the window's captions.
QString changedElsewhereText(const QList<RowEdit::Conflict>& conflicts) {
    static const QHash<QString, QString> captions{{"AcctName", "Acct Name"},
                                                  {"Addr1", "Address"},
                                                  {"Addr2", "Address"},
                                                  {"City", "City"},
                                                  {"State", "State"},
                                                  {"Zip", "Zip"},
                                                  {"MainPhone", "Phone"},
                                                  {"CellPhone", "Cell"},
                                                  {"Email", "Email"},
                                                  {"TAXCODE", "Tax Code"},
                                                  {"VV", "$ Penalty"},
                                                  {"SalesManID", "Sales Person"},
                                                  {"Phone", "Contact's Phone"},
                                                  {"Cell", "Cell"},
                                                  {"Notes", "Notes"}};
    return changedElsewhereLines(
               conflicts, [](const QString& column) { return captions.value(column); },
               [](const RowEdit::Conflict& c) { return c.now.toString(); })
        .join(QStringLiteral("\r\n"));
}

const std::pair<const char*, QString ContactForm::*> kContactColumns[] = {
    {"Phone", &ContactForm::phone},
    {"Cell", &ContactForm::cell},
    {"Email", &ContactForm::email},
    {"Notes", &ContactForm::notes}};

bool contactChanged(const ContactForm& c, const ContactForm& was) {
    if (c.name != was.name) return true;
    for (const auto& [column, box] : kContactColumns)
        if (c.*box != was.*box) return true;
    return false;
}

// The contact the window showed, under the same name: only the boxes the user changed, while
// the row still holds what they showed.
RowEdit::Outcome writeShownContact(Database& db, const ContactForm& c, const ContactForm& was) {
    RowEdit edit(QStringLiteral("CONTACTS"), QStringLiteral("ContactID = ?"), {was.contactId});
    for (const auto& [column, box] : kContactColumns)
        if (c.*box != was.*box) edit.changeShownText(QLatin1String(column), was.*box, c.*box);
    if (edit.isEmpty()) return {RowEdit::Status::NothingToWrite, {}, {}};
    return edit.writeIn(db);
}

// The contact boxes of an edit: the contact shown, changed where the user changed it, or
// another contact named in the box, added or replaced whole.
RowEdit::Outcome writeContactChanges(Database& db, qint64 customerId, const ContactForm& c,
                                     const ContactForm& was) {
    if (c.name.isEmpty() || !contactChanged(c, was))
        return {RowEdit::Status::NothingToWrite, {}, {}};
    if (was.contactId != 0 && c.name == was.name) return writeShownContact(db, c, was);
    if (!writeContact(db, customerId, c)) return {RowEdit::Status::Failed, {}, db.error()};
    return {RowEdit::Status::Written, {}, {}};
}

// The first CLIENT row of the account number; 0 when it has none.
std::optional<qint64> clientRow(Database& db, const QString& acctNo) {
    auto q =
        db.select(QStringLiteral("SELECT min(rowid) FROM CLIENT WHERE ") + kSameClient, {acctNo});
    if (!q || !q->next()) return std::nullopt;
    return q->value(0).toLongLong();
}

RowEdit::Outcome writeClientChanges(Database& db, const CustomerForm& f, const CustomerForm& was) {
    const auto row = clientRow(db, f.acctNo);
    if (!row) return {RowEdit::Status::Failed, {}, db.error()};
    RowEdit edit(QStringLiteral("CLIENT"), QStringLiteral("rowid = ?"), {*row});
    changesIn(edit, ClientRow, f, was);
    if (edit.isEmpty()) return {RowEdit::Status::NothingToWrite, {}, {}};
    // A customer that lost its client row gets a new one rather than losing the change.
    if (*row == 0) {
        if (!insertClientRow(db, f, f.phone)) return {RowEdit::Status::Failed, {}, db.error()};
        return {RowEdit::Status::Written, {}, {}};
    }
    return edit.writeIn(db);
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
    RowEdit account(QStringLiteral("CUSTOMERS"), QStringLiteral("CustomerID = ?"), {customerId});
    changesIn(account, AccountRow, f, was);
    RowEdit address(QStringLiteral("ADDRESSES"),
                    QStringLiteral("AddressID = (SELECT min(AddressID) FROM ADDRESSES "
                                   "WHERE CustomerID = ?)"),
                    {customerId});
    changesIn(address, AddressRow, f, was);
    const RowEdit::Outcome accountSaved = account.writeIn(db);
    if (accountSaved.status == RowEdit::Status::Gone)
        return refused(
            QStringLiteral("Nothing was saved: this customer is no longer in the "
                           "database."));
    const RowEdit::Outcome contactSaved =
        writeContactChanges(db, customerId, f.contact, was.contact);
    if (contactSaved.status == RowEdit::Status::Gone) {
        PostResult result = refused(
            QStringLiteral("Nothing was saved: the contact %1 is no longer on file: another "
                           "station deleted it.")
                .arg(was.contact.name));
        result.changedElsewhere = true;
        return result;
    }
    // A customer without a main address row keeps having none.
    QList<RowEdit::Conflict> conflicts;
    for (const RowEdit::Outcome& saved :
         {accountSaved, writeClientChanges(db, f, was), address.writeIn(db), contactSaved}) {
        if (saved.status == RowEdit::Status::Failed) return refused(refusalText(saved.error));
        conflicts << saved.conflicts;
    }
    if (!conflicts.isEmpty()) {
        PostResult result = refused(
            QStringLiteral("Nothing was saved: another station changed this customer since it "
                           "was shown:\r\n%1\r\n\r\nThe window shows the customer as it is "
                           "now: make your changes again.")
                .arg(changedElsewhereText(conflicts)));
        result.changedElsewhere = true;
        return result;
    }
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
         db.execute(QStringLiteral("DELETE FROM CLIENT WHERE %1 AND NOT EXISTS (SELECT 1 FROM "
                                   "CUSTOMERS WHERE %2)")
                        .arg(kSameClient, accounts::sameAccount(QStringLiteral("AcctNo"))),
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
                                  "Notes = ' ' WHERE ") +
                       kSameClient + QStringLiteral(" AND Contact = ?"),
                   {normalAccountNumber(acctNo), contactName});
    if (!done || !transaction.commit()) return refused(db);
    return {true, 0, acctNo, {}};
}

}  // namespace customers
