#pragma once
// Merging one parsed customer row into the customer tables: its sales person and payment terms
// (each added once), the client it matches by name or a newly numbered account, and its
// CLIENT, CUSTOMERS, ADDRESSES and CONTACTS rows. Each customer is merged whole or not at all:
// a refused row leaves nothing of that customer half-merged.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "common/database.h"
#include "import/iif_rows.h"

namespace qbimport {

struct MergeOutcome {
    enum Kind { NoName, Added, Updated, Failed } kind = NoName;
    QString acctNo;
    // One "Record Not Found... Creating New Record" per row an existing customer lacked.
    QStringList notes;
    DbError error;  // why a Failed customer was left as it was
    // The credit limit the export gave when it was no sound one and was not stored (see
    // creditLimitOf); null when it was stored.
    QString creditLimitLeft;
};

// The values every table of one customer receives.
struct CustomerValues {
    QString acctNo, phone, taxCode;
    // None when the export's was unsound: a new customer then gets 0, as for an export without
    // one, and a customer on file keeps the limit it has.
    std::optional<double> creditLimit;
    bool taxable = true;
    qint64 termId = 0;
    QVariant salesManId;  // null: the column is not written
};

// A new customer waiting to be written with the others of its group.
struct WaitingCustomer {
    ParsedCustomerRow row;
    CustomerValues values;
};

// Merges the rows of one import, each customer as one unit (a savepoint inside the caller's
// batch transaction, or a transaction of its own). What it learns of the database on the way
// (the highest account number, the payment terms) is kept for the next rows, so the cost of a
// customer does not grow with the file or the plant.
class CustomerMerge {
public:
    // New customers are written kGroup at a time, one statement a table: the tables' checks are
    // set up once a statement, and set up for every row they cost more than the rows themselves.
    static constexpr qsizetype kGroup = 32;

    // `row` is brought to the form stored (state cut to 2, credit limit "0" when none, phone
    // reworked), as the import window's boxes show it afterwards.
    MergeOutcome merge(Database& db, ParsedCustomerRow& row);
    // As merge(), without the customer's own savepoint, which costs a fifth of the merge: what a
    // Failed customer wrote stays until the caller takes its whole transaction back. A new
    // customer may wait to be written with the next ones: writeWaiting() before the commit, and
    // a failure of either may come from a customer merged before this one.
    MergeOutcome mergeGrouped(Database& db, ParsedCustomerRow& row);
    // Writes the new customers still waiting; false when the database refused one of them.
    bool writeWaiting(Database& db);
    // A new transaction: what the database held outside the last one may have changed (a sales
    // person removed, the archive's table made).
    void startTransaction();

private:
    MergeOutcome mergeOne(Database& db, ParsedCustomerRow& row, bool grouped);
    // A new customer written at once, or waiting with its group (written once the group is full).
    bool addNew(Database& db, const ParsedCustomerRow& row, const CustomerValues& p, bool grouped);
    // Whether a customer of this name would find, or make whole, a client still waiting.
    bool waitingClientFor(const QString& name) const;
    // A customer taken back takes its account number and the terms it added with it: the number
    // is offered again, the terms are read again.
    void forget(std::optional<long long> highestBefore);
    bool settleSalesPerson(Database& db, const QString& s);
    std::optional<bool> numberHeld(Database& db, long long number);
    std::optional<qint64> termsNumber(Database& db, const QString& terms);
    // The account number of a new client: the largest number any account begins with, plus 1,
    // six digits at least; "000100" when none begins with a number above 0.
    std::optional<QString> newAccountNumber(Database& db);

    std::optional<long long> highestAccount_;
    // Terms by their case-folded name, the first of each; empty until read.
    std::optional<QHash<QString, qint64>> terms_;
    // The sales texts settled in this transaction: each is looked up and written once.
    QSet<QString> settledSales_;
    // Whether the archive's table exists; unknown until asked in this transaction.
    std::optional<bool> archiveExists_;
    // The numbers held among a run of the next ones offered, read at once in this transaction
    // (another station may number an account between two).
    static constexpr long long kHeldRun = 1000;
    struct HeldNumbers {
        long long from = 0, to = 0;
        QSet<QString> held;
    };
    std::optional<HeldNumbers> heldNumbers_;
    // New customers not yet written, in file order: kGroup at most, looked through for a name.
    std::vector<WaitingCustomer> waiting_;
};

// The phone as stored: longer than 13 characters, its first "(" goes and its first ")" (not
// first) becomes "-", an existing customer's is cut to 13; then every blank goes.
QString reworkedPhone(const QString& phone, bool existingCustomer);

// A credit limit as stored: a number (thousands commas allowed, no exponent, infinity or NaN)
// from 0 to kHighestCreditLimit; none for any other text.
inline constexpr double kHighestCreditLimit = 99999999;
std::optional<double> creditLimitOf(const QString& text);

// Taxable unless the tax text begins with "N" or "0"; the code is the part after a "flag:"
// prefix.
bool isTaxable(const QString& taxText);
QString taxCodeOf(const QString& taxText);

}  // namespace qbimport
