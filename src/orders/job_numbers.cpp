/*
 * Hands out eight-digit job numbers from the MAXJOB counter table and tells which numbers jobs
 * still hold. takeNext opens a transaction and reads the counter's first row. It then searches
 * upward from that number plus one for a number that no holding table contains, and writes that
 * number back before committing. giveBack undoes a take only while the counter still holds the
 * taken number and no job holds it. readCounter, revisedNumber, firstHeldAfter and storeCounter
 * read, check and set the counter directly.
 */
#include "orders/job_numbers.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/text_rules.h"

namespace jobnumbers {
namespace {

const char* const kSetCounter = "Set the last job number under \"Change Job Number Start\" first.";

// Puts the reason on the first line and the advice to set the counter on the second.
QString refusal(const QString& why) {
    return QStringLiteral("No job number can be taken: %1\n%2")
        .arg(why, QLatin1String(kSetCounter));
}

// Example: 42 becomes "00000042"; a number longer than eight digits is kept whole.
QString format(qint64 number) {
    return padded(QString::number(number));
}

// Where a job number lives on: its header, the shop floor's postings and time-clock rows, and
// the permanent archive's copy of its header (the archive table exists only once used). Each
// table has an index on its job column.
QStringList holdingTables(Database& db) {
    // A table not yet created is left out, so no query names it.
    QStringList tables;
    for (const char* table : {"JOBLOG", "JOB", "MODA", "JOBARCH"})
        if (db.tableExists(QLatin1String(table))) tables << QLatin1String(table);
    return tables;
}

// One query ORs an EXISTS test per table and binds the job once for each, so two tables give two
// bindings. A failed query, or one returning no row, gives nullopt.
std::optional<bool> isHeld(Database& db, const QStringList& tables, const QString& job) {
    QStringList exists;
    for (const QString& table : tables)
        exists << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE Job = ?)").arg(table);
    auto row = db.select(QStringLiteral("SELECT ") + exists.join(QStringLiteral(" OR ")),
                         QVariantList(tables.size(), job));
    if (!row || !row->next()) return std::nullopt;
    return row->value(0).toBool();
}

// The first number from `first` on that no job holds yet.
struct FreeNumber {
    std::optional<qint64> number;  // none when the numbers run out
    bool asked = true;             // false: a table could not be asked (the error is in `db`)
};

// Asks one number at a time, each with a query over every holding table. A held number moves on to
// the next. A failed query stops at once. Running past kLargest returns no number, with asked
// still true.
FreeNumber firstFreeFrom(Database& db, qint64 first) {
    const QStringList tables = holdingTables(db);
    for (qint64 next = first; next <= kLargest; ++next) {
        const std::optional<bool> held = isHeld(db, tables, format(next));
        if (!held) return {std::nullopt, false};
        if (!*held) return {next};
    }
    return {};
}

Taken takeIn(Database& db) {
    // The counter is the row with the lowest rowid; its rowid is kept so the update writes that
    // same row.
    auto row = db.select(QStringLiteral("SELECT rowid, JOB FROM MAXJOB ORDER BY rowid LIMIT 1"));
    if (!row) return {{}, refusal(plainWords(db.error()))};
    if (!row->next())
        return {{}, refusal(QStringLiteral("the job number counter (table MAXJOB) holds no row."))};
    const qint64 rowId = row->value(0).toLongLong();
    const QString stored = row->value(1).toString();
    // Text with no leading number, or a negative one, is refused, not treated as zero.
    const std::optional<double> last = text::leadingNumber(stored);
    if (!last || *last < 0)
        return {{},
                refusal(QStringLiteral("the job number counter (table MAXJOB) holds \"%1\", which "
                                       "is not a job number.")
                            .arg(stored))};
    // Example: stored "00000041" gives 41 + 1 = 42; stored "41.5" gives 42.5, which rounds
    // half-even to 42.
    const FreeNumber free = firstFreeFrom(db, text::roundHalfEven(*last + 1));
    // A number whose holders could not be asked is never given: a job may hold it.
    if (!free.asked) return {{}, refusal(plainWords(db.error()))};
    const std::optional<qint64> next = free.number;
    if (!next)
        return {{},
                QStringLiteral("No job number can be taken: the numbers after \"%1\" up to %2, "
                               "the largest eight-digit job number, are used up.\nSet the job "
                               "number counter back under \"Change Job Number Start\".")
                    .arg(stored, format(kLargest))};
    // The counter records the taken number at once, so the next take starts after it even if this
    // job is never saved.
    if (!db.execute(QStringLiteral("UPDATE MAXJOB SET JOB = ? WHERE rowid = ?"),
                    {format(*next), rowId}))
        return {{}, refusal(plainWords(db.error()))};
    // The stored text is returned as it was, so giveBack can write it back exactly.
    return {format(*next), {}, stored};
}

}  // namespace

