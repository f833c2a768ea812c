#include "import/customer_import.h"

#include <QElapsedTimer>

namespace qbimport {

CustomerImport::CustomerImport(QString databaseFile, QStringList rows, int layout,
                               QList<int> rowLines)
    : databaseFile_(std::move(databaseFile)),
      rows_(std::move(rows)),
      layout_(layout),
      rowLines_(std::move(rowLines)) {}

// One connection serves the whole run: a new one per batch read the plant's schema and prepared
// the merge's statements again each time.
BatchResult CustomerImport::runBatch(int budgetMs) {
    if (!db_) {
        db_.emplace(Database::open(databaseFile_));
        // What a statement or a customer's savepoint may have to take back is kept in memory,
        // not in a file.
        db_->execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    }
    BatchResult result = mergeBatch(*db_, budgetMs);
    // After a batch refused as a whole the next one tries on a connection of its own.
    if (!result.written || finished()) db_.reset();
    return result;
}

BatchResult CustomerImport::mergeBatch(Database& db, int budgetMs) {
    const qsizetype first = next_;
    const CustomerMerge before = merge_;
    // The customers go in without a savepoint each, which costs a fifth of their merge, and new
    // ones in groups. One refused then takes the batch back, and the batch is merged again, each
    // customer in a savepoint of its own up to the refused one (or its group's last) at least, so
    // that the refused alone stays out.
    std::optional<qsizetype> refused;
    // One clock for both passes: a batch taken back and merged again holds the database no
    // longer than one batch would, the rows through the refused one excepted.
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Transaction batch(db);
        db.keepStatements(true);
        if (!batch.isActive()) return notWritten(db.error(), first, before);
        BatchResult result;
        refused =
            mergeRows(db, clock, budgetMs, refused.has_value(), refused.value_or(first), result);
        if (refused) {
            next_ = first;
            merge_ = before;
            continue;
        }
        db.keepStatements(false);
        // Nothing of the batch stays, nor what the merge learnt from it.
        if (!batch.commit()) return notWritten(db.error(), first, CustomerMerge());
        added_ += result.added;
        updated_ += int(result.imported.size()) - result.added;
        return result;
    }
}

std::optional<qsizetype> CustomerImport::mergeRows(Database& db, const QElapsedTimer& clock,
                                                   int budgetMs, bool guarded,
                                                   qsizetype guardedThrough, BatchResult& result) {
    merge_.startTransaction();
    const qsizetype first = next_;
    while (!finished() &&
           (next_ == first || (guarded && next_ <= guardedThrough) || clock.elapsed() < budgetMs)) {
        const qsizetype at = next_;
        const int line = rowLines_.value(next_);
        const QString& text = rows_.at(next_++);
        ParsedCustomerRow row = parseCustomerRow(text, layout_);
        const MergeOutcome outcome = guarded ? merge_.merge(db, row) : merge_.mergeGrouped(db, row);
        if (outcome.kind == MergeOutcome::Failed && !guarded) return at;
        if (outcome.kind == MergeOutcome::Failed)
            result.failed.append({line, customerRowName(text), failureReason(outcome.error)});
        else if (outcome.kind != MergeOutcome::NoName)
            result.imported.append(row[ParsedCustomerRow::Name]);
        if (outcome.kind == MergeOutcome::Added) ++result.added;
        if (outcome.kind != MergeOutcome::Failed && !outcome.creditLimitLeft.isNull())
            result.limitsLeft.append(
                {line, row[ParsedCustomerRow::Name], limitLeftReason(outcome.creditLimitLeft)});
        result.notes += outcome.notes;
        result.lastRow = std::move(row);
    }
    // The new customers still waiting are the batch's last: one of them refused takes it back.
    if (!guarded && !merge_.writeWaiting(db)) return next_ - 1;
    return std::nullopt;
}

BatchResult CustomerImport::notWritten(const DbError& error, qsizetype first,
                                       const CustomerMerge& merge) {
    next_ = first;
    merge_ = merge;
    BatchResult result;
    result.written = false;
    result.error = error;
    return result;
}

QString limitLeftReason(const QString& limit) {
    return QStringLiteral("its credit limit \"%1\" is not a number from 0 to %2 and was not stored")
        .arg(limit, QString::number(kHighestCreditLimit, 'f', 0));
}

QString failureReason(const DbError& error) {
    QString what = QStringLiteral("the database could not store it");
    if (error.number == kDbConstraintError)
        what = QStringLiteral("a value is too long for its column or a required one is missing");
    else if (databaseBusy(error))
        what = QStringLiteral(
            "another station held the database too long; import the file "
            "again later");
    return what + QStringLiteral(" (Error Number equals%1)").arg(error.number);
}

}  // namespace qbimport
