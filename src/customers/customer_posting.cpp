/*
 * Turns the customer window's forms and edits into writes across the CUSTOMERS, CLIENT, ADDRESSES
 * and CONTACTS tables. Each public entry point opens a Transaction, and any failed step returns a
 * PostResult built by refused(). A new customer inserts its account row, then its client row and
 * main address, then the named contact. An edit builds three RowEdits from the kKept table and
 * writes the account row, the contact, the client row and then the address. It commits only when
 * no row is gone or failed and none reports another station's change. Refusals are worded by
 * refusalText, which maps a column name in the database's error to a box caption.
 */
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
    // A null QString becomes the empty literal, so the bound value is empty text rather than SQL
    // Null. An empty but non-null string passes through as it is.
    return s.isNull() ? QStringLiteral("") : s;
}

ContactForm filled(ContactForm c) {
    // Each of the five contact texts is rewritten in place through a pointer into the copy, and
    // the copy is returned.
    for (QString* s : {&c.name, &c.phone, &c.cell, &c.email, &c.notes}) *s = filled(*s);
    return c;
}

CustomerForm filled(CustomerForm f) {
    // Every text box of the customer form gets the same Null-to-empty treatment, and the nested
    // contact form then gets its own pass.
    for (QString* s : {&f.acctNo, &f.acctName, &f.addr1, &f.addr2, &f.city, &f.state, &f.zip,
                       &f.phone, &f.taxCode, &f.penalty, &f.salesManId})
        *s = filled(*s);
    f.contact = filled(f.contact);
    return f;
}

// A failed result: ok stays false, customerId stays 0, and only the message is set.
PostResult refused(const QString& message) {
    PostResult r;
    r.message = message;
    return r;
}

// Words whatever error the database reports at the moment of the call.
PostResult refused(const Database& db) {
    return refused(refusalText(db.error()));
}

// The insert runs through select, whose query object supplies lastInsertId as the new row's key. A
// failed statement gives nullopt.
std::optional<qint64> insertRow(Database& db, const QString& sql, const QVariantList& values) {
    auto q = db.select(sql, values);
    if (!q) return std::nullopt;
    return q->lastInsertId().toLongLong();
}

const QString kTakenNumber = QStringLiteral("Sorry but this Account Number Exists! Try Again.");

// A CLIENT row of its own for the customer. `phone` is the number the row keeps: the contact's
// for a new customer, the main one when a change has to recreate a lost row.
bool insertClientRow(Database& db, const CustomerForm& f, const QString& phone) {
    // Addr3 is empty text and CreditLimit is 0. ClientID holds the account number, Tax comes from
    // taxFlag (-1 for an empty code, 0 otherwise), and VV comes from storedPenalty, which turns an
    // empty penalty into one blank.
    return db.execute(
        QStringLiteral("INSERT INTO CLIENT (Name, Addr1, Addr2, City, State, Zip, Phone, "
                       "CellPhone, Email, TAXCODE, Tax, VV, CSR, ClientID, Contact, Addr3, "
                       "CreditLimit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0)"),
        {f.acctName, f.addr1, f.addr2, f.city, f.state, f.zip, phone, f.contact.cell,
         f.contact.email, f.taxCode, taxFlag(f.taxCode), storedPenalty(f.penalty), f.salesManId,
         f.acctNo, f.contact.name});
}

// A condition on CLIENT.ClientID built by accounts::sameAccount, taking one bound account number;
// the deletes below bind it.
const QString kSameClient = accounts::sameAccount(QStringLiteral("ClientID"));

