/*
 * Reads and changes the job lists that archiving works from. ArchiveListing::read takes one
 * client's jobs, or every client's, in job order with a closed mark for each; entry then fetches
 * descriptions lazily, 256 rows at a time, and keeps each block it reads. without builds a smaller
 * listing from one already read, without going back to the database. temporaryListing, jobOfItem
 * and paddedJobNumber build and take apart "job, separator, account name" items, and setStatus
 * marks many jobs in a single transaction.
 */
#include "archive/archive_lists.h"

#include <QSet>
#include <algorithm>

#include "common/account_numbers.h"
#include "common/job_status.h"
#include "common/raw_rows.h"

namespace archive {

std::optional<QStringList> clientIds(Database& db) {
    auto rows = db.select(
        QStringLiteral("SELECT ClientID FROM CLIENT WHERE ClientID IS NOT NULL ORDER BY ClientID"));
    if (!rows) return std::nullopt;
    QStringList ids;
    while (rows->next()) ids << rows->value(0).toString().trimmed();
    return ids;
}

namespace {

// Descriptions are read and cached in blocks of this many rows. For example, row 600 falls in
// block 2, at index 88.
constexpr int kDescriptionBlock = 256;

// The client's condition (its value bound first), then `condition`.
QString whereClause(const std::optional<QString>& client, const QString& condition = {}) {
    // Returns an empty string when there is no client and no condition, so the query runs over the
    // whole table.
    QStringList parts;
    if (client) parts << accounts::asListed(QStringLiteral("AcctNo"));
    if (!condition.isEmpty()) parts << condition;
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QVariantList clientValues(const std::optional<QString>& client) {
    return client ? QVariantList{*client} : QVariantList();
}

}  // namespace

std::optional<ArchiveListing> ArchiveListing::read(Database& db, const QString& client) {
    ArchiveListing listing;
    listing.file_ = db.filePath();
    if (client != QLatin1String(kAllClients)) listing.client_ = client;
    const QVariantList values = clientValues(listing.client_);
    auto failed = [&](const DbError& error) {
        db.noteError(error);
        return std::nullopt;
    };
    // Two reads of the indexes alone: the numbers in job order, then the closed jobs. A job
    // closed or re-opened between the two reads shows its newer mark.
    DbError error;
    // Both reads go through RawRows on the file path rather than through db. A failure is still
    // recorded on db before nullopt is returned.
    auto jobs = RawRows::select(listing.file_,
                                QStringLiteral("SELECT Job, rowid FROM JOBLOG%1 ORDER BY Job")
                                    .arg(whereClause(listing.client_)),
                                values, error);
    if (!jobs) return failed(error);
    // Holds the rowid of each job, kept parallel to jobs_ so the closed flags can be matched by
    // rowid.
    std::vector<qint64> rowids;
    while (jobs->next()) {
        listing.jobs_.appendUtf8(QByteArrayView(jobs->bytes(0)));
        rowids.push_back(jobs->integer(1));
    }
    if (jobs->failed()) return failed(jobs->error());
    auto closed = RawRows::select(listing.file_,
                                  QStringLiteral("SELECT rowid FROM JOBLOG%1")
                                      .arg(whereClause(listing.client_, jobstatus::isClosed())),
                                  values, error);
    if (!closed) return failed(error);
    std::vector<qint64> closedRowids;
    while (closed->next()) closedRowids.push_back(closed->integer(0));
    if (closed->failed()) return failed(closed->error());
    // After sorting, each job's mark is found by binary search. For example, rowids {5,2,9} with
    // closed rowids {5,9} give the marks {true,false,true}.
    std::sort(closedRowids.begin(), closedRowids.end());
    listing.closed_.reserve(rowids.size());
    for (const qint64 rowid : rowids)
        listing.closed_.push_back(
            std::binary_search(closedRowids.cbegin(), closedRowids.cend(), rowid));
    return listing;
}

QString ArchiveListing::entry(int row) const {
    // On the first request for a row in a block, the whole block's descriptions are read in one
    // query.
    const int block = row / kDescriptionBlock;
    if (!descriptions_.contains(block)) readDescriptions(block);
    return job(row).toString() + QLatin1String(kEntrySeparator) +
           descriptions_.value(block).value(row % kDescriptionBlock);
}

ArchiveListing ArchiveListing::without(const QStringList& jobs) const {
    // The new listing starts with no descriptions cached. Its rows are numbered afresh, so its
    // blocks are read again on demand.
    ArchiveListing left;
    left.file_ = file_;
    left.client_ = client_;
    const QSet<QString> gone(jobs.cbegin(), jobs.cend());
    for (int row = 0; row < size(); ++row) {
        if (gone.contains(job(row).toString())) continue;
        left.jobs_.append(job(row));
        // The closed mark is copied alongside its job so both lists stay aligned by row.
        left.closed_.push_back(closed_.at(size_t(row)));
    }
    return left;
}

void ArchiveListing::readDescriptions(int block) const {
    const int first = block * kDescriptionBlock;
    // The last block may be short. For example, with size 600, block 2 covers rows 512 to 599.
    const int last = std::min(first + kDescriptionBlock, size()) - 1;
    QVariantList values = clientValues(client_);
    // Because jobs_ is in job order, a BETWEEN on the block's first and last numbers finds every
    // job in the block.
    values << job(first).toString() << job(last).toString();
    DbError error;
    auto rows =
        RawRows::select(file_,
                        QStringLiteral("SELECT Job, [Desc] FROM JOBLOG%1")
                            .arg(whereClause(client_, QStringLiteral("Job BETWEEN ? AND ?"))),
                        values, error);
    QHash<QString, QString> byJob;  // job numbers are unique in JOBLOG
    while (rows && rows->next()) byJob.insert(rows->text(0), rows->text(1));
    QStringList texts;
    texts.reserve(last - first + 1);
    // A job that the read did not return, or any job when the read failed, gets an empty
    // description.
    for (int row = first; row <= last; ++row) texts << byJob.value(job(row).toString());
    // Kept even when the read failed: the entries show their numbers rather than retry at
    // every paint.
    descriptions_.insert(block, texts);
}

std::optional<QStringList> temporaryListing(Database& db, bool closed) {
    auto rows = db.select(
        QStringLiteral("SELECT Job, AcctName FROM JOBLOG WHERE %1 ORDER BY Job")
            .arg(closed ? jobstatus::isClosed() : "Job IS NOT NULL AND " + jobstatus::isOpen()));
    if (!rows) return std::nullopt;
    QStringList items;
    while (rows->next())
        items << rows->value(0).toString() + QLatin1String(kItemSeparator) +
                     rows->value(1).toString();
    return items;
}

QString jobOfItem(const QString& item, const char* separator) {
    // If the separator is absent, indexOf gives -1 and left returns the whole item.
    return item.left(item.indexOf(QLatin1String(separator)));
}

QString paddedJobNumber(const QString& typed) {
    // Pads with leading zeros to 8 characters, so "123" becomes "00000123". Longer input is
    // returned unchanged.
    return typed.rightJustified(8, u'0');
}

StatusChange setStatus(Database& db, const QStringList& jobs, int status) {
    StatusChange change;
    Transaction transaction(db);
    // The reason is taken before the rollback clears it.
    auto failed = [&] {
        change.error = db.error();
        // On failure nothing was changed, so no job is reported as missing.
        change.missing.clear();
        return change;
    };
    if (!transaction.isActive()) return failed();
    for (const QString& job : jobs) {
        if (!db.execute(QStringLiteral("UPDATE JOBLOG SET Status = ? WHERE Job = ?"),
                        {status, job}))
            return failed();
        // A job number that matches no row in JOBLOG is reported back rather than treated as an
        // error.
        if (db.changedRows() == 0) change.missing << job;
    }
    if (!transaction.commit()) return failed();
    return change;
}

}  // namespace archive
