#include "common/packed_texts.h"

#include <algorithm>

namespace {

bool isAscii(QByteArrayView utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
}

}  // namespace

PackedTexts::Span PackedTexts::add(QStringView text) {
    const Span span{qint32(chars_.size()), qint32(text.size())};
    chars_.append(text);
    return span;
}

PackedTexts::Span PackedTexts::add(QByteArrayView utf8) {
    // Job numbers and descriptions are nearly always ASCII, widened straight into the buffer;
    // any other text is converted first.
    if (!isAscii(utf8)) return add(QString::fromUtf8(utf8));
    const Span span{qint32(chars_.size()), qint32(utf8.size())};
    chars_.append(QLatin1StringView(utf8.data(), utf8.size()));
    return span;
}

PackedTexts::Span PackedTexts::addLeft(QByteArrayView utf8, qsizetype count) {
    if (utf8.size() <= count) return add(utf8);  // no more characters than bytes
    if (isAscii(utf8.first(count))) return add(utf8.first(count));
    return add(QStringView(QString::fromUtf8(utf8)).left(count));
}
