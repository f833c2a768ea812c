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
    qint64 contactId = 0;  // the CONTACTS row the boxes showed; 0 = none
};

// What the customer boxes hold.
struct CustomerForm {
    QString acctNo, acctName, addr1, addr2, city, state, zip, phone, taxCode, penalty;
    QString salesManId;  // the CSR's code
    ContactForm contact;
};

struct PostResult {
    bool ok = false;
    qint64 customerId = 0;
    QString acctNo;                 // the number posted (formed from the name when none was typed)
    QString message;                // why nothing was written
    bool changedElsewhere = false;  // another station changed what the user changed
};

// CUSTOMERS, CLIENT, the main ADDRESSES row and the first contact (when named). The account
// number is trimmed, or formed from the name when empty; a number that cannot be formed, or that
// a customer or a job already carries, is refused.
PostResult postNewCustomer(Database& db, const CustomerForm& form);

// Writes the changes to the shown customer: of its CUSTOMERS, CLIENT and main address rows only
// the columns whose box differs from `shown` (what the window showed), so a column that no box
// shows as stored is left as it is; and the named contact, when any contact box changed. A
// customer that lost its CLIENT row gets a new one when a change is made to it. The contact
// boxes, when they showed a contact row, are compared with that row and written there, the
// client row's copies of its cell and e-mail following. When another station changed a column
// the user changed (in the row the window read it from), or removed the contact shown, nothing
// is written and the message says what is stored now.
PostResult postChanges(Database& db, qint64 customerId, const CustomerForm& form,
                       const CustomerForm& shown);

// Adds the contact to the customer, or replaces the one of the same name.
PostResult postContact(Database& db, qint64 customerId, const ContactForm& contact);

// Removes the customer's account with its addresses and contacts, and its client row unless
// another account shares the number or a job carries it. Its jobs keep its account number,
// which stays held for them.
PostResult deleteCustomer(Database& db, qint64 customerId, const QString& acctNo);

// Removes one contact; when it was the default contact of `acctNo`, the client row forgets it.
PostResult deleteContact(Database& db, qint64 contactId, const QString& acctNo,
                         const QString& contactName);

// The same contact write, for callers already inside a transaction (the import).
bool writeContact(Database& db, qint64 customerId, const ContactForm& contact);

// A database refusal said in the user's words: which box or column it concerns, and why.
QString refusalText(const DbError& error);

}  // namespace customers
