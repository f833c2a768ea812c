#include "station/posting/open_postings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTime>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "common/file_names.h"
#include "common/file_writes.h"
#include "common/shared_files.h"
#include "common/text_rules.h"
#include "station/posting/posting_line.h"

namespace openpostings {

int recordCount(qint64 bytes) {
    return static_cast<int>(text::roundHalfEven(double(bytes) / kRecordLength));
}

QStringList records(const QByteArray& content) {
    QStringList list;
    const int count = recordCount(content.size());
    for (int i = 0; i < count; ++i) {
        const QByteArray raw = content.mid(qsizetype(i) * kRecordLength, kRecordLength);
        list << text::fixedWidth(text::fromWindows1252(raw), kRecordLength);
    }
    return list;
}

QByteArray content(const QStringList& list) {
    QByteArray bytes;
    for (const QString& record : list)
        bytes += text::toWindows1252(text::fixedWidth(record, kRecordLength));
    return bytes;
}

bool isListedAtStartUp(const QString& record) {
    const QString head = record.left(5);
    return std::any_of(head.begin(), head.end(), [](QChar c) { return c != u' '; });
}

bool isPostingRecord(const QString& record) {
    if (record.trimmed().isEmpty()) return true;  // blanked in place by a deletion
    // The blanks after the job, the name, the location and the time.
    constexpr std::pair<int, int> kGaps[] = {{8, 1}, {22, 1}, {43, 1}, {52, 5}};
    for (const auto& [at, width] : kGaps)
        if (record.mid(at, width) != QString(width, u' ')) return false;
    return QTime::fromString(record.mid(44, 8), QStringLiteral("HH:mm:ss")).isValid();
}

namespace {

// The record standing at `at`, if one does. The blanks between the fields are looked at first,
// so that a long damaged stretch is passed over without decoding each place in it.
std::optional<QString> recordAt(const QByteArray& content, qsizetype at) {
    if (at + kRecordLength > content.size()) return std::nullopt;
    for (const int gap : {8, 22, 43, 52})
        if (content.at(at + gap) != ' ') return std::nullopt;
    const QString record = text::fromWindows1252(content.mid(at, kRecordLength));
    if (std::any_of(record.begin(), record.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }) ||
        !isPostingRecord(record))
        return std::nullopt;
    return record;
}

}  // namespace

// A stretch that is no record ends where the next whole record starts, wherever that is: a
// record cut short does not shift the ones after it out of reach.
SortedContent sortContent(const QByteArray& content) {
    SortedContent sorted;
    qsizetype at = 0;
    qsizetype damagedFrom = -1;
    while (at < content.size()) {
        const auto record = recordAt(content, at);
        if (!record) {
            if (damagedFrom < 0) damagedFrom = at;
            ++at;
            continue;
        }
        if (damagedFrom >= 0) sorted.damaged << content.mid(damagedFrom, at - damagedFrom);
        damagedFrom = -1;
        sorted.records << *record;
        at += kRecordLength;
    }
    if (damagedFrom >= 0) sorted.damaged << content.mid(damagedFrom);
    return sorted;
}

bool isValidRecord(const QString& record) {
    return text::numericValue(record) > 0;
}

bool passesEmployeeTest(const QString& record, const QString& display) {
    if (display.trimmed().isEmpty()) return false;
    // The record went through the file's code page; the display has to as well to compare.
    return PostingLine::nameFieldOf(record) == PostingLine::storedNameField(display);
}

}  // namespace openpostings

using namespace openpostings;

OpenPostingsFile::OpenPostingsFile(const QString& folder) : folder_(folder) {}

const QString& OpenPostingsFile::path() const {
    if (path_.isEmpty()) path_ = files::inFolder(folder_, QString::fromLatin1(kFileName));
    return path_;
}

bool OpenPostingsFile::fail(int number, const QString& text) {
    errorNumber_ = number;
    error_ = text;
    return false;
}

// Opened once for the object's life: a posting reads the file before its database rows and
// writes its record after them through the same handle, by the system's own calls. The folder is
// looked at only when the file cannot be opened under its name.
bool OpenPostingsFile::open() {
    if (file_.isOpen()) return true;
    if (files::isUsableFolder(folder_)) {
        const QString exact = QDir(folder_).filePath(QString::fromLatin1(kFileName));
        if (openAt(exact)) return true;
        // Missing (created), or named otherwise: found as the folder has it.
        QFile file;
        if (files::openInFolder(file, folder_, QString::fromLatin1(kFileName),
                                QIODevice::ReadWrite)) {
            // The handle outlives the QFile.
            file_ = SystemFile(::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0));
            path_ = file.fileName();
            return file_.isOpen() || fail(QFileDevice::OpenError, qt_error_string(errno));
        }
        if (QDir(folder_).exists()) return fail(file.error(), file.errorString());
    }
    return fail(QFileDevice::OpenError,
                QStringLiteral("the station folder \"%1\" does not exist").arg(folder_));
}

