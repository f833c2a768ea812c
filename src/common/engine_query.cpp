/*
 * Runs one of a Database's kept SQLite statements: each Bound holds a value by kind, the
 * constructor sizes one buffer from every value's room(), writes the texts into it as UTF-8 and
 * binds them without a copy, then steps once. next() hands out that first row before stepping on,
 * and the destructor resets the statement and clears its bindings, which point into that buffer.
 */
#include "common/engine_query.h"

#include <sqlite3.h>

// Any other type goes through toString(); one whose text comes out null binds as NULL.
Bound::Bound(const QVariant& value) : kind_(Null) {
    if (value.isNull()) return;
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            kind_ = Integer;
            integer_ = value.toLongLong();
            return;
        case QMetaType::Double:
            kind_ = Real;
            real_ = value.toDouble();
            return;
        default:
            text_ = value.toString();
            kind_ = text_.isNull() ? Null : Text;
    }
}

char* Bound::bindTo(sqlite3_stmt* statement, int index, char* room, QStringEncoder& utf8) const {
    switch (kind_) {
        case Null:
            sqlite3_bind_null(statement, index);
            break;
        case Text: {
            char* end = utf8.appendToBuffer(room, text_);
            // SQLITE_STATIC takes no copy, so the text must stay put in texts_. Three bytes per
            // UTF-16 unit covers any UTF-8 form: a surrogate pair is 2 units, 6 bytes of room, 4
            // written.
            sqlite3_bind_text(statement, index, room, int(end - room), SQLITE_STATIC);
            return end;
        }
        case Integer:
            sqlite3_bind_int64(statement, index, integer_);
            break;
        case Real:
            sqlite3_bind_double(statement, index, real_);
            break;
    }
    return room;
}

EngineQuery::EngineQuery(Database& db, const char* sql, std::span<const Bound> values)
    : db_(db), statement_(db.engineStatement(sql)) {
    if (!statement_) return;
    qsizetype room = 0;
    for (const Bound& value : values) room += value.room();
    // Sized once, before any bind: growing it later would move texts already bound.
    texts_.resize(room);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char* free = texts_.data();
    int index = 0;
    // Pre-increment because SQLite numbers parameters from 1.
    for (const Bound& value : values) free = value.bindTo(statement_, ++index, free, utf8);
    const int code = db_.stepEngine(statement_);
    ran_ = code == SQLITE_ROW || code == SQLITE_DONE;
    firstRowWaiting_ = code == SQLITE_ROW;
}

EngineQuery::~EngineQuery() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);  // they point into texts_
}

bool EngineQuery::next() {
    if (!ran_) return false;
    // The constructor already stepped onto the first row, so the first call only reports it.
    if (firstRowWaiting_) {
        firstRowWaiting_ = false;
        return onRow_ = true;
    }
    // After SQLITE_DONE or a failed step, the statement is not stepped again.
    if (!onRow_) return false;
    const int code = db_.stepEngine(statement_);
    onRow_ = code == SQLITE_ROW;
    return onRow_;
}

qint64 EngineQuery::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QString EngineQuery::text(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(statement_, column));
}

bool EngineQuery::isText(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_TEXT;
}

qint64 EngineQuery::lastInsertId() const {
    return sqlite3_last_insert_rowid(sqlite3_db_handle(statement_));
}

qint64 EngineQuery::changedRows() const {
    return sqlite3_changes64(sqlite3_db_handle(statement_));
}
