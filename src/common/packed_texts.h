#pragma once
// Texts of a long report kept compactly: a row of 100,000 holds numbers, not strings of its own.
// A string each costs an allocation to make and to free, and every copy of a shared one touches
// its count again: for a plant's jobs, more than reading them from the database.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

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
