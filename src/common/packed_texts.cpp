#include "common/packed_texts.h"

#include <algorithm>

namespace {

bool isAscii(QByteArrayView utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
}

// Writes the text widened as ASCII, in the same pass that finds whether it is: false when it is
// not, the characters written then to be written over.
bool widenedAscii(QByteArrayView utf8, char16_t* out) {
    uchar seen = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = uchar(utf8[i]);
        seen |= byte;
        out[i] = byte;
    }
    return seen < 0x80;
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
    const qsizetype at = chars_.size();
    chars_.resize(at + utf8.size());
    if (widenedAscii(utf8, reinterpret_cast<char16_t*>(chars_.data()) + at))
        return {qint32(at), qint32(utf8.size())};
    chars_.truncate(at);
    return add(QString::fromUtf8(utf8));
}

PackedTexts::Span PackedTexts::addLeft(QByteArrayView utf8, qsizetype count) {
    if (utf8.size() <= count) return add(utf8);  // no more characters than bytes
    if (isAscii(utf8.first(count))) return add(utf8.first(count));
    return add(QStringView(QString::fromUtf8(utf8)).left(count));
}

QString StringBlocks::add(QByteArrayView utf8) {
    if (utf8.isEmpty()) return QString::fromUtf8(utf8);  // null or empty as given, no room taken
    // Any text but ASCII is converted and written over (in as many characters as bytes at most).
    char16_t* start = room(utf8.size());
    if (widenedAscii(utf8, start)) return piece(start, utf8.size());
    return copy(QString::fromUtf8(utf8));
}

QString StringBlocks::copy(QStringView text) {
    char16_t* start = room(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), start);
    return piece(start, text.size());
}

std::optional<QString> StringBlocks::addLatin1(QByteArrayView latin1, qsizetype blanks) {
    const qsizetype size = blanks + latin1.size();
    char16_t* start = room(size);
    std::fill_n(start, blanks, u' ');
    bool control = false;  // 0x80-0x9F
    std::transform(latin1.begin(), latin1.end(), start + blanks, [&control](char c) {
        const auto byte = uchar(c);
        control |= (byte & 0xE0) == 0x80;
        return char16_t(byte);
    });
    if (control) return std::nullopt;
    return piece(start, size);
}

char16_t* StringBlocks::room(qsizetype size) {
    constexpr qsizetype kFirst = 1024, kLargest = 32 * 1024;
    const qsizetype allocated = block_.size();
    if (allocated - used_ < size + 1) {
        const qsizetype next = std::clamp(2 * allocated, kFirst, kLargest);
        block_ = QString(std::max(next, size + 1), Qt::Uninitialized);
        used_ = 0;
    }
    return block_.data_ptr().data() + used_;  // not block_.data(), which would copy it
}

QString StringBlocks::piece(char16_t* start, qsizetype size) {
    start[size] = 0;  // terminated, as every string's characters are
    used_ += size + 1;
    QString::DataPointer shared = block_.data_ptr();  // one more on the block's count
    shared.ptr = start;
    shared.size = size;
    return QString(std::move(shared));
}
