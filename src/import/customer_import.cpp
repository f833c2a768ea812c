#include "import/customer_import.h"

#include <QElapsedTimer>

namespace qbimport {

CustomerImport::CustomerImport(QString databaseFile, QStringList rows, int layout,
                               QList<int> rowLines)
    : databaseFile_(std::move(databaseFile)),
      rows_(std::move(rows)),
      layout_(layout),
      rowLines_(std::move(rowLines)) {}

BatchResult CustomerImport::runBatch(int budgetMs) {
    BatchResult result;
    Database db = Database::open(databaseFile_);
    // Each customer's savepoint copies the pages it changes aside: in memory, not a file.
    db.execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    Transaction batch(db);
    db.keepStatements(true);
    if (!batch.isActive()) {
        result.written = false;
        result.error = db.error();
        return result;
    }
    merge_.startTransaction();
    const qsizetype first = next_;
    QElapsedTimer clock;
    clock.start();
    while (!finished() && (next_ == first || clock.elapsed() < budgetMs)) {
        const int line = rowLines_.value(next_);
        const QString& text = rows_.at(next_++);
        ParsedCustomerRow row = parseCustomerRow(text, layout_);
        const MergeOutcome outcome = merge_.merge(db, row);
        if (outcome.kind == MergeOutcome::Failed)
            result.failed.append({line, customerRowName(text), failureReason(outcome.error)});
        else if (outcome.kind != MergeOutcome::NoName)
            result.imported.append(row[ParsedCustomerRow::Name]);
        if (outcome.kind == MergeOutcome::Added) ++result.added;
        result.notes += outcome.notes;
        result.lastRow = std::move(row);
    }
    db.keepStatements(false);
    if (!batch.commit()) {
        // Nothing of the batch stays, nor what the merge learnt from it.
        const DbError error = db.error();
        next_ = first;
        merge_ = CustomerMerge();
        result = BatchResult();
        result.written = false;
        result.error = error;
        return result;
    }
    added_ += result.added;
    updated_ += int(result.imported.size()) - result.added;
    return result;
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
