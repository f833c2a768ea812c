#pragma once
// The customer tables: an account (CUSTOMERS), its client details (CLIENT, ClientID = AcctNo),
// its main address (ADDRESSES) and its contacts (CONTACTS). The customer window and the IIF
// import both write them through here, so the four stay consistent.

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "common/database.h"

namespace customers {

// One CUSTOMERS row as the lists show it; the name and the account number travel together, so
// no name can break their pairing.
struct CustomerEntry {
    qint64 customerId = 0;
    QString acctNo;
    QString acctName;
};

// Every CUSTOMERS row, sorted by name without regard to case (then by number, so namesakes keep
// a stable order). Rows without a name are listed with an empty one.
std::optional<QList<CustomerEntry>> listCustomers(Database& db);

struct Contact {
    qint64 contactId = 0;
    QString name, phone, cell, email, notes;
};
// The contacts of a customer, by name.
QList<Contact> contactsOf(Database& db, qint64 customerId);
std::optional<Contact> findContact(Database& db, qint64 customerId, const QString& name);

// A customer as the customer window shows it, every value as stored (Nulls kept).
struct ShownCustomer {
    // In the order of customerColumns(): the account row's name, main phone and CSR, the client
    // row's address, tax code and penalty. The name comes from the list when the account row is
    // gone; the client row's values are Null when it has none.
    QVariantList customer;
    std::optional<qint64> clientRow;  // the rowid of the client row shown; none: it has none
    // The client row's default contact and its copies of the contact's phones and e-mail, in the
    // order of contactColumns() (its notes Null): the contact boxes show them when the default
    // contact has no contact row.
    QVariantList clientContact;
};
ShownCustomer readShownCustomer(Database& db, const CustomerEntry& entry);

// A contact row as the contact boxes show it: its values in the order of contactColumns().
struct StoredContact {
    qint64 contactId = 0;
    QVariantList values;
};
std::optional<StoredContact> findStoredContact(Database& db, qint64 customerId,
                                               const QString& name);

struct SalesPerson {
    QString id, name;
};
// Every CSR in the table's order.
QList<SalesPerson> salesPeople(Database& db);

// An account number as it is stored and looked for: surrounding blanks do not count (and, as
// the database compares them, neither does case).
QString normalAccountNumber(const QString& typed);

// Why an account number cannot be given to a new customer: the customer that holds it, or the
// jobs that still carry it (their customer may be gone, but a new one would inherit them);
// nullopt when the number is free.
std::optional<QString> accountNumberInUse(Database& db, const QString& acctNo);

// The jobs, open or archived, that carry an account number, by job number.
std::optional<QStringList> jobsCarrying(Database& db, const QString& acctNo);
// How many open jobs carry an account number.
std::optional<int> openJobsCarrying(Database& db, const QString& acctNo);

// An account number formed from a name: its letters A to Z (a to z upper-cased) in their order,
// the first 8. Any other character is dropped, "ß" too, which a full upper-casing would spell
// "SS".
QString formAccountNumber(const QString& acctName);

// The penalty percent: the leading number of the text, rounded half to even.
long long penaltyValue(const QString& text);
// A penalty box's text that may be stored: empty, or a number from -9 to 99.
bool penaltyAccepted(const QString& text);
// What VV stores for a penalty box: the text, or one blank when it is empty.
QString storedPenalty(const QString& text);

// Yes (-1) when no tax code was given, No (0) when any was: the flag's meaning as other programs
// of the suite store it.
int taxFlag(const QString& taxCode);

}  // namespace customers
