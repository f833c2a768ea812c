#include "archive/text_column.h"

#include <algorithm>

void TextColumn::appendUtf8(QByteArrayView utf8) {
    // Plain ASCII, by far the most common, is widened in place; anything else is decoded.
    if (std::all_of(utf8.cbegin(), utf8.cend(), [](char c) { return uchar(c) < 0x80; }))
        chars_.append(QLatin1StringView(utf8.data(), utf8.size()));
    else
        chars_.append(QString::fromUtf8(utf8.data(), utf8.size()));
    ends_.push_back(chars_.size());
}

void TextColumn::append(QStringView text) {
    chars_.append(text);
    ends_.push_back(chars_.size());
}

QStringView TextColumn::at(int row) const {
    const qsizetype begin = row == 0 ? 0 : ends_.at(size_t(row) - 1);
    return QStringView(chars_).mid(begin, ends_.at(size_t(row)) - begin);
}
