#include "archive/archive_lists.h"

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

std::optional<QList<ArchiveEntry>> jobsOf(Database& db, const QString& client) {
    // "<All>" lists every job of the plant: read straight through SQLite.
    const bool all = client == QLatin1String(kAllClients);
    const QString where = all ? QString() : QStringLiteral(" WHERE AcctNo = ?");
    const QVariantList values = all ? QVariantList() : QVariantList{client};
    DbError error;
    auto rows = RawRows::select(
        db.filePath(),
        QStringLiteral("SELECT Job, \"Desc\", Status FROM JOBLOG%1 ORDER BY Job").arg(where),
        values, error);
    if (!rows) {
        db.noteError(error);
        return std::nullopt;
    }
    QList<ArchiveEntry> entries;
    entries.reserve(RawRows::countOf(
        db.filePath(), QStringLiteral("SELECT count(*) FROM JOBLOG%1").arg(where), values));
    while (rows->next()) {
        const QString job = rows->text(0);
        entries.append(
            {job.trimmed(), job + QStringLiteral(" - ") + rows->text(1), rows->integer(2) == 1});
    }
    if (rows->failed()) {
        db.noteError(rows->error());
        return std::nullopt;
    }
    return entries;
}

std::optional<QStringList> temporaryListing(Database& db, bool closed) {
    auto rows = db.select(QStringLiteral("SELECT Job, AcctName FROM JOBLOG WHERE %1 ORDER BY Job")
                              .arg(closed ? QStringLiteral("Status = 1")
                                          : QStringLiteral("Job IS NOT NULL AND Status = 0")));
    if (!rows) return std::nullopt;
    QStringList items;
    while (rows->next())
        items << rows->value(0).toString() + QLatin1String(kItemSeparator) +
                     rows->value(1).toString();
    return items;
}

QString jobOfItem(const QString& item, const char* separator) {
    return item.left(item.indexOf(QLatin1String(separator)));
}

QString paddedJobNumber(const QString& typed) {
    return typed.rightJustified(8, u'0');
}

StatusChange setStatus(Database& db, const QStringList& jobs, int status) {
    StatusChange change;
    Transaction transaction(db);
    // The reason is taken before the rollback clears it.
    auto failed = [&] {
        change.error = db.error();
        change.missing.clear();
        return change;
    };
    if (!transaction.isActive()) return failed();
    for (const QString& job : jobs) {
        if (!db.execute(QStringLiteral("UPDATE JOBLOG SET Status = ? WHERE Job = ?"),
                        {status, job}))
            return failed();
        if (db.changedRows() == 0) change.missing << job;
    }
    if (!transaction.commit()) return failed();
    return change;
}

}  // namespace archive
