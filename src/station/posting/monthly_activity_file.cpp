#include "station/posting/monthly_activity_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/file_names.h"
#include "common/text_rules.h"
#include "station/posting/posting_line.h"

namespace monthly {
namespace {

AppendResult noFolder(const QString& folder) {
    return {false, QStringLiteral("the data folder \"%1\" does not exist").arg(folder)};
}

}  // namespace

QString fileName(const QDate& date) {
    return QStringLiteral("WX") + date.toString(QStringLiteral("yyMM")) + QStringLiteral(".dat");
}

QByteArray lineBytes(const QDate& date, const QString& postingLine) {
    return text::toWindows1252(MonthlyActivityLine(date, postingLine)) + "\r\n";
}

AppendResult PostFile(const QString& folder, const QDateTime& at, const QString& postingLine) {
    if (!files::isUsableFolder(folder)) return noFolder(folder);
    QFile file;
    // Unbuffered append: the line goes to the file in one write at its current end. The folder
    // is looked at only when the file cannot be opened.
    if (!files::openInFolder(file, folder, fileName(at.date()),
                             QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return QDir(folder).exists() ? AppendResult{false, file.errorString()} : noFolder(folder);
    const qint64 end = file.size();
    QByteArray bytes = lineBytes(at.date(), postingLine);
    // A file whose last line was cut (a crash mid-write, a copy cut short) would swallow this
    // line: it starts a line of its own.
    if (end > 0 && file.seek(end - 1) && file.read(1) != "\n") bytes.prepend("\r\n");
    if (file.write(bytes) != bytes.size()) {
        // A part of the line (a disk run full) would join the next line; it is taken back.
        const QString error = file.errorString();
        file.resize(end);
        return {false, error};
    }
    return {true, {}};
}

AppendResult canAppend(const QString& folder, const QDateTime& at) {
    if (!files::isUsableFolder(folder) || !QDir(folder).exists()) return noFolder(folder);
    QFile file(files::inFolder(folder, fileName(at.date())));
    if (!file.exists())
        return QFileInfo(folder).isWritable()
                   ? AppendResult{true, {}}
                   : AppendResult{false, QStringLiteral("the data folder \"%1\" cannot be "
                                                        "written")
                                             .arg(folder)};
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) return {false, file.errorString()};
    return {true, {}};
}

Found<Present> hasLine(const QString& folder, const QDateTime& at, const QString& postingLine) {
    QFile file;
    if (!files::isUsableFolder(folder)) return Found<Present>::nothing();
    if (!files::openInFolder(file, folder, fileName(at.date()), QIODevice::ReadOnly))
        return file.exists() ? Found<Present>::failure() : Found<Present>::nothing();
    const QByteArray line = lineBytes(at.date(), postingLine);
    const QByteArray content = file.readAll();
    return foundIf(content.startsWith(line) || content.contains("\n" + line));
}

}  // namespace monthly
