/*
 * Collects a row's column edits and writes them only if the row has not changed underneath.
 * writeIn reads the listed columns of the row again, skips each column whose stored value already
 * equals the wanted one, and reports a conflict for each other column that no longer holds what
 * was shown. Only when there is no conflict does it issue one UPDATE of the remaining columns.
 * save wraps this in a transaction of its own and commits only a Written outcome, and
 * changedElsewhereLines turns the conflicts into messages for the user.
 */
#include "common/row_edit.h"

#include <QSqlQuery>

namespace {

// A name in brackets never falls back to a text, as a quoted name the table lacks would.
QString bracketed(const QString& column) {
    return u'[' + column + u']';
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool isNullValue(const QVariant& v) {
    // A null QString inside a valid QVariant also counts as Null, while an empty text that is not
    // null does not.
    return !v.isValid() || v.isNull() ||
           (v.typeId() == QMetaType::QString && v.toString().isNull());
}

}  // namespace

RowEdit::RowEdit(QString table, QString where, QVariantList whereValues)
    : table_(std::move(table)), where_(std::move(where)), whereValues_(std::move(whereValues)) {}

void RowEdit::change(const QString& column, const QVariant& shown, const QVariant& wanted) {
    // Unchanged values are dropped here, so a save in which nothing changed leaves edits_ empty.
    if (!sameValue(shown, wanted)) edits_.append({column, shown, wanted});
}

void RowEdit::follow(const QString& column, const QVariant& wanted) {
    // With no shown value and Check::None, stillShown passes this column whatever the row now
    // holds.
    edits_.append({column, {}, wanted, Check::None});
}

void RowEdit::keep(const QString& column, const QVariant& shown) {
    edits_.append({column, shown, shown, Check::Value});
}

bool RowEdit::stillShown(const Edit& edit, const QVariant& now) const {
    switch (edit.check) {
        case Check::Value:
            return sameValue(now, edit.shown);
        case Check::None:
            return true;
    }
    return true;
}

bool RowEdit::sameValue(const QVariant& a, const QVariant& b) {
    if (isNullValue(a) || isNullValue(b)) return isNullValue(a) && isNullValue(b);
    if (isNumber(a) && isNumber(b)) {
        // Whole numbers compare as 64-bit integers, so a large LongLong is not rounded through a
        // double; once either side is a Double, 2 and 2.0 compare equal as doubles.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double)
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    return a.toString() == b.toString();
}

RowEdit::Outcome RowEdit::writeIn(Database& db) const {
    // The leading 1 keeps the SELECT valid even with no edits, and it shifts each edit's column to
    // value(i + 1).
    QStringList read{QStringLiteral("1")};
    for (const Edit& edit : edits_) read << bracketed(edit.column);
    auto row = db.select(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(read.join(u", "), table_, where_),
        whereValues_);
    if (!row) return {Status::Failed, {}, db.error()};
    if (!row->next()) return {Status::Gone, {}, {}};
    Outcome outcome{Status::Written, {}, {}};
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < edits_.size(); ++i) {
        const Edit& edit = edits_[i];
        const QVariant now = row->value(i + 1);
        // A kept column's wanted value equals its shown value, so it is skipped whenever it still
        // holds that value. Otherwise it becomes a conflict, and any conflict returns before the
        // UPDATE runs.
        if (sameValue(now, edit.wanted)) continue;  // the same change made elsewhere
        if (!stillShown(edit, now)) outcome.conflicts.append({edit.column, edit.shown, now});
        sets << bracketed(edit.column) + QStringLiteral(" = ?");
        values << edit.wanted;
    }
    // The read is finished before the UPDATE runs on the same database.
    row->finish();
    if (!outcome.conflicts.isEmpty()) return {Status::ChangedElsewhere, outcome.conflicts, {}};
    if (sets.isEmpty()) return {Status::NothingToWrite, {}, {}};
    if (!db.execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(u", "), where_),
            values + whereValues_))
        return {Status::Failed, {}, db.error()};
    return outcome;
}

RowEdit::Outcome RowEdit::save(Database& db) const {
    Transaction transaction(db);
    if (!transaction.isActive()) return {Status::Failed, {}, db.error()};
    Outcome outcome = writeIn(db);
    // Any outcome other than Written returns without a commit, which leaves the transaction
    // uncommitted; NothingToWrite and conflicts have written nothing in any case.
    if (outcome.status == Status::Written && !transaction.commit())
        return {Status::Failed, {}, db.error()};
    return outcome;
}

QStringList changedElsewhereLines(const QList<RowEdit::Conflict>& conflicts,
                                  const std::function<QString(const QString& column)>& caption,
                                  const std::function<QString(const RowEdit::Conflict&)>& shown) {
    QStringList lines;
    for (const RowEdit::Conflict& conflict : conflicts) {
        const QString name = caption(conflict.column);
        if (name.isEmpty()) continue;
        const QString value = shown(conflict);
        const QString line = QStringLiteral("%1 is now %2")
                                 .arg(name, value.isEmpty() ? QStringLiteral("(empty)") : value);
        // Duplicates are compared on the whole line, so two columns with one caption and one value
        // print only once.
        if (!lines.contains(line)) lines << line;  // several columns may share one box
    }
    return lines;
}
