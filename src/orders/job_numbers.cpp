#include "orders/job_numbers.h"

#include <cmath>

#include "common/text_rules.h"

namespace jobnumbers {
namespace {

const char* const kSetCounter = "Set the last job number under \"Change Job Number Start\" first.";

QString refusal(const QString& why) {
    return QStringLiteral("No job number can be taken: %1\n%2")
        .arg(why, QLatin1String(kSetCounter));
}

QString format(qint64 number) {
    return padded(QString::number(number));
}

bool jobExists(Database& db, const QString& job) {
    auto row = db.select(QStringLiteral("SELECT 1 FROM JOBLOG WHERE Job = ?"), {job});
    return row && row->next();
}

// The first number from `first` on that no job holds yet, or nullopt when the numbers run out.
std::optional<qint64> firstFreeFrom(Database& db, qint64 first) {
    for (qint64 next = first; next <= kLargest; ++next)
        if (!jobExists(db, format(next))) return next;
    return std::nullopt;
}

Taken takeIn(Database& db) {
    auto row = db.select(QStringLiteral("SELECT rowid, JOB FROM MAXJOB ORDER BY rowid LIMIT 1"));
    if (!row) return {{}, refusal(db.error().text)};
    if (!row->next())
        return {{}, refusal(QStringLiteral("the job number counter (table MAXJOB) holds no row."))};
    const qint64 rowId = row->value(0).toLongLong();
    const QString stored = row->value(1).toString();
    const std::optional<double> last = text::leadingNumber(stored);
    if (!last || *last < 0)
        return {{},
                refusal(QStringLiteral("the job number counter (table MAXJOB) holds \"%1\", which "
                                       "is not a job number.")
                            .arg(stored))};
    const std::optional<qint64> next = firstFreeFrom(db, text::roundHalfEven(*last + 1));
    if (!next)
        return {{},
                QStringLiteral("No job number can be taken: the numbers after \"%1\" up to %2, "
                               "the largest eight-digit job number, are used up.\nSet the job "
                               "number counter back under \"Change Job Number Start\".")
                    .arg(stored, format(kLargest))};
    if (!db.execute(QStringLiteral("UPDATE MAXJOB SET JOB = ? WHERE rowid = ?"),
                    {format(*next), rowId}))
        return {{}, refusal(db.error().text)};
    return {format(*next), {}};
}

}  // namespace

QString padded(const QString& text) {
    return text.rightJustified(kWidth, u'0');
}

QString nextAfter(const QString& counterText) {
    return format(text::roundHalfEven(text::numericValue(counterText) + 1));
}

Taken takeNext(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    Transaction transaction(db);
    if (!transaction.isActive()) return {{}, refusal(db.error().text)};
    Taken taken = takeIn(db);
    if (taken.ok() && !transaction.commit()) return {{}, refusal(db.error().text)};
    return taken;
}

Counter readCounter(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    auto row = db.select(QStringLiteral("SELECT JOB FROM MAXJOB ORDER BY rowid LIMIT 1"));
    if (!row) return {std::nullopt, db.error()};
    if (!row->next()) return {std::nullopt, {}};
    return {row->value(0).toString(), {}};
}

std::optional<qint64> revisedNumber(const QString& typed) {
    const std::optional<double> value = text::leadingNumber(typed);
    if (!value || *value < 1 || *value > kLargest || std::floor(*value) != *value)
        return std::nullopt;
    return static_cast<qint64>(*value);
}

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
    return stored ? DbError{} : db.error();
}

}  // namespace jobnumbers
