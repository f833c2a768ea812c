#pragma once
// One run of the import: the customer rows merged in short batches, each batch one transaction,
// so that the stations, which share the database, post between batches and never wait long.

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/database.h"
#include "common/lock_retry.h"
#include "import/customer_merge.h"
#include "import/iif_rows.h"

namespace qbimport {

struct FailedCustomer {
    int line = 0;  // in the export; 0 when not known
    QString name, reason;
};

struct BatchResult {
    bool written = true;   // false: the batch was refused as a whole and nothing of it stays
    DbError error;         // why it was refused
    QStringList imported;  // the names merged, in file order
    int added = 0;         // of them new customers; the others were updated
    QList<FailedCustomer> failed;
    // Customers merged without the credit limit the export gave, which was no sound one.
    QList<FailedCustomer> limitsLeft;
    QStringList notes;  // messages the merge has for the user
    std::optional<ParsedCustomerRow> lastRow;
};

class CustomerImport {
public:
    // How long one batch may hold the database, and the pause after it. A waiting station tries
    // again every millisecond, so a pause of a few of its steps always lets it in: no posting
    // waits much longer than one batch, a small part of its busy timeout. A scan comes
    // at any moment of a batch, so a posting beside an import waits half a batch as a rule:
    // the batch is kept short (bench/README.md has the waits measured).
    static constexpr int kBatchMs = 100;
    static constexpr int kPauseMs = lockretry::kRunPauseMs;

    // `rowLines`: the line of each row in the export, for naming a row that is not imported.
    CustomerImport(QString databaseFile, QStringList rows, int layout, QList<int> rowLines = {});

    // Merges the next rows for about `budgetMs` (one row at least) in one transaction, each
    // customer whole or not at all.
    BatchResult runBatch(int budgetMs = kBatchMs);

    int done() const { return int(next_); }
    int total() const { return int(rows_.size()); }
    bool finished() const { return next_ >= rows_.size(); }
    // Customers merged in written batches: new ones, and ones matched by name and updated.
    int added() const { return added_; }
    int updated() const { return updated_; }

private:
    BatchResult mergeBatch(Database& db, int budgetMs);
    // Merges the next rows until `clock` reaches `budgetMs` (one row at least), each customer in
    // a savepoint of its own when `guarded` (and then through the row `guardedThrough` at least);
    // the row refused when not.
    std::optional<qsizetype> mergeRows(Database& db, const QElapsedTimer& clock, int budgetMs,
                                       bool guarded, qsizetype guardedThrough, BatchResult& result);
    // A batch refused as a whole: its rows come again, with `merge` as what the merge knows.
    BatchResult notWritten(const DbError& error, qsizetype first, const CustomerMerge& merge);

    QString databaseFile_;
    QStringList rows_;
    int layout_;
    QList<int> rowLines_;
    qsizetype next_ = 0;
    int added_ = 0, updated_ = 0;
    CustomerMerge merge_;
    std::optional<Database> db_;  // open while the run goes on
};

// The engine's "busy" and "locked": another connection held the database too long.
inline bool databaseBusy(const DbError& error) {
    return error.number == 5 || error.number == 6;
}

// Why a customer's credit limit was not stored, in the window's words.
QString limitLeftReason(const QString& limit);

// Why a customer or a batch was not written, in the window's words.
QString failureReason(const DbError& error);

}  // namespace qbimport