// The boxes of one record part as the user left them, beside what they showed.
class Boxes {
public:
    // Holds references to the RecordEdit and the texts rather than copies, so a Boxes must not
    // outlive the CustomerEdit it was built from.
    Boxes(const RecordEdit& edit, const QStringList& texts) : edit_(edit), texts_(texts) {}
    // texts_ follows the order of the record part's columns. A column not among them gives index
    // -1, and QList::value(-1) returns an empty QString.
    QString text(const QString& column) const { return texts_.value(indexOf(column)); }
    // A box counts as changed only when its text differs from what it showed. For example, a box
    // that showed "Main St" and still holds "Main St" writes nothing, whatever the row holds now.
    bool changed(const QString& column) const { return text(column) != edit_.shownText(column); }
    QVariant stored(const QString& column) const { return edit_.stored(column); }
    // What a box's text is stored as: the penalty keeps a blank for an empty box.
    QVariant typed(const QString& column) const {
        const QString t = text(column);
        // The penalty goes through storedPenalty, so an empty box is stored as one blank; every
        // other column uses RecordEdit's text conversion.
        if (column == QLatin1String("VV")) return storedPenalty(t);
        return RecordEdit::storedValue(t, RecordEdit::Kind::Text);
    }
    const QList<RecordEdit::Column>& columns() const { return edit_.columns(); }
    int indexOf(const QString& column) const {
        for (int i = 0; i < edit_.columns().size(); ++i)
            if (edit_.columns()[i].name == column) return i;
        return -1;
    }

private:
    const RecordEdit& edit_;
    const QStringList& texts_;
};

// The three rows a customer box can live in; CustomerRows::row turns each one into its RowEdit.
enum Row { AccountRow, ClientRow, AddressRow };

// The row each customer box is shown from, and its copies in the other rows.
struct Kept {
    const char* column;
    Row shownFrom;
    std::pair<Row, const char*> copies[2];
};
// For example, TAXCODE is compared in CLIENT and copied to CUSTOMERS.TAXCODEID. AcctName and
// SalesManID are compared in the account row and copied to CLIENT's Name and CSR, while MainPhone
// has no copy.
const Kept kKept[] = {
    {"AcctName", AccountRow, {{ClientRow, "Name"}}},
    {"Addr1", ClientRow, {{AddressRow, "STREET1"}}},
    {"Addr2", ClientRow, {{AddressRow, "STREET2"}}},
    {"City", ClientRow, {{AddressRow, "CITY"}}},
    {"State", ClientRow, {{AddressRow, "STATE"}}},
    {"Zip", ClientRow, {{AddressRow, "ZIP"}}},
    {"MainPhone", AccountRow, {}},
    {"TAXCODE", ClientRow, {{AccountRow, "TAXCODEID"}}},
    {"VV", ClientRow, {{AccountRow, "VV"}}},
    {"SalesManID", AccountRow, {{ClientRow, "CSR"}}},
};

// The client row's copies of the default contact's boxes.
const std::pair<const char*, const char*> kClientCopies[] = {{"Cell", "CellPhone"},
                                                             {"Email", "Email"}};

// What another station changed, under the window's captions.
QStringList changedElsewhereText(const QList<RowEdit::Conflict>& conflicts) {
    // Captions are keyed by the column names the conflicts carry: MainPhone shows as "Phone", and
    // the contact's Phone as "Contact's Phone". A column missing from the map gets an empty
    // caption. Each line shows the value now stored, as text.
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
        [](const RowEdit::Conflict& c) { return c.now.toString(); });
}

// The rows of an edit: each changed customer box compared in the row it was shown from, its
// copies following.
struct CustomerRows {
    RowEdit account, client, address;
    // Any Row other than AccountRow or ClientRow selects the address edit.
    RowEdit& row(Row r) { return r == AccountRow ? account : r == ClientRow ? client : address; }
};

