#include "common/file_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include "common/shared_files.h"
#include "common/system_file.h"

namespace files {
namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// The file a path names: a symbolic link is followed to what it points at, so that the link
// stays a link.
QString resolvedTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 32 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

Written failure(const QString& error, bool inTheWay = false) {
    return {false, inTheWay, error};
}

// A work file of its own beside `target`, made so that nothing else has it open.
SystemFile makeWorkFile(const QString& target, QString& workPath) {
    const sharedfiles::GroupWritable shared;
    for (int attempt = 0; attempt < 100; ++attempt) {
        workPath = QStringLiteral("%1.new-%2")
                       .arg(target)
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        SystemFile work(
            ::open(encoded(workPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (work.isOpen() || errno != EEXIST) return work;
    }
    return SystemFile();
}

// A named work file: one left by an interrupted write is removed first.
SystemFile makeNamedWorkFile(const QString& workPath) {
    ::unlink(encoded(workPath).constData());
    const sharedfiles::GroupWritable shared;
    return SystemFile(
        ::open(encoded(workPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
}

// The rename into place is on the disk too; a folder that cannot say so changes nothing written.
void syncFolderOf(const QString& path) {
    const SystemFile folder(::open(encoded(QFileInfo(path).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen()) ::fsync(folder.handle());
}

}  // namespace

int writeAll(int fd, const QByteArray& bytes, qsizetype* wrote) {
    qsizetype discard = 0;
    qsizetype& written = wrote ? *wrote : discard;
    written = 0;
    while (written < bytes.size()) {
        const ssize_t part =
            ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return errno;
        if (part == 0) return ENOSPC;
        written += part;
    }
    return 0;
}

WholeFile::WholeFile(QString path) : target_(resolvedTarget(path)) {}

WholeFile::~WholeFile() {
    dropWork();
}

void WholeFile::dropWork() {
    if (workMade_) ::unlink(encoded(workPath_).constData());
    workMade_ = false;
    prepared_ = false;
}

Written WholeFile::failedWith(int error) {
    dropWork();
    return failure(qt_error_string(error));
}

Written WholeFile::prepare(const QByteArray& bytes) {
    dropWork();
    struct stat existing {};
    const bool replaces =
        ::stat(encoded(target_).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    const bool named = !workNamed_.isEmpty();
    if (named) workPath_ = workNamed_;
    SystemFile work = named ? makeNamedWorkFile(workPath_) : makeWorkFile(target_, workPath_);
    if (!work.isOpen()) return failedWith(errno);
    workMade_ = true;
    // The file replaced keeps its mode; a failure to set it is no failure of the content.
    if (replaces) ::fchmod(work.handle(), existing.st_mode & 07777);
    if (const int error = writeAll(work.handle(), bytes); error != 0) return failedWith(error);
    struct stat written {};
    if (::fsync(work.handle()) != 0 || ::fstat(work.handle(), &written) != 0)
        return failedWith(errno);
    if (written.st_size != bytes.size()) return failedWith(EIO);
    if (::close(work.release()) != 0) return failedWith(errno);
    prepared_ = true;
    return {true, false, {}};
}

Written WholeFile::commit() {
    if (!prepared_) return failure(QStringLiteral("nothing was written for %1").arg(target_));
    struct stat existing {};
    if (::stat(encoded(target_).constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failure(QStringLiteral("a folder stands where %1 goes").arg(target_), true);
        if (!replaceReadOnly_ && ::access(encoded(target_).constData(), W_OK) != 0)
            return failure(QStringLiteral("%1 may not be written").arg(target_), true);
    }
    if (::rename(encoded(workPath_).constData(), encoded(target_).constData()) != 0)
        return failedWith(errno);
    workMade_ = false;
    prepared_ = false;
    syncFolderOf(target_);
    return {true, false, {}};
}

Written writeWhole(const QString& path, const QByteArray& bytes) {
    WholeFile file(path);
    const Written prepared = file.prepare(bytes);
    return prepared.ok ? file.commit() : prepared;
}

int appendAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    const int error = writeAll(fd, bytes, &written);
    if (error == 0 || written == 0) return error;
    // Only this write's own part, and only while it is still the file's last: a line another
    // station appended after it stays. The write's error is the one told either way.
    struct stat info {};
    const off_t after = ::lseek(fd, 0, SEEK_CUR);
    if (after >= written && ::fstat(fd, &info) == 0 && info.st_size == after) {
        [[maybe_unused]] const int takenBack = ::ftruncate(fd, after - written);
    }
    return error;
}

Written appendWhole(const QString& path, const QByteArray& bytes) {
    const QByteArray name = encoded(path);
    constexpr int kAppending = O_WRONLY | O_APPEND | O_CLOEXEC;
    SystemFile file(::open(name.constData(), kAppending));
    bool made = false;
    if (!file.isOpen() && errno == ENOENT) {
        const sharedfiles::GroupWritable shared;
        file = SystemFile(::open(name.constData(), kAppending | O_CREAT | O_EXCL, 0666));
        made = file.isOpen();
        if (!made && errno == EEXIST) file = SystemFile(::open(name.constData(), kAppending));
    }
    if (!file.isOpen()) return failure(qt_error_string(errno));
    if (const int error = appendAll(file.handle(), bytes); error != 0) {
        if (made) ::unlink(name.constData());  // no empty file where none was
        return failure(qt_error_string(error));
    }
    if (::close(file.release()) != 0) return failure(qt_error_string(errno));
    return {true, false, {}};
}

}  // namespace files
