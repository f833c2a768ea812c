#include "reports/activity/daily_listing.h"

#include <QFile>
#include <algorithm>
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

}  // namespace

std::optional<QDate> listingDate(const QString& text) {
    return text::typedDate(text);
}

Listing readListing(const QString& folder, const QDate& day) {
    Listing listing;
    QFile file(files::inFolder(folder, monthly::fileName(day)));
    if (!file.exists()) return listing;
    if (!file.open(QIODevice::ReadOnly)) {
        listing.error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return listing;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        listing.error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return listing;
    }
    // Only the fields of the day's lines are decoded, straight from the file's bytes (a month
    // holds tens of thousands of lines), into strings that share blocks of memory: a day's
    // thousands of rows then cost no allocation a field, to make or to free.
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
    listing.rows.reserve(lines.size());
    for (const QByteArrayView line : lines)
        listing.rows.push_back({field(line, 3, 8, 3), field(line, 12, 13),
                                field(line, 26, 20), field(line, 47, 8), field(line, 60, 5)});
    return listing;
}

QString noPostingsOn(const QDate& day) {
    return QStringLiteral("No posting was made on %1: the day's list is empty.")
        .arg(day.toString(QStringLiteral("MM/dd/yyyy")));
}

}  // namespace daily
