#include "archive/archive_job.h"

#include <optional>

#include "archive/archive_tables.h"

namespace archive {
namespace {

std::optional<int> countRows(Database& db, const QString& table, const QString& job) {
    auto rows =
        db.select(QStringLiteral("SELECT count(*) FROM %1 WHERE Job = ?").arg(table), {job});
    if (!rows || !rows->next()) return std::nullopt;
    return rows->value(0).toInt();
}

// Copies the job's rows of `from` into `to`, naming every column, then deletes them from
// `from`; both statements must touch exactly as many rows as the job has, or nothing moves.
bool moveRows(Database& db, const QString& job, const QString& from, const QString& to,
              const QStringList& columns, int rows, DbError& failure) {
    const QString list = columns.join(", ");
    auto counted = [&](const QString& sql, const QString& what) {
        if (!db.execute(sql, {job})) {
            failure = db.error();
            return false;
        }
        if (db.changedRows() == rows) return true;
        failure = {kRowsNotCopied, QStringLiteral("%1 of the job's %2 rows of %3 were %4.")
                                       .arg(db.changedRows())
                                       .arg(rows)
                                       .arg(from, what)};
        return false;
    };
    // The archive keeps the rows in the order they were posted, whichever index finds them.
    return counted(
               QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE Job = ? ORDER BY rowid")
                   .arg(to, list, from),
               QStringLiteral("copied to ") + to) &&
           counted(QStringLiteral("DELETE FROM %1 WHERE Job = ?").arg(from),
                   QStringLiteral("deleted"));
}

bool move(Database& db, const QString& job, DbError& failure) {
    const auto headers = countRows(db, QStringLiteral("JOBLOG"), job);
    const auto details = countRows(db, QStringLiteral("JOB"), job);
    if (!headers || !details) {
        failure = db.error();
        return false;
    }
    // The older copy is replaced only by a newer one: a job without its JOBLOG row keeps it.
    if (*headers > 0 && !db.execute(QStringLiteral("DELETE FROM JOBARCH WHERE JOB = ?"), {job})) {
        failure = db.error();
        return false;
    }
    return moveRows(db, job, QStringLiteral("JOBLOG"), QStringLiteral("JOBARCH"),
                    jobArchiveColumns(), *headers, failure) &&
           moveRows(db, job, QStringLiteral("JOB"), QStringLiteral("JOBDETLARCH"),
                    detailArchiveColumns(), *details, failure);
}

}  // namespace

// Best effort both ways: a journal mode that cannot be changed leaves the run as fast or as slow as
// before, never less safe.
KeptJournal::KeptJournal(Database& db) : db_(db) {
    db_.execute(QStringLiteral("PRAGMA journal_mode = PERSIST"));
}

KeptJournal::~KeptJournal() {
    db_.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

QString errorText(const QString& job, const DbError& error) {
    return QStringLiteral("During archive of job %1 the following error was found:  %2-%3")
        .arg(job)
        .arg(error.number)
        .arg(plainWords(error));
}

QString ArchiveJob(const QString& databaseFile, const QString& job,
                   const std::function<void()>& beforeCommit) {
    Database db = Database::open(databaseFile);
    if (!db.isOpen()) return errorText(job, db.error());
    addLaterColumns(db);
    return ArchiveJob(db, job, beforeCommit);
}

QString ArchiveJob(Database& db, const QString& job, const std::function<void()>& beforeCommit) {
    DbError failure;
    {
        Transaction transaction(db);
        if (!transaction.isActive()) return errorText(job, db.error());
        if (!move(db, job, failure)) return errorText(job, failure);  // rolled back here
        if (beforeCommit) beforeCommit();
        if (transaction.commit()) return {};  // moved: nothing after this can undo it
        failure = db.error();
    }
    return errorText(job, failure);
}

}  // namespace archive
