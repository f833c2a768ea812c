/*
 * Keeps one row as it was read and as its boxes showed it, along with the window's mode, and turns
 * box texts into values to store. show() records both lists by column index, and changes()
 * compares each box's current text with the shown one, so only changed columns go into a RowEdit,
 * each with its old stored value. A number box's text passes through meant() and plainNumber(): a
 * blank box takes the column's empty meaning, then becomes Null or a double. numberRefusal()
 * checks numbers against their range before a save, and refusal() turns a RowEdit outcome into the
 * message the user reads.
 */
#include "common/record_edit.h"

#include <QRegularExpression>
#include <cmath>

#include "common/database.h"

namespace {

// What a box's text stands for: an empty number box for its column's empty meaning.
QString meant(const QString& typed, const RecordEdit::Column& column) {
    // Only a blank number box is replaced. With emptyMeans "0", a box of spaces stores 0. A text
    // box keeps its blanks as typed.
    const bool empty = column.kind == RecordEdit::Kind::Number && typed.trimmed().isEmpty();
    return empty ? column.emptyMeans : typed;
}

}  // namespace

RecordEdit::RecordEdit(QList<Column> columns) : columns_(std::move(columns)) {}

void RecordEdit::show(const QVariantList& stored, const QStringList& boxTexts) {
    stored_ = stored;
    shownTexts_ = boxTexts;
    mode_ = Mode::Browsing;
}

void RecordEdit::showNothing() {
    stored_.clear();
    shownTexts_.clear();
    mode_ = Mode::Browsing;
}

// A linear search by name. An unknown column gives -1, which QList::value turns into a default
// QVariant in stored() or an empty text in shownText().
int RecordEdit::indexOf(const QString& column) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == column) return i;
    return -1;
}

QVariant RecordEdit::stored(const QString& column) const {
    return stored_.value(indexOf(column));
}

QString RecordEdit::shownText(const QString& column) const {
    return shownTexts_.value(indexOf(column));
}

bool RecordEdit::beginEdit() {
    if (!hasRow()) return false;
    mode_ = Mode::Editing;
    return true;
}

void RecordEdit::beginNew() {
    showNothing();
    mode_ = Mode::Adding;
}

bool RecordEdit::changed(const QString& column, const QStringList& boxTexts) const {
    const int i = indexOf(column);
    // While adding, every column counts as changed, because no row was shown to compare with.
    return mode_ == Mode::Adding || boxTexts.value(i) != shownTexts_.value(i);
}

RowEdit RecordEdit::changes(const QString& table, const QString& where,
                            const QVariantList& whereValues, const QStringList& boxTexts) const {
    RowEdit edit(table, where, whereValues);
    // Compared as texts, not as values: a box left alone is never written, even when its shown
    // text would not parse back to the exact stored number.
    for (int i = 0; i < columns_.size(); ++i)
        if (boxTexts.value(i) != shownTexts_.value(i))
            edit.change(columns_[i].name, stored_.value(i),
                        storedValue(boxTexts.value(i), columns_[i]));
    return edit;
}

QString RecordEdit::boxText(const QVariant& stored, const Column& column) {
    if (stored.isNull()) return column.nullText;
    // Fifteen significant digits, so a stored 0.1 shows as "0.1" rather than the seventeen digits
    // of its binary value.
    if (column.kind == Kind::Number && stored.typeId() == QMetaType::Double)
        return QString::number(stored.toDouble(), 'g', 15);
    return stored.toString();
}

QVariant RecordEdit::storedValue(const QString& typed, Kind kind) {
    // A text column never stores Null: a null string becomes an empty one.
    if (kind == Kind::Text) return typed.isNull() ? QStringLiteral("") : typed;
    const QString number = typed.trimmed();
    if (number.isEmpty()) return {};
    const auto value = plainNumber(number);
    return value ? QVariant(*value) : QVariant(number);  // a text the database refuses as a number
}

QVariant RecordEdit::storedValue(const QString& typed, const Column& column) {
    return storedValue(meant(typed, column), column.kind);
}

std::optional<double> RecordEdit::plainNumber(const QString& typed) {
    // Accepts "12", "12.", ".5" and "-3.25". Refuses "+1", "1e3", "1,5" and a lone "." or "-".
    static const QRegularExpression plain(QStringLiteral(R"(^-?(\d+\.?\d*|\.\d+)$)"));
    const QString number = typed.trimmed();
    if (!plain.match(number).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;  // more digits than a double holds
    return value + 0.0;                                     // "-0" is 0
}

QString RecordEdit::numberRefusal(const QStringList& boxTexts) const {
    for (int i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        // Only changed boxes are checked, so a stored number already outside the range that is
        // left alone does not block a save. While adding, every number box is checked.
        if (c.kind != Kind::Number || !changed(c.name, boxTexts)) continue;
        const QString typed = meant(boxTexts.value(i), c);
        if (typed.trimmed().isEmpty()) continue;  // stored as Null
        const auto value = plainNumber(typed);
        // With lowest 1 and highest 12, "13" and "abc" get the same message, while "12" passes.
        if (value && *value >= c.lowest && *value <= c.highest) continue;
        return QStringLiteral("%1 must be a number from %2 to %3. Try Again")
            .arg(c.caption, QString::number(c.lowest, 'g', 15),
                 QString::number(c.highest, 'g', 15));
    }
    return {};
}

QString RecordEdit::refusal(const RowEdit::Outcome& outcome, const QString& record,
                            const QString& thing) const {
    // Only ChangedElsewhere leaves the switch, so that its conflicts can be listed below.
    switch (outcome.status) {
        case RowEdit::Status::Written:
        case RowEdit::Status::NothingToWrite:
            return {};
        case RowEdit::Status::Gone:
            return goneMessage(record);
        case RowEdit::Status::ChangedElsewhere:
            break;
        case RowEdit::Status::Failed:
            return QStringLiteral("The %1 could not be saved:\r\n%2")
                .arg(thing, plainWords(outcome.error));
    }
    const auto caption = [this](const QString& column) {
        const int i = indexOf(column);
        return i < 0 ? QString() : columns_[i].caption;
    };
    // A conflict's current value is shown as its box would show it. A column not in the list gets
    // a default Column, so a Null there shows as empty.
    const auto now = [this](const RowEdit::Conflict& c) {
        const int i = indexOf(c.column);
        return boxText(c.now, i < 0 ? Column{} : columns_[i]);
    };
    return changedElsewhereMessage(record, changedElsewhereLines(outcome.conflicts, caption, now),
                                   thing);
}

QString changedElsewhereMessage(const QString& record, const QStringList& lines,
                                const QString& thing) {
    return QStringLiteral(
               "%1 was changed at another station since it was shown:\r\n%2\r\n\r\nNothing was "
               "saved. The boxes now show the %3 as it is: make your changes again.")
        .arg(record, lines.join(QStringLiteral("\r\n")), thing);
}

QString goneMessage(const QString& record) {
    return QStringLiteral("%1 is no longer on file: another station deleted it. Nothing was saved.")
        .arg(record);
}
