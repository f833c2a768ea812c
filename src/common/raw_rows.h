#pragma once
// Rows read straight through SQLite's own interface, on a read-only connection of their own.
// For the reports that read tens of thousands of rows: QtSql wraps every value in a QVariant and
// every date costs a text parse, which together cost several times the database's own read.
// Opening never creates a file and waits for another station's lock as Database does.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

#include "common/database.h"

struct sqlite3;
struct sqlite3_stmt;

class RawRows {
public:
    // The rows of one statement; nullopt with `error` set when the file cannot be opened or the
    // statement is refused.
    static std::optional<RawRows> select(const QString& filePath, const QString& sql,
                                         const QVariantList& values, DbError& error);
    RawRows(RawRows&& other) noexcept;
    RawRows& operator=(RawRows&&) = delete;
    ~RawRows();

    // The next row; false at the end and on a failure (then failed() says so).
    bool next();
    bool failed() const { return error_.isError(); }
    const DbError& error() const { return error_; }

    bool isNull(int column) const;
    QString text(int column) const;
    // The same text as an earlier row's, shared rather than copied: for codes and names that
    // repeat over many rows.
    QString sharedText(int column);
    qint64 integer(int column) const;
    double real(int column) const;
    // An ISO date (YYYY-MM-DD); an invalid date when empty or not a day.
    QDate date(int column) const;

    // The column's UTF-8 bytes, valid until the next row; empty for Null.
    QByteArray bytes(int column) const;

    // How many rows the statement `SELECT count(*) ...` gives: for reserving.
    static qsizetype countOf(const QString& filePath, const QString& sql,
                             const QVariantList& values = {});

private:
    RawRows() = default;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    DbError error_;
    QHash<QByteArray, QString> shared_;
};

// A value made once for each distinct text of a column and kept for every row that repeats the
// text: a code's name, a text's number. Made from the column's text.
template <typename T>
class PerText {
public:
    // The value for this row's text, valid until the next call.
    template <typename Make>
    const T& of(const RawRows& rows, int column, Make make) {
        const QByteArray key = rows.bytes(column);
        auto found = made_.constFind(key);
        if (found == made_.cend())
            found = made_.insert(QByteArray(key.constData(), key.size()), make(rows.text(column)));
        return *found;
    }

private:
    QHash<QByteArray, T> made_;
};

// The date of an ISO text, without QDate::fromString's general parser for the common form.
QDate isoDate(const char* text, qsizetype length);
