#pragma once
// Texts kept end to end in one string, for lists as long as every job of the plant: a hundred
// thousand of them cost a few allocations, not one each.

#include <QByteArrayView>
#include <QString>
#include <vector>

class TextColumn {
public:
    void appendUtf8(QByteArrayView utf8);
    void append(QStringView text);

    int size() const { return int(ends_.size()); }
    QStringView at(int row) const;

private:
    QString chars_;
    std::vector<qsizetype> ends_;
};