void addCustomerChanges(CustomerRows& rows, const Boxes& boxes) {
    // Unchanged boxes are skipped. A changed one is compared in its shown row, old stored value
    // against the typed value, and each of its copies follows with that same typed value.
    for (const Kept& kept : kKept) {
        const QString column = QLatin1String(kept.column);
        if (!boxes.changed(column)) continue;
        const QVariant wanted = boxes.typed(column);
        rows.row(kept.shownFrom).change(column, boxes.stored(column), wanted);
        for (const auto& [row, copy] : kept.copies)
            if (copy) rows.row(row).follow(QLatin1String(copy), wanted);
    }
    // A tax code change also sets Tax in both the account and the client rows. For example, an
    // emptied code stores -1, and "CA" stores 0.
    if (boxes.changed(QStringLiteral("TAXCODE"))) {
        const int tax = taxFlag(boxes.text(QStringLiteral("TAXCODE")));
        rows.account.follow(QStringLiteral("Tax"), tax);
        rows.client.follow(QStringLiteral("Tax"), tax);
    }
}

// The client row's copies of the default contact's boxes: compared there when the boxes were
// shown from it, following the box when they were shown from the contact's own row.
void addContactCopyChanges(RowEdit& client, const Boxes& contact, const CustomerEdit& e) {
    // Only Cell and Email have client copies. With contactId 0 the boxes were shown from the
    // client row itself, so its CellPhone and Email are compared there. Otherwise the boxes came
    // from a CONTACTS row, and the client row only follows.
    for (const auto& [box, copy] : kClientCopies) {
        const QString column = QLatin1String(box);
        if (!contact.changed(column)) continue;
        if (e.contactId == 0)
            client.change(QLatin1String(copy), contact.stored(column), contact.typed(column));
        else
            client.follow(QLatin1String(copy), contact.typed(column));
    }
}

// A default contact named anew: the client row names it and copies its phones and e-mail as its
// row holds them once written (another station's change of a box the user left alone kept).
bool followNewDefaultContact(Database& db, RowEdit& client, const CustomerEdit& e,
                             const Boxes& contact) {
    // The client row's Contact takes the typed name. The contact row is then read back after
    // writeContactChanges has written it, so Cell and Email copy what that row now holds.
    const QString name = contact.text("Name");
    client.follow(QStringLiteral("Contact"), name);
    const auto now = findStoredContact(db, e.customerId, name);
    // With no row of that name, the step still succeeds unless the lookup itself failed; the
    // Contact name has already been followed.
    if (!now) return !db.error().isError();
    for (const auto& [box, copy] : kClientCopies)
        client.follow(QLatin1String(copy), now->values.value(contact.indexOf(QLatin1String(box))));
    return true;
}

ContactForm contactFormOf(const Boxes& contact) {
    // Field order of ContactForm: name, phone, cell, email, notes.
    return {contact.text("Name"), contact.text("Phone"), contact.text("Cell"),
            contact.text("Email"), contact.text("Notes")};
}

// Turns a plain bool write into an Outcome, taking the database's error on failure.
RowEdit::Outcome written(Database& db, bool ok) {
    if (!ok) return {RowEdit::Status::Failed, {}, db.error()};
    return {RowEdit::Status::Written, {}, {}};
}

RowEdit::Outcome writeIfAny(Database& db, const RowEdit& edit) {
    // An empty edit returns NothingToWrite without touching the database.
    if (edit.isEmpty()) return {RowEdit::Status::NothingToWrite, {}, {}};
    return edit.writeIn(db);
}

