/*
 * Reads and writes JOBLOG rows as JobRecord values. The kColumns table lists each column after Job
 * once and drives loading, adding, saving and comparing alike, so a column listed there reaches
 * all four. Each function opens its own Database on the file it is given. jobNumbers keeps one
 * static cache of the last list read and refreshes it when the table's count, highest rowid or
 * last Job differ.
 */
#include "orders/job_log.h"

#include "common/raw_rows.h"
#include "orders/job_numbers.h"

namespace joblog {
namespace {

// Ties a JOBLOG column name to the JobRecord member that holds its value.
struct Column {
    const char* name;
    QVariant JobRecord::*field;
};

// The columns after Job, in the order the order-entry save writes them.
constexpr Column kColumns[] = {
    {"StartDate", &JobRecord::StartDate}, {"ProofDate", &JobRecord::ProofDate},
    {"DueDate", &JobRecord::DueDate},     {"AcctNo", &JobRecord::AcctNo},
    {"AcctName", &JobRecord::AcctName},   {"Phone", &JobRecord::Phone},
    {"ProdCode", &JobRecord::ProdCode},   {"QuoteNo", &JobRecord::QuoteNo},
    {"EstCost", &JobRecord::EstCost},     {"EstHrs", &JobRecord::EstHrs},
    {"StockNo", &JobRecord::StockNo},     {"Desc", &JobRecord::Desc},
    {"Desc2", &JobRecord::Desc2},         {"QTY", &JobRecord::QTY},
    {"Status", &JobRecord::Status},       {"PressDate", &JobRecord::PressDate},
    {"BindDate", &JobRecord::BindDate},   {"DueTime", &JobRecord::DueTime},
    {"CSRCode", &JobRecord::CSRCode},     {"DESCRIPTION", &JobRecord::DESCRIPTION},
    {"DataEntry", &JobRecord::DataEntry}, {"PrintStatus", &JobRecord::PrintStatus},
};

// Column names are written as quoted identifiers because a name such as Desc is also an SQL
// keyword.
QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

bool hasInvoicedColumn(Database& db) {
    auto row = db.select(QStringLiteral(
        "SELECT 1 FROM pragma_table_info('JOBLOG') WHERE name = 'Invoiced' COLLATE NOCASE"));
    return row && row->next();
}

// The statement gets one "?" per column, bound in the same order: Job and StartDate give INSERT
// INTO JOBLOG ("Job","StartDate") VALUES (?,?).
QString insertStatement(const QStringList& columns) {
    QStringList names, marks;
    for (const QString& column : columns) {
        names << quoted(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO JOBLOG (%1) VALUES (%2)")
        .arg(names.join(u','), marks.join(u','));
}

}  // namespace

std::optional<int> countJobs(const QString& databaseFile, DbError* error) {
    Database db = Database::open(databaseFile);
    auto row = db.select(QStringLiteral("SELECT count(*) FROM JOBLOG"));
    if (!row || !row->next()) {
        // The error is reported only when the caller passes somewhere to keep it.
        if (error) *error = db.error();
        return std::nullopt;
    }
    return row->value(0).toInt();
}

QStringList jobNumbers(const QString& databaseFile) {
    // Order entry asks at every job chosen; the numbers are read again only when the table
    // changed: rows added or removed, or its last row replaced.
    struct Kept {
        QString file;
        QVariantList signature;
        QStringList jobs;
    };
    static Kept kept;
    Database db = Database::open(databaseFile);
    auto state = db.select(QStringLiteral(
        "SELECT count(*), max(rowid), (SELECT Job FROM JOBLOG ORDER BY rowid DESC LIMIT 1)"
        " FROM JOBLOG"));
    if (!state || !state->next()) return {};
    const QVariantList signature{state->value(0), state->value(1), state->value(2)};
    // The same file with the same count, highest rowid and last row's Job gets the kept list back
    // without reading the table.
    if (kept.file == databaseFile && kept.signature == signature) return kept.jobs;
    DbError error;
    auto rows = RawRows::select(
        databaseFile, QStringLiteral("SELECT Job FROM JOBLOG WHERE Job <> '' ORDER BY rowid"), {},
        error);
    QStringList jobs;
    jobs.reserve(state->value(0).toInt());
    while (rows && rows->next()) jobs << rows->text(0);
    // A failed read returns the numbers read so far and is not kept, so the next call reads the
    // table again.
    if (!rows || rows->failed()) return jobs;
    kept = {databaseFile, signature, jobs};
    return jobs;
}

std::optional<JobRecord> loadJob(const QString& databaseFile, const QString& job) {
    Database db = Database::open(databaseFile);
    // Only the first row found for the number is read.
    auto row = db.select(QStringLiteral("SELECT * FROM JOBLOG WHERE Job = ?"), {job});
    if (!row || !row->next()) return std::nullopt;
    JobRecord record;
    record.Job = row->value(QStringLiteral("Job")).toString();
    for (const Column& column : kColumns)
        record.*column.field = row->value(QLatin1String(column.name));
    return record;
}

Added addJob(const QString& databaseFile, const JobRecord& job) {
    Database db = Database::open(databaseFile);
    Transaction transaction(db);
    if (!transaction.isActive()) return {false, db.error()};
    // The held check runs inside the transaction, so the check and the insert are done together.
    const std::optional<bool> held = jobnumbers::isHeld(db, job.Job);
    if (!held) return {false, db.error()};
    // A held number returns without a commit, with held set and no error.
    if (*held) return {true, {}};
    QStringList columns{QStringLiteral("Job")};
    QVariantList values{job.Job};
    for (const Column& column : kColumns) {
        columns << QLatin1String(column.name);
        values << job.*column.field;
    }
    if (hasInvoicedColumn(db)) {
        columns << QStringLiteral("Invoiced");
        values << 0;
    }
    // A failed insert or commit returns the database's error; success returns a default Added,
    // whose ok() is true.
    if (!db.execute(insertStatement(columns), values) || !transaction.commit())
        return {false, db.error()};
    return {};
}

RowEdit::Outcome saveChanges(const QString& databaseFile, const JobRecord& shown,
                             const JobRecord& wanted) {
    // The row is found by the shown job number, and Job is not among the changed columns, so a
    // save never renumbers a job.
    RowEdit edit(QStringLiteral("JOBLOG"), QStringLiteral("Job = ?"), {shown.Job});
    for (const Column& column : kColumns)
        edit.change(QLatin1String(column.name), shown.*column.field, wanted.*column.field);
    Database db = Database::open(databaseFile);
    return edit.save(db);
}

bool differs(const JobRecord& a, const JobRecord& b) {
    for (const Column& column : kColumns)
        if (!RowEdit::sameValue(a.*column.field, b.*column.field)) return true;
    // Job is compared as exact text, and the other columns by RowEdit::sameValue.
    return a.Job != b.Job;
}

Deleted deleteJob(const QString& databaseFile, const QString& job) {
    Database db = Database::open(databaseFile);
    const bool done = db.execute(QStringLiteral("DELETE FROM JOBLOG WHERE Job = ?"), {job});
    // The count comes from changedRows only when the DELETE ran; a failed DELETE reports 0 rows.
    return {done ? db.changedRows() : 0, db.error()};
}

}  // namespace joblog
