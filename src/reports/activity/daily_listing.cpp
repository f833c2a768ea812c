#include "reports/activity/daily_listing.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "common/file_names.h"
#include "common/packed_texts.h"
#include "common/text_rules.h"
#include "station/posting/monthly_activity_file.h"

namespace daily {

namespace {

// A field of a line as the station writes it (Windows-1252) after `blanks` blanks, in `blocks`:
// as Latin-1 where Windows-1252 agrees with it, the few characters where it does not from its
// table.
QString decoded(QByteArrayView bytes, qsizetype blanks, StringBlocks& blocks) {
    if (std::optional<QString> plain = blocks.addLatin1(bytes, blanks)) return *std::move(plain);
    return blocks.copy(QString(blanks, u' ') + text::fromWindows1252(bytes.toByteArray()));
}

// The month's lines stand in the order they were posted, so a day's lines lie together: its
// range is found by a binary search over the file's bytes, a few small reads, and only that range
// is read (a busy month holds tens of megabytes; a day is a thirtieth of it). Stations' clocks
// differ, so a day's last lines may stand among the next day's first and its first among the
// day before's last: the range read takes in the days on either side.
class MonthLines {
public:
    explicit MonthLines(QFile& file) : file_(file), size_(file.size()) {}

    // Where the lines of days up to `day` end: the start of the first line of a later day, or
    // the file's end. A line naming no day is never a later day's.
    std::optional<qint64> endOfDaysUpTo(int day) {
        qint64 low = 0, high = size_;  // the first position whose next dated line is later
        while (low < high) {
            const qint64 middle = low + (high - low) / 2;
            const std::optional<Dated> line = datedLineFrom(middle);
            if (!line) return std::nullopt;
            if (line->day > day)
                high = middle;
            else
                low = middle + 1;
        }
        const std::optional<Dated> first = datedLineFrom(low);
        if (!first) return std::nullopt;
        return first->start;
    }

    std::optional<QByteArray> read(qint64 from, qint64 to) {
        if (!file_.seek(from)) return std::nullopt;
        QByteArray bytes = file_.read(to - from);
        if (bytes.size() != to - from) return std::nullopt;
        return bytes;
    }

private:
    struct Dated {
        qint64 start;  // of the line; the file's size past the last one
        int day;
    };

    // The first line starting at or after `from` that names its day.
    std::optional<Dated> datedLineFrom(qint64 from) {
        std::optional<qint64> start = lineStartFrom(from);
        while (start && *start < size_) {
            const std::optional<QByteArray> head = read(*start, std::min(*start + 2, size_));
            if (!head) return std::nullopt;
            if (head->size() == 2 && std::isdigit(uchar(head->at(0))) &&
                std::isdigit(uchar(head->at(1))))
                return Dated{*start, head->toInt()};
            start = lineStartFrom(*start + 1);
        }
        if (!start) return std::nullopt;
        return Dated{size_, INT_MAX};
    }

    // The start of the first line that begins at or after `from`.
    std::optional<qint64> lineStartFrom(qint64 from) {
        if (from <= 0) return 0;
        for (qint64 at = from - 1; at < size_;) {
            const std::optional<QByteArray> chunk = read(at, std::min(at + kChunk, size_));
            if (!chunk) return std::nullopt;
            const qsizetype newline = chunk->indexOf('\n');
            if (newline >= 0) return at + newline + 1;
            at += chunk->size();
        }
        return size_;
    }

    static constexpr qint64 kChunk = 512;
    QFile& file_;
    const qint64 size_;
};

// The bytes of `day`'s lines among those of the days beside it, and of any damaged line there.
std::optional<QByteArray> linesAroundDay(QFile& file, const QDate& day) {
    MonthLines month(file);
    const std::optional<qint64> from = month.endOfDaysUpTo(day.day() - 2);
    const std::optional<qint64> to = month.endOfDaysUpTo(day.day() + 1);
    if (!from || !to) return std::nullopt;
    return month.read(*from, std::max(*from, *to));
}

// Only the fields of the day's lines are decoded, straight from the file's bytes, into strings
// that share blocks of memory: a day's thousands of rows then cost no allocation a field, to make
// or to free.
std::vector<Row> rowsOf(const QByteArray& content, const QDate& day) {
    const QByteArray dayText = day.toString(QStringLiteral("dd")).toLatin1();
    StringBlocks blocks;
    const auto field = [&](QByteArrayView line, qsizetype from, qsizetype length,
                           qsizetype blanks = 0) {
        const QByteArrayView bytes =
            from < line.size() ? line.sliced(from, std::min(length, line.size() - from))
                               : QByteArrayView("");
        return decoded(bytes, blanks, blocks);
    };
    // The day's lines found first, so that its rows are made in place.
    std::vector<QByteArrayView> lines;
    for (qsizetype start = 0; start < content.size();) {
        const char* begin = content.constData() + start;
        const auto* newline =
            static_cast<const char*>(std::memchr(begin, '\n', size_t(content.size() - start)));
        const qsizetype end = newline ? newline - content.constData() : content.size();
        QByteArrayView line(begin, end - start);
        start = end + 1;
        if (line.size() < 2 || line[0] != dayText[0] || line[1] != dayText[1]) continue;
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(line);
    }
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const QByteArrayView line : lines)
        rows.push_back({field(line, 3, 8, 3), field(line, 12, 13), field(line, 26, 20),
                        field(line, 47, 8), field(line, 60, 5)});
    return rows;
}

}  // namespace

std::optional<QDate> listingDate(const QString& text) {
    return text::typedDate(text);
}

Listing readListing(const QString& folder, const QDate& day) {
    Listing listing;
    QFile file(files::inFolder(folder, monthly::fileName(day)));
    if (!file.exists()) return listing;
    const std::optional<QByteArray> content =
        file.open(QIODevice::ReadOnly) ? linesAroundDay(file, day) : std::nullopt;
    if (!content || file.error() != QFileDevice::NoError) {
        listing.error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return listing;
    }
    listing.rows = rowsOf(*content, day);
    return listing;
}

QString noPostingsOn(const QDate& day) {
    return QStringLiteral("No posting was made on %1: the day's list is empty.")
        .arg(day.toString(QStringLiteral("MM/dd/yyyy")));
}

}  // namespace daily
