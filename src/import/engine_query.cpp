/*
 * Binds Qt values to a prepared SQLite statement and steps it. Each Bound turns a QVariant into a
 * null, a 64-bit integer, a double or text. EngineQuery binds its values in order, takes the first
 * step at once and hands out rows through next().
 */
#include "import/engine_query.h"

#include <sqlite3.h>

namespace qbimport {

Bound::Bound(const QVariant& value) : kind_(Null) {
    if (value.isNull()) return;
    // Bool, Int, UInt and LongLong all bind as 64-bit integers, so true binds as 1; any other type
    // goes through toString, and one whose text comes out null binds as SQL NULL.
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

void Bound::bindTo(sqlite3_stmt* statement, int index) const {
    switch (kind_) {
        case Null:
            sqlite3_bind_null(statement, index);
            return;
        case Text: {
            const QByteArray utf8 = text_.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes now, since utf8 is freed when this case
            // returns.
            sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                              SQLITE_TRANSIENT);
            return;
        }
        case Integer:
            sqlite3_bind_int64(statement, index, integer_);
            return;
        case Real:
            sqlite3_bind_double(statement, index, real_);
            return;
    }
}

EngineQuery::EngineQuery(Database& db, const char* sql, std::initializer_list<Bound> values)
    : db_(db), statement_(db.engineStatement(sql)) {
    if (!statement_) return;
    int index = 0;
    // SQLite counts parameters from 1, so the first value binds at index 1.
    for (const Bound& value : values) value.bindTo(statement_, ++index);
    const int code = db_.stepEngine(statement_);
    ran_ = code == SQLITE_ROW || code == SQLITE_DONE;
    firstRowWaiting_ = code == SQLITE_ROW;
}

EngineQuery::~EngineQuery() {
    if (statement_) sqlite3_reset(statement_);
}

bool EngineQuery::next() {
    if (!ran_) return false;
    // The constructor's step already landed on the first row; the first call hands it over without
    // stepping.
    if (firstRowWaiting_) {
        firstRowWaiting_ = false;
        return onRow_ = true;
    }
    // Once a step has returned anything but a row, further calls return false without stepping
    // again.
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

qint64 EngineQuery::lastInsertId() const {
    return sqlite3_last_insert_rowid(sqlite3_db_handle(statement_));
}

}  // namespace qbimport