bool OpenPostingsFile::openAt(const QString& path) {
    file_ = SystemFile(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC));
    if (!file_.isOpen()) return false;
    path_ = path;
    return true;
}

// Read and written by position through the handle, in one call each: the file is a few records,
// and a posting reads it once and writes one record.
std::optional<QByteArray> OpenPostingsFile::readBytes() {
    if (!open()) return std::nullopt;
    struct stat info {};
    if (::fstat(file_.handle(), &info) != 0) return failedWith(QFileDevice::ReadError, errno);
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t part =
            ::pread(file_.handle(), bytes.data() + done, size_t(bytes.size() - done), done);
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return failedWith(QFileDevice::ReadError, errno);
        if (part == 0) break;  // cut shorter since its size was read
        done += part;
    }
    bytes.truncate(done);
    return bytes;
}

std::nullopt_t OpenPostingsFile::failedWith(int number, int error) {
    fail(number, qt_error_string(error));
    return std::nullopt;
}

std::optional<QStringList> OpenPostingsFile::read() {
    const auto bytes = readBytes();
    if (!bytes) return std::nullopt;
    return records(*bytes);
}

std::optional<QStringList> OpenPostingsFile::LoadLogFile(const QString& line) {
    const auto bytes = readBytes();
    if (!bytes) return std::nullopt;
    return LoadLogFile(line, records(*bytes));
}

std::optional<QStringList> OpenPostingsFile::LoadLogFile(const QString& line, QStringList list) {
    if (!open()) return std::nullopt;
    // Compared as the file holds it: a letter outside the code page is stored as "?".
    const QByteArray record = openpostings::content({line});
    const QString stored = records(record).constFirst();
    const QString name = PostingLine::nameFieldOf(stored);
    qsizetype index = 0;
    while (index < list.size() && PostingLine::nameFieldOf(list.at(index)) != name) ++index;
    const ssize_t written = ::pwrite(file_.handle(), record.constData(), size_t(record.size()),
                                     off_t(index * kRecordLength));
    if (written != record.size()) {
        // A part of the record written means the disk ran full before its end.
        const int error = written < 0 ? errno : ENOSPC;
        return failedWith(error == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError,
                          error);
    }
    if (index < list.size())
        list[index] = stored;
    else
        list.append(stored);
    return list;
}

Found<Present> OpenPostingsFile::FindEmplPosting(const QString& display) {
    const auto list = read();
    if (!list) return Found<Present>::failure();
    return foundIf(std::any_of(list->begin(), list->end(), [&](const QString& record) {
        return passesEmployeeTest(record, display);
    }));
}

std::optional<QStringList> OpenPostingsFile::RebuildLogFile(const KeepRule& keep) {
    const auto list = read();
    if (!list) return std::nullopt;
    QStringList kept;
    std::copy_if(list->begin(), list->end(), std::back_inserter(kept), keep);
    if (!replaceWith(content(kept))) return std::nullopt;
    return kept;
}

bool OpenPostingsFile::keepOnly(const QStringList& records) {
    return replaceWith(content(records));
}

bool OpenPostingsFile::restore(const QByteArray& bytes) {
    if (replaceWith(bytes)) return true;
    // No work file could be made (a full disk, the name taken): a posting changed one record in
    // place or added one, so the earlier content fits back where it stood.
    QFile file(path());
    return sharedfiles::open(file, QIODevice::ReadWrite) && file.write(bytes) == bytes.size() &&
           file.resize(bytes.size()) && file.flush();
}

bool OpenPostingsFile::replaceWith(const QByteArray& bytes) {
    file_.close();  // the handle would go on writing the file replaced
    const QString workPath = QDir(folder_).filePath(QString::fromLatin1(kWorkFileName));
    // A copy left by an interrupted rebuild is replaced; the file is only ever replaced whole.
    files::WholeFile file(path());
    file.workFileNamed(workPath);
    file.replaceReadOnly();
    if (const files::Written written = file.prepare(bytes); !written.ok)
        return fail(QFileDevice::WriteError, written.error);
    if (const files::Written written = file.commit(); !written.ok)
        return fail(QFileDevice::RenameError, written.error);
    return true;
}
