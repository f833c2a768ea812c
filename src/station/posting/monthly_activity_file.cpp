#include "station/posting/monthly_activity_file.h"

#include <sys/stat.h>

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

namespace {

// Unbuffered append: the line goes to the file in one write at its current end.
constexpr QIODevice::OpenMode kAppending =
    QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered;

AppendResult appendTo(QFile& file, const QDate& date, const QString& postingLine) {
    const qint64 end = file.size();
    QByteArray bytes = lineBytes(date, postingLine);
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

// Whether the file open as `file` has been removed from its folder since (old months deleted).
bool isRemoved(const QFile& file) {
    struct stat info {};
    return ::fstat(file.handle(), &info) != 0 || info.st_nlink == 0;
}

}  // namespace

AppendResult PostFile(const QString& folder, const QDateTime& at, const QString& postingLine) {
    if (!files::isUsableFolder(folder)) return noFolder(folder);
    QFile file;
    // The folder is looked at only when the file cannot be opened.
    if (!files::openInFolder(file, folder, fileName(at.date()), kAppending))
        return QDir(folder).exists() ? AppendResult{false, file.errorString()} : noFolder(folder);
    return appendTo(file, at.date(), postingLine);
}

AppendResult MonthFile::open(const QString& folder, const QDateTime& at) {
    folder_ = folder;
    at_ = at;
    if (files::isUsableFolder(folder)) {
        file_.setFileName(QDir(folder).filePath(fileName(at.date())));
        if (file_.open(kAppending | QIODevice::ExistingOnly)) return {true, {}};
    }
    return canAppend(folder, at);  // missing, or named otherwise: made or found at the append
}

AppendResult MonthFile::append(const QString& postingLine) {
    if (file_.isOpen() && !isRemoved(file_)) return appendTo(file_, at_.date(), postingLine);
    file_.close();
    return PostFile(folder_, at_, postingLine);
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