// The contact boxes: the contact shown gets the boxes the user changed, compared with what they
// showed. A contact named anew gets only the boxes the user changed (its row was never shown),
// or is added whole.
RowEdit::Outcome writeContactChanges(Database& db, const CustomerEdit& e, const Boxes& contact,
                                     bool defaultChanged) {
    const QString name = contact.text("Name");
    // An empty contact name writes nothing for the contact, even when its other boxes changed.
    if (name.isEmpty()) return {RowEdit::Status::NothingToWrite, {}, {}};
    // The shown contact row with its name unchanged gets a compare-and-change edit from
    // RecordEdit, keyed by its ContactID.
    if (e.contactId != 0 && !contact.changed("Name"))
        return writeIfAny(
            db, e.contact->changes(QStringLiteral("CONTACTS"), QStringLiteral("ContactID = ?"),
                                   {e.contactId}, e.contactTexts));
    // Otherwise there is either a new name or boxes shown from the client row, and something must
    // have changed; a switch of default contact counts as a change.
    bool anyChanged = defaultChanged;
    for (const RecordEdit::Column& c : contact.columns()) anyChanged |= contact.changed(c.name);
    if (!anyChanged) return {RowEdit::Status::NothingToWrite, {}, {}};
    // A failed lookup fails the write. A missing contact is added whole from every box through
    // writeContact. An existing one gets only the changed boxes other than Name, with no
    // comparison because its row was never shown.
    const auto named = findContact(db, e.customerId, name);
    if (!named && db.error().isError()) return {RowEdit::Status::Failed, {}, db.error()};
    if (!named) return written(db, writeContact(db, e.customerId, contactFormOf(contact)));
    RowEdit edit(QStringLiteral("CONTACTS"), QStringLiteral("ContactID = ?"), {named->contactId});
    for (const RecordEdit::Column& c : contact.columns())
        if (c.name != QLatin1String("Name") && contact.changed(c.name))
            edit.follow(c.name, contact.typed(c.name));
    return writeIfAny(db, edit);
}

// A customer that had no client row gets one when a change needs it.
RowEdit::Outcome writeClientChanges(Database& db, const CustomerEdit& e, const RowEdit& client,
                                    const Boxes& customer, const Boxes& contact) {
    // When the client edit is empty or a client row exists, the edit is written as it stands.
    // Otherwise the customer had no client row, and a whole one is inserted from the boxes'
    // current texts with the main phone; the edit aimed at rowid 0 is not written.
    if (client.isEmpty() || e.clientRow) return writeIfAny(db, client);
    CustomerForm f;
    f.acctNo = normalAccountNumber(e.acctNo);
    f.acctName = customer.text("AcctName");
    f.addr1 = customer.text("Addr1"), f.addr2 = customer.text("Addr2");
    f.city = customer.text("City"), f.state = customer.text("State");
    f.zip = customer.text("Zip"), f.phone = customer.text("MainPhone");
    f.taxCode = customer.text("TAXCODE"), f.penalty = customer.text("VV");
    f.salesManId = customer.text("SalesManID");
    f.contact = contactFormOf(contact);
    return written(db, insertClientRow(db, filled(f), f.phone));
}

// A refusal that also carries the changedElsewhere flag.
PostResult notSaved(const QString& message, bool changedElsewhere) {
    PostResult result = refused(message);
    result.changedElsewhere = changedElsewhere;
    return result;
}

std::optional<qint64> insertAccount(Database& db, const CustomerForm& f) {
    // Most bookkeeping columns start at 0, URL is empty and MainFax is one blank. MainEmail and
    // Notes come from the contact form and Tax from taxFlag. The result is the new CustomerID.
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
    // The main address gets type 'M', name 'Main' and MAINADDRESS -1.
    return db.execute(
        QStringLiteral("INSERT INTO ADDRESSES (CustomerID, ADDRESSTYPEID, ADDRESSNAME, STREET1, "
                       "STREET2, CITY, STATE, ZIP, NOTES, MAINADDRESS) "
                       "VALUES (?, 'M', 'Main', ?, ?, ?, ?, ?, '', -1)"),
        {customerId, f.addr1, f.addr2, f.city, f.state, f.zip});
}

}  // namespace

QString refusalText(const DbError& error) {
    QString field;
    // The first entry found in the error text wins: its column after "(", after ".", or between
    // blanks. For example, "NOT NULL constraint failed: CUSTOMERS.AcctName" matches ".AcctName"
    // and names the "Acct Name" box.
    for (const auto& [column, label] : kFieldNames) {
        const QString name = QString::fromLatin1(column);
        if (error.text.contains(u'(' + name) || error.text.contains(u' ' + name + u' ') ||
            error.text.contains(u'.' + name)) {
            field = QString::fromLatin1(label);
            break;
        }
    }
    // A DbError that carries no error is worded as the database not being reachable.
    const QString why =
        error.isError() ? plainWords(error) : QStringLiteral("the database is not reachable");
    // When no column is recognised, only the reason is given.
    if (field.isEmpty()) return QStringLiteral("Nothing was saved: %1").arg(why);
    return QStringLiteral("Nothing was saved: the database refused the %1 (%2).").arg(field, why);
}

