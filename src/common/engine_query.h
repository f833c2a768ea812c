#pragma once
// Statements run through SQLite's own interface on a Database's connection, each kept prepared
// while the connection lasts (Database::engineStatement). For the statements that run thousands of
// times (the import's, a customer's ten) or on every scan (the posting's): QtSql's binding through
// QVariants and UTF-16 texts costs about as much as their own work.

#include <QString>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QVariant>
#include <initializer_list>
#include <span>

#include "common/database.h"

// A value bound as QtSql binds it: a text (a null QString as NULL), a whole number, a real.
class Bound {
public:
    Bound(const QString& text) : kind_(text.isNull() ? Null : Text), text_(text) {}
    Bound(int number) : kind_(Integer), integer_(number) {}
    Bound(qint64 number) : kind_(Integer), integer_(number) {}
    Bound(double number) : kind_(Real), real_(number) {}
    // By the type it holds, as QtSql binds it.
    Bound(const QVariant& value);

    // The room its UTF-8 text takes at most.
    qsizetype room() const { return kind_ == Text ? 3 * text_.size() : 0; }
    // Binds it, a text written as UTF-8 at `room` (which it must outlive the statement's run in);
    // where the next value's room begins.
    char* bindTo(sqlite3_stmt* statement, int index, char* room, QStringEncoder& utf8) const;

private:
    enum Kind { Null, Text, Integer, Real } kind_;
    QString text_;
    qint64 integer_ = 0;
    double real_ = 0;
};

// One run of a kept statement: bound, stepped to its first row, and reset when it goes, so that
// no statement is left half-read holding a lock.
class EngineQuery {
public:
    EngineQuery(Database& db, const char* sql, std::initializer_list<Bound> values)
        : EngineQuery(db, sql, std::span<const Bound>(values.begin(), values.size())) {}
    EngineQuery(Database& db, const char* sql, std::span<const Bound> values);
    ~EngineQuery();
    EngineQuery(const EngineQuery&) = delete;
    EngineQuery& operator=(const EngineQuery&) = delete;

    // Whether it ran; when not, the database's error says why.
    explicit operator bool() const { return ran_; }
    // The next row, the first at the first call, as QSqlQuery::next().
    bool next();
    qint64 integer(int column) const;
    QString text(int column) const;
    // Whether the column holds a text (not a number, a blob or NULL).
    bool isText(int column) const;
    // The row the statement inserted last on this connection.
    qint64 lastInsertId() const;
    // The rows the statement inserted, changed or deleted.
    qint64 changedRows() const;

private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
    // The texts bound, as UTF-8, for the statement's run: bound without a copy of their own.
    QVarLengthArray<char, 2048> texts_;
    bool ran_ = false, onRow_ = false, firstRowWaiting_ = false;
};
