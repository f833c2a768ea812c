#pragma once
// Every file the program writes whole, and every line it appends, goes through here: a write is
// believed only once checked. Qt 6.4's QSaveFile::commit() returned true after a write that failed
// with a full disk (ENOSPC) or a file size limit (EFBIG) and left the file empty; a buffered
// QFile::write() says nothing of the write it puts off.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace files {

struct Written {
    bool ok = false;
    // The file there may not be replaced: a folder, or a file this user may not write. Nothing
    // was written over it.
    bool inTheWay = false;
    QString error;  // the system's words, when not ok
};

// A file written whole or not at all: the new content goes into a work file beside it, every
// write checked, synced to the disk and its size checked, and only then takes the file's place in
// one rename. Whatever fails, the file stays as it was and the work file goes. A file made anew is
// writable by its group (common/shared_files.h); one replaced keeps its mode. A symbolic link's
// target is replaced, the link stays.
class WholeFile {
public:
    explicit WholeFile(QString path);
    ~WholeFile();  // removes a work file not put in place
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The work file under this name rather than one of its own (a name others know).
    void workFileNamed(const QString& workPath) { workNamed_ = workPath; }
    // A file this user may not write is replaced too (the folder is the program's own).
    void replaceReadOnly() { replaceReadOnly_ = true; }

    // Writes `bytes` into the work file and syncs it; the file is not touched yet.
    Written prepare(const QByteArray& bytes);
    // Puts the prepared work file in the file's place. Refused while the file is in the way: the
    // work file stays prepared, so that the caller may move the file aside and commit again.
    Written commit();

private:
    Written failedWith(int error);  // the work file removed
    void dropWork();
    QString target_;  // the file replaced: the path, or a link's target
    QString workNamed_;
    QString workPath_;
    bool workMade_ = false;  // a work file of this object's is on the disk
    bool prepared_ = false;  // and holds the whole content
    bool replaceReadOnly_ = false;
};

// prepare() and commit() at once.
Written writeWhole(const QString& path, const QByteArray& bytes);

// Writes all of `bytes` where the file open as `fd` stands, going on after a write cut short by a
// signal. 0, or the error (errno) the write failed with; `wrote`, when given, gets how many of the
// bytes went in, whatever the outcome.
int writeAll(int fd, const QByteArray& bytes, qsizetype* wrote = nullptr);

// Writes all of `bytes` where the file open as `fd` stands (its end, for a file open to append).
// A part of them written (a disk run full) would join the next line: it is taken back while it is
// still the file's last, never a line another station appended after it. 0, or the error (errno)
// the write failed with.
int appendAll(int fd, const QByteArray& bytes);

// Appends `bytes` whole or not at all to `path`, made writable by its group when missing.
Written appendWhole(const QString& path, const QByteArray& bytes);

}  // namespace files
