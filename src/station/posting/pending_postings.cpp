#include "station/posting/pending_postings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "common/event_log.h"


namespace pending {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

QByteArray lineOf(const Entry& entry) {
    return entry.at.toString(kTimeFormat).toLatin1() + '\t' +
           QUrl::toPercentEncoding(entry.employeeCode) + '\t' +
           QUrl::toPercentEncoding(entry.line) + "\r\n";
}

}  // namespace

QByteArray content(const QList<Entry>& list) {
    QByteArray bytes;
    for (const Entry& entry : list) bytes += lineOf(entry);
    return bytes;
}

QList<Entry> entries(const QByteArray& bytes) {
    QList<Entry> list;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QList<QByteArray> fields = raw.trimmed().split('\t');
        if (fields.size() != 3) continue;
        const QDateTime at = QDateTime::fromString(QString::fromLatin1(fields[0]), kTimeFormat);
        if (!at.isValid()) continue;
        list.append(
            {QUrl::fromPercentEncoding(fields[2]), at, QUrl::fromPercentEncoding(fields[1])});
    }
    return list;
}

}  // namespace pending

// The station's own file, only ever written under this name: looked for at every posting and
// every clock tick without walking the folder for other spellings.
PendingPostingsFile::PendingPostingsFile(const QString& folder)
    : folder_(folder), path_(QDir(folder).filePath(QString::fromLatin1(pending::kFileName))) {}

bool PendingPostingsFile::hasAny() const {
    const QFileInfo info(path_);
    return info.isFile() && info.size() > 0;
}

std::optional<QList<pending::Entry>> PendingPostingsFile::read() {
    QFile file(path_);
    if (!file.exists()) return QList<pending::Entry>{};
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        return std::nullopt;
    }
    return pending::entries(file.readAll());
}

bool PendingPostingsFile::write(const QList<pending::Entry>& list) {
    if (list.isEmpty()) {
        if (!QFile::exists(path_) || QFile::remove(path_)) return true;
        // A file that cannot be removed is emptied: an empty file holds no posting.
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(pending::content(list)) < 0 ||
        !file.commit()) {
        error_ = file.errorString();
        return false;
    }
    return true;
}

// Also only ever written under its name, and looked at after every posting.
QString PendingPostingsFile::refusedPath() const {
    return QDir(folder_).filePath(QString::fromLatin1(pending::kRefusedFileName));
}

qsizetype PendingPostingsFile::refusedCount() const {
    QFile file(refusedPath());
    if (file.size() == 0 || !file.open(QIODevice::ReadOnly)) return 0;
    return pending::entries(file.readAll()).size();
}

bool PendingPostingsFile::setAside(const pending::Entry& entry) {
    eventlog::record(QStringLiteral("A kept posting could not be saved; set aside in %1: %2")
                         .arg(QLatin1String(pending::kRefusedFileName),
                              QString::fromLatin1(pending::content({entry}))));
    QFile file(refusedPath());
    if (!file.open(QIODevice::Append) || file.write(pending::content({entry})) < 0) {
        error_ = file.errorString();
        return false;
    }
    return true;
}