// Replaces the first contact of that name for the customer (lowest ContactID), or inserts one. A
// failed lookup returns false before anything is written.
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
    // An empty number is formed from the name's letters. For example, "Acme Co 2" gives "ACMECO".
    if (f.acctNo.isEmpty()) f.acctNo = formAccountNumber(f.acctName);
    // A name with no letter A to Z, such as "123", is refused before any transaction opens.
    if (f.acctNo.isEmpty())
        return refused(
            QStringLiteral("The Account Number Cannot be blank! Please Correct!\r\n"
                           "The Acct Name holds no letter A to Z to form one from."));
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    // A number held by a customer, carried by a job or held by a client row is refused, with the
    // holder given after a CR LF.
    if (const auto inUse = accountNumberInUse(db, f.acctNo))
        return refused(kTakenNumber + QStringLiteral("\r\n") + *inUse);
    const auto customerId = insertAccount(db, f);
    if (!customerId) return refused(db);
    // The client row keeps the contact's phone, typed with or without a contact name.
    if (!insertClientRow(db, f, f.contact.phone) || !insertMainAddress(db, *customerId, f))
        return refused(db);
    // The contact is written only when named; the client row above got its phone either way.
    if (!f.contact.name.isEmpty() && !writeContact(db, *customerId, f.contact)) return refused(db);
    if (!transaction.commit()) return refused(db);
    // The number returned is the one posted, which may be the formed one.
    return {true, *customerId, f.acctNo, {}};
}

// This order fixes the indices of customerTexts and of ShownCustomer::customer as
// readShownCustomer builds it.
QList<RecordEdit::Column> customerColumns() {
    return {{"AcctName", "Acct Name"}, {"Addr1", "Address"},
            {"Addr2", "Address"},      {"City", "City"},
            {"State", "State"},        {"Zip", "Zip"},
            {"MainPhone", "Phone"},    {"TAXCODE", "Tax Code"},
            {"VV", "$ Penalty"},       {"SalesManID", "Sales Person"}};
}

// This order matches the client row's Contact, Phone, CellPhone and Email columns, followed by
// Notes.
QList<RecordEdit::Column> contactColumns() {
    return {{"Name", "Contact"},
            {"Phone", "Contact's Phone"},
            {"Cell", "Cell"},
            {"Email", "Email"},
            {"Notes", "Notes"}};
}

