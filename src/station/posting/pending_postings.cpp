#include "station/posting/pending_postings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTime>
#include <QUrl>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/shared_files.h"
#include "station/posting/posting_line.h"

namespace pending {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
const QByteArray kClosed = QByteArrayLiteral("closed");

// Whether a kept posting line is one the station builds: a line cut short, or with a damaged
// character in its fixed columns or its clock, would put a wrong job, time or operation code
// into the rows.
bool isWholeLine(const QString& line, const QDateTime& at) {
    if (line.size() != PostingLine::kLength) return false;
    for (const int blank : {8, 22, 43, 52, 53, 54, 55, 56})
        if (line.at(blank) != u' ') return false;
    const QString time = line.mid(44, 8);
    return QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid() &&
           time == at.toString(QStringLiteral("HH:mm:ss")) &&
           !PostingLine::jobOf(line).trimmed().isEmpty() &&
           !PostingLine::operationCodeOf(line).trimmed().isEmpty();
}

std::optional<Entry> entryOf(const QByteArray& raw) {
    const QList<QByteArray> fields = raw.split('\t');
    if (fields.size() != 3 && !(fields.size() == 4 && fields[3] == kClosed)) return std::nullopt;
    const QString time = QString::fromLatin1(fields[0]);
    const QDateTime at = QDateTime::fromString(time, kTimeFormat);
    if (!at.isValid() || at.toString(kTimeFormat) != time) return std::nullopt;
    Entry entry{QUrl::fromPercentEncoding(fields[2]), at, QUrl::fromPercentEncoding(fields[1]),
                fields.size() == 4};
    if (entry.employeeCode.isEmpty() || !isWholeLine(entry.line, at)) return std::nullopt;
    return entry;
}

// The file as this program writes it is plain ASCII; an editor may have re-saved it with a
// byte-order mark. Anything else holding NUL bytes is no text this program wrote.
std::optional<QByteArray> asText(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    if (encoding && *encoding != QStringConverter::Latin1) {
        QStringDecoder decode(*encoding, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decode(bytes);
        if (decode.hasError()) return std::nullopt;
        QString withoutMark = text;
        if (withoutMark.startsWith(QChar::ByteOrderMark)) withoutMark.remove(0, 1);
        return withoutMark.toUtf8();
    }
    if (bytes.contains('\0')) return std::nullopt;
    return bytes;
}

}  // namespace

QByteArray lineOf(const Entry& entry) {
    QByteArray line = entry.at.toString(kTimeFormat).toLatin1() + '\t' +
                      QUrl::toPercentEncoding(entry.employeeCode) + '\t' +
                      QUrl::toPercentEncoding(entry.line);
    if (entry.recordClosed) line += '\t' + kClosed;
    return line + "\r\n";
}

QByteArray content(const QList<Entry>& list) {
    QByteArray bytes;
    for (const Entry& entry : list) bytes += lineOf(entry);
    return bytes;
}

std::optional<Parsed> parse(const QByteArray& bytes) {
    const auto text = asText(bytes);
    if (!text) return std::nullopt;
    Parsed parsed;
    for (const QByteArray& raw : text->split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) continue;
        if (const auto entry = entryOf(line))
            parsed.entries.append(*entry);
        else
            parsed.damaged.append(line);
    }
    return parsed;
}

QList<Entry> entries(const QByteArray& bytes) {
    return parse(bytes).value_or(Parsed{}).entries;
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

std::optional<QList<pending::Entry>> PendingPostingsFile::load() {
    QFile file(path_);
    if (!file.exists()) return QList<pending::Entry>{};
    std::optional<pending::Parsed> parsed;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError) parsed = pending::parse(bytes);
    }
    if (!parsed) {
        if (!moveAside()) return std::nullopt;
        return QList<pending::Entry>{};
    }
    if (parsed->damaged.isEmpty()) return parsed->entries;
    for (const QByteArray& line : parsed->damaged)
        if (!appendRefused(line + "\r\n",
                           QStringLiteral("a kept line that does not read as a whole posting")))
            return std::nullopt;
    if (!write(parsed->entries)) return std::nullopt;
    return parsed->entries;
}

// The unreadable file keeps its bytes under a name of its own, beside the station's files.
bool PendingPostingsFile::moveAside() {
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = QStringLiteral("Pending-unread-%1.Dat").arg(stamp);
    for (int n = 2; QFileInfo::exists(QDir(folder_).filePath(name)); ++n)
        name = QStringLiteral("Pending-unread-%1-%2.Dat").arg(stamp).arg(n);
    if (!QFile::rename(path_, QDir(folder_).filePath(name))) {
        error_ = QStringLiteral("%1 could not be read nor moved aside").arg(path_);
        return false;
    }
    return appendRefused(name.toLatin1() + "\r\n",
                         QStringLiteral("%1 could not be read; it was moved aside as")
                             .arg(QLatin1String(pending::kFileName)));
}

bool PendingPostingsFile::write(const QList<pending::Entry>& list) {
    if (list.isEmpty()) {
        if (!QFile::exists(path_) || QFile::remove(path_)) return true;
        // A file that cannot be removed is emptied: an empty file holds no posting.
    }
    QSaveFile file(path_);
    if (!sharedfiles::open(file, QIODevice::WriteOnly) || file.write(pending::content(list)) < 0 ||
        !file.commit()) {
        error_ = file.errorString();
        return false;
    }
    return true;
}

bool PendingPostingsFile::note(const pending::Entry& entry) {
    const QByteArray line = pending::lineOf(entry);
    noted_.setFileName(path_);
    return sharedfiles::open(noted_, QIODevice::ReadWrite) && noted_.write(line) == line.size() &&
           noted_.resize(line.size()) && noted_.flush();
}

bool PendingPostingsFile::dropNote() {
    if (noted_.isOpen() && noted_.resize(0)) return true;
    return write({});
}

// Also only ever written under its name, and looked at after every posting.
QString PendingPostingsFile::refusedPath() const {
    return QDir(folder_).filePath(QString::fromLatin1(pending::kRefusedFileName));
}

qsizetype PendingPostingsFile::refusedCount() const {
    QFile file(refusedPath());
    if (file.size() == 0 || !file.open(QIODevice::ReadOnly)) return 0;
    qsizetype count = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) ++count;
    return count;
}

bool PendingPostingsFile::setAside(const pending::Entry& entry, const QString& why) {
    return appendRefused(pending::lineOf(entry), why);
}

bool PendingPostingsFile::appendRefused(const QByteArray& line, const QString& why) {
    eventlog::record(
        QStringLiteral("Not saved, set aside in %1 (%2): %3")
            .arg(QLatin1String(pending::kRefusedFileName), why, QString::fromUtf8(line).trimmed()));
    const QByteArray note =
        "# " + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + ' ' +
        why.toUtf8() + "\r\n";
    QFile file(refusedPath());
    if (!sharedfiles::open(file, QIODevice::Append) || file.write(note + line) < 0) {
        error_ = file.errorString();
        return false;
    }
    return true;
}
