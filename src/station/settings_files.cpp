#include "station/settings_files.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "common/file_writes.h"
#include "common/text_rules.h"

namespace settings {

namespace {

// Marks a file written in UTF-8, for versions that read a file without it in the code page.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

bool isAscii(const QString& line) {
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A file written by hand (the shell's printf, an editor) is in the locale's UTF-8; one of an
// earlier version in the code page is seldom valid UTF-8 once it holds a letter outside ASCII.
std::optional<QString> asUtf8(const QByteArray& content) {
    QStringDecoder decode(QStringDecoder::Utf8);  // skips a byte-order mark
    QString text = decode(content);
    if (decode.hasError()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<QStringList> readItemFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray content = file.readAll();
    if (content.startsWith(kUtf8Mark))
        return text::readItemTextLines(QString::fromUtf8(content.mid(kUtf8Mark.size())));
    if (const auto text = asUtf8(content)) return text::readItemTextLines(*text);
    return text::readItemLines(content);
}

QByteArray fileContent(const QStringList& lines) {
    if (std::all_of(lines.begin(), lines.end(), isAscii)) return text::crlfLines(lines);
    QByteArray content = kUtf8Mark;
    for (const QString& line : lines) content += line.toUtf8() + "\r\n";
    return content;
}

bool writeLines(const QString& path, const QStringList& lines) {
    return files::writeWhole(path, fileContent(lines)).ok;
}

Folders foldersFromPathCheck(const QStringList& items, const QString& defaultFolder) {
    auto item = [&](int i) {
        const QString value = items.value(i);
        return value.isEmpty() ? defaultFolder : value;
    };
    return {item(0), item(1)};
}

IntervalAtStartup intervalAtStartup(const QStringList& items) {
    QString work = items.value(0);
    IntervalAtStartup result{work, false, false};
    if (text::numericValue(work) == 0) {
        // The repaired file is still open for writing, so reading the flag fails and the work
        // text "1" is taken as the flag.
        result = {QStringLiteral("1"), true, true};
        return result;
    }
    if (items.size() > 1) work = items.at(1);
    result.ticked = work == QLatin1String("1");
    return result;
}

QString correctedInterval(const QString& boxText) {
    const double minutes = text::numericValue(boxText);
    return (minutes <= 0 || minutes > 1) ? QStringLiteral("1") : boxText;
}

int intervalMs(const QString& boxText) {
    const double ms = std::round(text::numericValue(boxText) * 60000.0);
    return ms > 60000 ? 60000 : static_cast<int>(ms);
}

QStringList intervalFileLines(const QString& boxText, bool ticked, FlagWriter writer) {
    QString flag = QStringLiteral("1");
    if (!ticked)
        flag = writer == FlagWriter::CheckBox ? QStringLiteral("0") : text::numericPrintForm(0);
    return {boxText, flag};
}

}  // namespace settings