PostResult postChanges(Database& db, const CustomerEdit& e) {
    const Boxes customer(*e.customer, e.customerTexts);
    const Boxes contact(*e.contact, e.contactTexts);
    // Messages name the customer by its stored account name, not by the typed one.
    const QString name = customer.stored("AcctName").toString();
    // The default contact changes when a named contact is retyped or differs from the default. For
    // example, boxes showing contact 12 while the default was 7 count even with the name
    // untouched.
    const bool defaultChanged = !contact.text("Name").isEmpty() &&
                                (contact.changed("Name") || e.contactId != e.defaultContactId);
    // The account row is found by CustomerID, the client row by rowid (0 when there is none), and
    // the address as the customer's lowest AddressID.
    CustomerRows rows{
        RowEdit(QStringLiteral("CUSTOMERS"), QStringLiteral("CustomerID = ?"), {e.customerId}),
        RowEdit(QStringLiteral("CLIENT"), QStringLiteral("rowid = ?"), {e.clientRow.value_or(0)}),
        RowEdit(QStringLiteral("ADDRESSES"),
                QStringLiteral("AddressID = (SELECT min(AddressID) FROM ADDRESSES "
                               "WHERE CustomerID = ?)"),
                {e.customerId})};
    addCustomerChanges(rows, customer);
    // On a change of default contact, the client copies are set later by followNewDefaultContact
    // instead.
    if (!defaultChanged) addContactCopyChanges(rows.client, contact, e);

    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    const RowEdit::Outcome accountSaved = writeIfAny(db, rows.account);
    // A deleted account stops the edit before any other row is written, and the result is marked
    // customerGone.
    if (accountSaved.status == RowEdit::Status::Gone) {
        PostResult result = notSaved(goneMessage(QStringLiteral("Customer %1").arg(name)), true);
        result.customerGone = true;
        return result;
    }
    const RowEdit::Outcome contactSaved = writeContactChanges(db, e, contact, defaultChanged);
    // The client row follows the new default only after the contact write succeeded, so the lookup
    // finds the written row.
    if (defaultChanged && contactSaved.ok() &&
        !followNewDefaultContact(db, rows.client, e, contact))
        return refused(db);
    // The client row is written after the follow, so the Contact, Cell and Email copies go out
    // with it.
    const RowEdit::Outcome clientSaved = writeClientChanges(db, e, rows.client, customer, contact);
    for (const auto& [saved, record] :
         {std::pair{clientSaved, QStringLiteral("The client row of %1").arg(name)},
          std::pair{contactSaved, QStringLiteral("Contact %1").arg(e.contact->shownText("Name"))}})
        if (saved.status == RowEdit::Status::Gone) return notSaved(goneMessage(record), true);
    // A customer without a main address row keeps having none.
    QList<RowEdit::Conflict> conflicts;
    // The address row is written here. Any Failed outcome refuses with its own error, and the
    // conflicts of all four are gathered.
    for (const RowEdit::Outcome& saved :
         {accountSaved, clientSaved, writeIfAny(db, rows.address), contactSaved}) {
        if (saved.status == RowEdit::Status::Failed) return refused(refusalText(saved.error));
        conflicts << saved.conflicts;
    }
    // Any conflict at all returns before commit, so nothing of the edit is committed.
    if (!conflicts.isEmpty())
        return notSaved(
            changedElsewhereMessage(QStringLiteral("Customer %1").arg(name),
                                    changedElsewhereText(conflicts), QStringLiteral("customer")),
            true);
    if (!transaction.commit()) return refused(db);
    return {true, e.customerId, e.acctNo, {}};
}

PostResult postContact(Database& db, qint64 customerId, const ContactForm& contact) {
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    // The write and the commit share one refusal.
    if (!writeContact(db, customerId, contact) || !transaction.commit()) return refused(db);
    return {true, customerId, {}, {}};
}

PostResult deleteCustomer(Database& db, qint64 customerId, const QString& acctNo) {
    const QString number = normalAccountNumber(acctNo);
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    // The account row is deleted first, so the NOT EXISTS test below sees only other accounts
    // sharing the number.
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
    // A failed delete or commit refuses with the database's error.
    if (!done || !transaction.commit()) return refused(db);
    return {true, customerId, number, {}};
}

PostResult deleteContact(Database& db, qint64 contactId, const QString& acctNo,
                         const QString& contactName) {
    Transaction transaction(db);
    if (!transaction.isActive()) return refused(db);
    // The client row forgets the contact only when its Contact equals the deleted name under the
    // same account number. Its Notes are set to one blank.
    const bool done =
        db.execute(QStringLiteral("DELETE FROM CONTACTS WHERE ContactID = ?"), {contactId}) &&
        db.execute(QStringLiteral("UPDATE CLIENT SET Contact = '', Email = '', CellPhone = '', "
                                  "Notes = ' ' WHERE ") +
                       kSameClient + QStringLiteral(" AND Contact = ?"),
                   {normalAccountNumber(acctNo), contactName});
    if (!done || !transaction.commit()) return refused(db);
    // The result carries customerId 0 and the account number as passed.
    return {true, 0, acctNo, {}};
}

}  // namespace customers