QString padded(const QString& text) {
    return text.rightJustified(kWidth, u'0');
}

Taken takeNext(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    // The read, the search and the update share this transaction; it is committed only when takeIn
    // succeeded.
    Transaction transaction(db);
    if (!transaction.isActive()) return {{}, refusal(plainWords(db.error()))};
    Taken taken = takeIn(db);
    // A refused take is returned without a commit.
    if (taken.ok() && !transaction.commit()) return {{}, refusal(plainWords(db.error()))};
    return taken;
}

bool giveBack(const QString& databaseFile, const Taken& taken) {
    // A refused take holds no number to give back.
    if (!taken.ok()) return false;
    Database db = Database::open(databaseFile);
    Transaction transaction(db);
    if (!transaction.isActive()) return false;
    // A number whose holders could not be asked stays taken: a job may hold it.
    const std::optional<bool> held = isHeld(db, taken.number);
    if (!held || *held) return false;
    // The JOB = ? condition changes nothing once another station has taken a number; changedRows
    // is then 0 and false is returned before any commit.
    return db.execute(QStringLiteral("UPDATE MAXJOB SET JOB = ? WHERE rowid = (SELECT min(rowid) "
                                     "FROM MAXJOB) AND JOB = ?"),
                      {taken.before, taken.number}) &&
           db.changedRows() > 0 && transaction.commit();
}

Counter readCounter(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    auto row = db.select(QStringLiteral("SELECT JOB FROM MAXJOB ORDER BY rowid LIMIT 1"));
    if (!row) return {std::nullopt, db.error()};
    if (!row->next()) return {std::nullopt, {}};
    return {row->value(0).toString(), {}};
}

std::optional<qint64> revisedNumber(const QString& typed) {
    // One to eight digits keeps the value at or below kLargest; "0" or "00000000" parses to 0 and
    // is refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    const QString number = typed.trimmed();
    if (!digits.match(number).hasMatch()) return std::nullopt;
    const qint64 value = number.toLongLong();
    return value >= 1 ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QString> firstHeldAfter(const QString& databaseFile, qint64 number) {
    Database db = Database::open(databaseFile);
    std::optional<QString> first;
    // The lowest match across all tables wins, compared as text; a Job value that is not eight
    // digits is never counted.
    for (const QString& table : holdingTables(db)) {
        // Eight digits compare as text in number order, and the index serves the range.
        auto row = db.select(QStringLiteral("SELECT min(Job) FROM %1 WHERE Job > ? AND Job GLOB "
                                            "'[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'")
                                 .arg(table),
                             {format(number)});
        if (row && row->next() && !row->value(0).isNull()) {
            const QString held = row->value(0).toString();
            if (!first || held < *first) first = held;
        }
    }
    return first;
}

std::optional<bool> isHeld(Database& db, const QString& job) {
    return isHeld(db, holdingTables(db), job);
}

// Updates the first row; when no row changed, the table was empty, so a row is inserted. Both
// steps happen before the commit.
DbError storeCounter(const QString& databaseFile, qint64 number) {
    Database db = Database::open(databaseFile);
    Transaction transaction(db);
    const QString value = format(number);
    const bool stored =
        transaction.isActive() &&
        db.execute(QStringLiteral(
                       "UPDATE MAXJOB SET JOB = ? WHERE rowid = (SELECT min(rowid) FROM MAXJOB)"),
                   {value}) &&
        (db.changedRows() > 0 ||
         db.execute(QStringLiteral("INSERT INTO MAXJOB (JOB) VALUES (?)"), {value})) &&
        transaction.commit();
    // An empty DbError means the counter was stored.
    return stored ? DbError{} : db.error();
}

}  // namespace jobnumbers
