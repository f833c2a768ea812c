#include "station/posting/monthly_activity_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/file_names.h"
#include "common/file_writes.h"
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

AppendResult failedWith(int error) {
    return {false, qt_error_string(error)};
}

// Appends to the file open as `fd` (O_APPEND), which held `end` bytes when last looked at.
AppendResult appendTo(int fd, off_t end, const QDate& date, const QString& postingLine) {
    QByteArray bytes = lineBytes(date, postingLine);
    // A file whose last line was cut (a crash mid-write, a copy cut short) would swallow this
    // line: it starts a line of its own.
    char last = '\n';
    if (end > 0 && (::pread(fd, &last, 1, end - 1) != 1 || last != '\n')) bytes.prepend("\r\n");
    // A part of the line (a disk run full) would join the next line: it is taken back.
    if (const int error = files::appendAll(fd, bytes); error != 0) return failedWith(error);
    return {true, {}};
}

}  // namespace

AppendResult PostFile(const QString& folder, const QDateTime& at, const QString& postingLine) {
    if (!files::isUsableFolder(folder)) return noFolder(folder);
    QFile file;
    // The folder is looked at only when the file cannot be opened.
    if (!files::openInFolder(file, folder, fileName(at.date()), kAppending))
        return QDir(folder).exists() ? AppendResult{false, file.errorString()} : noFolder(folder);
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0) return failedWith(errno);
    return appendTo(file.handle(), info.st_size, at.date(), postingLine);
}

// Opened by the system's own calls: a posting's line costs an open, an fstat, a read of one byte
// and the write, where a QFile looked the file over four times more.
AppendResult MonthFile::open(const QString& folder, const QDateTime& at) {
    folder_ = folder;
    at_ = at;
    if (files::isUsableFolder(folder)) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName(at.date())));
        file_ = SystemFile(::open(path.constData(), O_RDWR | O_APPEND | O_CLOEXEC));
        if (file_.isOpen()) return {true, {}};
    }
    return canAppend(folder, at);  // missing, or named otherwise: made or found at the append
}

// A file removed from its folder since it was opened (old months deleted) gets no line: the line
// goes to the file under the name.
AppendResult MonthFile::append(const QString& postingLine) {
    struct stat info {};
    if (file_.isOpen() && ::fstat(file_.handle(), &info) == 0 && info.st_nlink > 0)
        return appendTo(file_.handle(), info.st_size, at_.date(), postingLine);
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
