#pragma once
// Rows read straight through SQLite's own interface, on a read-only connection of their own.
// For the reports that read tens of thousands of rows: QtSql wraps every value in a QVariant and
// every date costs a text parse, which together cost several times the database's own read.
// Opening never creates a file, and another station's lock is waited for as Database waits: within
// the step's budget, the busy sign shown after the first moments.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QElapsedTimer>
#include <QHashFunctions>
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "common/database.h"
#include "common/packed_texts.h"

struct sqlite3;
struct sqlite3_stmt;

// Values by text (a column's UTF-8 bytes), for the few thousand distinct texts of a column read
// over 100,000 rows. The entries lie in the array probed, each with the text's first 32 bytes
// (every code and phone, a name as JOBLOG keeps it), so that a look-up mostly touches one entry;
// the texts themselves, one after another in one buffer, are looked at only past those bytes. A
// table of slots naming entries elsewhere, each compared with its text in the buffer, cost up to
// three misses of the cache a look-up: the most of a report's own work.
template <typename T>
class TextTable {
public:
    // The value for `text`, made by make() the first time; valid until the next call.
    template <typename Make>
    const T& of(QByteArrayView text, Make make) {
        if (2 * (count_ + 1) > entries_.size()) grow();
        const Head head = headOf(text);
        const auto hash = quint32(text.size() <= kHead ? head.hash() : qHash(text, seed_));
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            Entry& entry = entries_[i];
            if (entry.size < 0) {
                entry = {hash, text.size(), head, texts_.size(), make()};
                texts_.append(text);
                ++count_;
                return entry.value;
            }
            if (entry.hash == hash && entry.size == text.size() && entry.head == head &&
                (text.size() <= kHead || std::memcmp(texts_.constData() + entry.offset, text.data(),
                                                     size_t(text.size())) == 0))
                return entry.value;
        }
    }

private:
    // A text's first 32 bytes, hashed and compared without a call or a look at the texts.
    static constexpr qsizetype kHead = 32;
    struct Head {
        std::array<quint64, 4> words{};
        bool operator==(const Head&) const = default;
        size_t hash() const {
            quint64 mixed = 0;
            for (quint64 word : words) mixed = (mixed ^ word) * 0x9E3779B97F4A7C15ULL;
            mixed *= 0xBF58476D1CE4E5B9ULL;
            return size_t(mixed ^ (mixed >> 31));
        }
    };
    // (An empty text may have no data at all, which memcpy must not be given.)
    static Head headOf(QByteArrayView text) {
        Head head;
        if (!text.isEmpty())
            std::memcpy(head.words.data(), text.data(),
                        size_t(std::min<qsizetype>(text.size(), kHead)));
        return head;
    }
    struct alignas(64) Entry {
        quint32 hash = 0;
        qsizetype size = -1;  // below 0: no entry
        Head head;
        qsizetype offset = 0;  // in texts_
        T value{};
    };
    size_t mask() const { return entries_.size() - 1; }
    void grow() {
        std::vector<Entry> entries(std::max<size_t>(64, 2 * entries_.size()));
        for (Entry& entry : entries_) {
            if (entry.size < 0) continue;
            size_t i = entry.hash & (entries.size() - 1);
            while (entries[i].size >= 0) i = (i + 1) & (entries.size() - 1);
            entries[i] = std::move(entry);
        }
        entries_ = std::move(entries);
    }

    // Longer texts seeded as QHash is: the seeded hash is the processor's fast one.
    const size_t seed_ = QHashSeed::globalSeed();
    std::vector<Entry> entries_;  // a power of two, at most half of them taken
    size_t count_ = 0;
    QByteArray texts_;
};

// The month of the last ISO date read: the date of a text in it is found from its day alone.
class IsoMonth {
public:
    // The date of the ISO text, as isoDate gives it.
    QDate date(const char* text, qsizetype length);

