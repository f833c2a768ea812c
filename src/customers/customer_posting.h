#pragma once
// Writing customers: a new customer's four rows, changes to a customer, a contact, and the two
// deletions. Each is one transaction: it lands whole or not at all, and a refusal comes back
// with the field it concerns.

#include <QString>

#include "common/database.h"
#include "customers/customer_tables.h"

namespace customers {

struct ContactForm {
    QString name, phone, cell, email, notes;
};

// What the customer boxes hold.
struct CustomerForm {
    QString acctNo, acctName, addr1, addr2, city, state, zip, phone, taxCode, penalty;
    QString salesManId;  // the CSR's code; a new customer gets none
    ContactForm contact;
};

struct PostResult {
    bool ok = false;
    qint64 customerId = 0;
    QString acctNo;   // the number posted (formed from the name when none was typed)
    QString message;  // why nothing was written
};

// CUSTOMERS, CLIENT, the main ADDRESSES row and the first contact (when named). An empty
// account number is formed from the name; a number that cannot be formed or is taken is refused.
PostResult postNewCustomer(Database& db, const CustomerForm& form);

// Writes the shown customer back: its CLIENT, CUSTOMERS and main address rows, and the named
// contact, which becomes the default one. A customer that lost its CLIENT row gets a new one.
PostResult postChanges(Database& db, qint64 customerId, const CustomerForm& form);

// Adds the contact to the customer, or replaces the one of the same name.
PostResult postContact(Database& db, qint64 customerId, const ContactForm& contact);

// Removes the customer's account with its client row (unless another account shares the
// number), addresses and contacts. Its jobs keep its account number.
PostResult deleteCustomer(Database& db, qint64 customerId, const QString& acctNo);

// Removes one contact; when it was the default contact of `acctNo`, the client row forgets it.
PostResult deleteContact(Database& db, qint64 contactId, const QString& acctNo,
                         const QString& contactName);

// The same contact write, for callers already inside a transaction (the import).
bool writeContact(Database& db, qint64 customerId, const ContactForm& contact);

// A database refusal said in the user's words: which box or column it concerns, and why.
QString refusalText(const DbError& error);

}  // namespace customers
