#pragma once
// Writing customers: a new customer's four rows, changes to a customer, a contact, and the two
// deletions. Each is one transaction: it lands whole or not at all, and a refusal comes back
// with the field it concerns.

#include <QString>

#include "common/database.h"
#include "common/record_edit.h"
#include "customers/customer_tables.h"

namespace customers {

struct ContactForm {
    QString name, phone, cell, email, notes;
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
    bool changedElsewhere = false;  // another station changed or removed what the user changed
    bool customerGone = false;      // another station deleted the customer meanwhile
};

// CUSTOMERS, CLIENT, the main ADDRESSES row and the first contact (when named). The account
// number is trimmed, or formed from the name when empty; a number that cannot be formed, or that
// a customer or a job already carries, is refused.
PostResult postNewCustomer(Database& db, const CustomerForm& form);

// The columns of the customer window's two record parts, each named after the column its box
// is shown from: the customer's (from its account and client rows) and the contact's.
QList<RecordEdit::Column> customerColumns();
QList<RecordEdit::Column> contactColumns();

// An edit of the shown customer: its boxes, and what they showed (customerColumns() and
// contactColumns()).
struct CustomerEdit {
    qint64 customerId = 0;
    QString acctNo;
    std::optional<qint64> clientRow;  // the client row shown; none: the customer had none
    const RecordEdit* customer = nullptr;
    QStringList customerTexts;
    const RecordEdit* contact = nullptr;
    QStringList contactTexts;
    qint64 contactId = 0;         // the contact row the contact boxes show; 0: the client row's
    qint64 defaultContactId = 0;  // the default contact's row when the customer was shown
};

// Writes what the user changed in the shown customer, in one transaction, while every row
// still holds what its boxes showed: each changed box into the row it was shown from, its
// copies in the other rows following (the client row's name, CSR, tax code and the default
// contact's phones and e-mail, the account row's tax code and penalty, the main address). The
// contact boxes write the contact shown; a contact named anew in the name box becomes the
// default contact and gets only the boxes the user changed (a contact of that name added whole
// when there is none). A customer that had no client row gets one when a change needs it.
// Another station's change of a column the user changed, or a shown row removed meanwhile,
// writes nothing and says so.
PostResult postChanges(Database& db, const CustomerEdit& edit);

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