    struct Month {
        qint64 dayZero = 0;  // the Julian day before its first
        int days = 0;        // none when the text names no month
    };

private:
    quint64 head_ = 0;  // the month's "YYYY-MM-" as its text's bytes; 0 before the first
    Month month_;
};

class RawRows {
public:
    // How a read meets another connection's lock: it waits, as every statement does; or it takes
    // none and reads past it (SQLite's immutable file), where a writer may be changing pages
    // meanwhile: fit only for a value to be compared with one known already.
    enum class Locks { Waited, ReadPast };
    // The rows of one statement; nullopt with `error` set when the file cannot be opened or the
    // statement is refused.
    static std::optional<RawRows> select(const QString& filePath, const QString& sql,
                                         const QVariantList& values, DbError& error,
                                         Locks locks = Locks::Waited);
    RawRows(RawRows&& other) noexcept;
    RawRows& operator=(RawRows&&) = delete;
    ~RawRows();

    // The next row; false at the end and on a failure (then failed() says so).
    bool next();
    bool failed() const { return error_.isError(); }
    const DbError& error() const { return error_; }

    bool isNull(int column) const;
    QString text(int column) const;
    // The text as a string that shares a block of memory with the other texts read so: for a
    // text of every row of a long read (StringBlocks).
    QString blockText(int column);
    // The same text as an earlier row's, shared rather than copied: for codes and names that
    // repeat over many rows.
    QString sharedText(int column);
    qint64 integer(int column) const;
    double real(int column) const;
    // An ISO date (YYYY-MM-DD); an invalid date when empty or not a day.
    QDate date(int column);

    // The text as the database holds it (UTF-8), without a copy: valid until the next row;
    // empty for Null.
    QByteArray bytes(int column) const;

    // How many rows the statement `SELECT count(*) ...` gives: for reserving.
    static qsizetype countOf(const QString& filePath, const QString& sql,
                             const QVariantList& values = {});
    // How many rowids the rows of `table` span (its highest less its lowest, plus one): at least
    // as many as any read of the table gives, found in two steps down its b-tree where count(*)
    // reads the whole table. For reserving: the room a read leaves unused is never touched. At
    // most some four million: rows spread wider are not reserved for.
    static qsizetype rowidSpan(const QString& filePath, const QString& table);

private:
    RawRows() = default;
    std::function<void(int)> lockWaitSetter() const;
    int firstStep();

    QString filePath_;  // outlives the waits that show themselves beside it
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool stepped_ = false;
    DbError error_;
    StringBlocks blocks_;
    // A table for each column: a column of a few codes keeps its own small table in the cache.
    // Their strings lie in blocks of their own, whose few counts stay in the cache too.
    std::vector<TextTable<QString>> shared_;
    StringBlocks sharedBlocks_;
    // The month each of the first columns' last date fell in: the dates of a table's rows in
    // turn mostly fall in the month of the row before.
    std::array<IsoMonth, 16> months_;
};

// A value made once for each distinct text of a column and kept for every row that repeats the
// text: a code's name, a text's number. Made from the column's text.
template <typename T>
class PerText {
public:
    // The value for this row's text, valid until the next call.
    template <typename Make>
    const T& of(const RawRows& rows, int column, Make make) {
        return made_.of(rows.bytes(column), [&] { return make(rows.text(column)); });
    }

private:
    TextTable<T> made_;
};

// A part of a long read: hands each row to `take` until the rows end or, with a budget of 0 or
// more, about `budgetMs` have passed, the time looked at every `every` rows. True once the rows
// have ended (or failed: failed() says so); false with the last row taken still the current one.
template <typename Take>
bool readFor(RawRows& rows, int budgetMs, int every, Take take) {
    QElapsedTimer taken;
    taken.start();
    for (qint64 read = 0;; ++read) {
        if (budgetMs >= 0 && read > 0 && read % every == 0 && taken.elapsed() >= budgetMs)
            return false;
        if (!rows.next()) return true;
        take();
    }
}

// The date of an ISO text, without QDate::fromString's general parser for the common form.
QDate isoDate(const char* text, qsizetype length);
