#pragma once
// Texts of a long report kept compactly: a row of 100,000 holds numbers, not strings of its own.
// A string each costs an allocation to make and to free, and every copy of a shared one touches
// its count again: for a plant's jobs, more than reading them from the database.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// Texts kept one after another in one buffer: for a text of each row (a job number, a
// description).
class PackedTexts {
public:
    struct Span {
        qint32 offset = 0, size = 0;
    };
    Span add(QStringView text);
    // UTF-8, as the database gives it.
    Span add(QByteArrayView utf8);
    // The UTF-8 text's first `count` characters.
    Span addLeft(QByteArrayView utf8, qsizetype count);
    QString text(Span span) const { return chars_.mid(span.offset, span.size); }
    QStringView view(Span span) const { return QStringView(chars_).mid(span.offset, span.size); }
    void reserve(qsizetype chars) { chars_.reserve(chars); }
    void squeeze() { chars_.squeeze(); }

private:
    QString chars_;
};

// Strings of a long read that share blocks of memory: a list that must hold a string for each
// job's texts takes them from here, so that a plant's jobs cost neither an allocation each to make
// and to free nor, at every copy of a customer's name, a count on a cold cache line of its own:
// the strings of a block count on the block's one count. A block is freed with its last string.
class StringBlocks {
public:
    // The UTF-8 text as a string in the current block (a null text null, an empty one empty).
    QString add(QByteArrayView utf8);
    // The text as a string in the current block.
    QString copy(QStringView text);
    // `blanks` blanks and the Latin-1 text after them as a string in the current block; nothing
    // (and no room taken) when a byte of it lies between 0x80 and 0x9F, where Windows-1252 has
    // characters of its own: one pass for the plain text of a file the station writes.
    std::optional<QString> addLatin1(QByteArrayView latin1, qsizetype blanks = 0);

private:
    // Room for `size` characters and their terminator, in a new block when the current one is
    // full: blocks grow from a few kilobytes for a short list to 64 KB.
    char16_t* room(qsizetype size);
    QString piece(char16_t* start, qsizetype size);

    QString block_;  // only ever written through its data pointer: its strings share it
    qsizetype used_ = 0;
};

// Texts that many rows share (a customer's name, a CSR's), each kept once and named by its
// number; 0 is the empty text.
class SharedTexts {
public:
    qint32 add(const QString& text) {
        texts_.append(text);
        return qint32(texts_.size() - 1);
    }
    const QString& operator[](qint32 id) const { return texts_[id]; }

private:
    QList<QString> texts_{QString()};
};

// An iterator over a container whose rows are made whole when asked for (by value).
template <typename Container, typename Value>
class MadeRowIterator {
public:
    MadeRowIterator(const Container& rows, qsizetype i) : rows_(&rows), i_(i) {}
    Value operator*() const { return (*rows_)[i_]; }
    MadeRowIterator& operator++() {
        ++i_;
        return *this;
    }
    bool operator!=(const MadeRowIterator& other) const { return i_ != other.i_; }

private:
    const Container* rows_;
    qsizetype i_;
};
