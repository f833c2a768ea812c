#include "station/posting/pending_postings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <cerrno>

#include "common/clock.h"
#include "common/database.h"
#include "common/event_log.h"
#include "common/file_names.h"
#include "common/file_writes.h"
#include "common/plant_schema.h"
#include "common/shared_files.h"
#include "common/wall_clock.h"
#include "station/posting/posting_line.h"

namespace pending {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
const QByteArray kClosed = QByteArrayLiteral("closed");
const QByteArray kProvisional = QByteArrayLiteral("provisional");
const QByteArray kPlantMark = QByteArrayLiteral("# plant\t");

// A kept posting's clock as its line holds it: the wall-clock reading, and in the hour the clocks
// repeat its offset from UTC as well, which alone tells the two readings of that hour apart.
QString timeOf(const QDateTime& at) {
    const QString reading = at.toString(kTimeFormat);
    if (wallclock::occurrenceOf(at) == wallclock::Occurrence::Only) return reading;
    const int offset = at.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return reading + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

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

// The clock of a kept line, read by position: the whole file is read at every clock tick and at
// every posting kept behind others, and a reading by format cost fifteen times as much. Whatever
// does not write back the same is no clock this program wrote. A reading in the hour the clocks
// repeat carries its offset from UTC, so that it comes back as the same instant.
QDateTime clockOf(const QString& time) {
    constexpr int kLength = 23;       // yyyy-MM-ddTHH:mm:ss.zzz
    constexpr int kOffsetLength = 6;  // +hh:mm
    if (time.size() != kLength && time.size() != kLength + kOffsetLength) return {};
    bool digits = true;
    const auto number = [&](int from, int count) {
        int value = 0;
        for (const QChar c : QStringView(time).mid(from, count)) {
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime clock(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    QDateTime at(day, clock);
    if (time.size() > kLength) {
        const QChar sign = time[kLength];
        if ((sign != u'+' && sign != u'-') || time[kLength + 3] != u':') return {};
        const int offset = (number(kLength + 1, 2) * 60 + number(kLength + 4, 2)) * 60;
        at = QDateTime(day, clock, QTimeZone(sign == u'-' ? -offset : offset)).toLocalTime();
    }
    return digits && at.isValid() && timeOf(at) == time ? at : QDateTime();
}

// The marks after the three fields, each at most once and in this order.
bool readMarks(const QList<QByteArray>& marks, Entry& entry) {
    qsizetype next = 0;
    entry.recordClosed = next < marks.size() && marks[next] == kClosed;
    if (entry.recordClosed) ++next;
    entry.provisional = next < marks.size() && marks[next] == kProvisional;
    if (entry.provisional) ++next;
    return next == marks.size();
}

std::optional<Entry> entryOf(const QByteArray& raw) {
    const QList<QByteArray> fields = raw.split('\t');
    if (fields.size() < 3) return std::nullopt;
    const QDateTime at = clockOf(QString::fromLatin1(fields[0]));
    if (!at.isValid()) return std::nullopt;
    Entry entry{QUrl::fromPercentEncoding(fields[2]), at, QUrl::fromPercentEncoding(fields[1])};
    if (!readMarks(fields.mid(3), entry)) return std::nullopt;
    if (entry.employeeCode.isEmpty() || !isWholeLine(entry.line, at)) return std::nullopt;
    return entry;
}

// The file as this program writes it is plain ASCII; an editor may have re-saved it with a
// byte-order mark. NUL bytes are what a power cut leaves where a write had not reached the disk:
// they damage the lines they fall in, not the file. Other control bytes mean no text this
// program wrote.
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
    for (const char byte : bytes)
        if (byte > 0 && byte < ' ' && byte != '\t' && byte != '\r' && byte != '\n')
            return std::nullopt;
    return bytes;
}

// One line of the file: the postings in it that read back whole (a NUL run may stand where a
// line end was lost), and what is left of it when some part does not.
void parseLine(const QByteArray& raw, Parsed& parsed) {
    QList<QByteArray> rest;
    for (const QByteArray& piece : raw.split('\0')) {
        const QByteArray part = piece.trimmed();
        if (part.isEmpty()) continue;
        if (const auto entry = entryOf(part))
            parsed.entries.append(*entry);
        else
            rest.append(part);
    }
    if (!rest.isEmpty()) parsed.damaged.append(rest.join(' '));
}

// The plant line's fields after its mark: the identity and the path, or (written before plants
// had an identity) the path alone.
Plant plantNamed(const QByteArray& fields) {
    const QList<QByteArray> parts = fields.trimmed().split('\t');
    if (parts.size() < 2) return {QString(), QUrl::fromPercentEncoding(parts.first())};
    return {QString::fromLatin1(parts[0]), QUrl::fromPercentEncoding(parts[1])};
}

// The path with every link on the way resolved, as far as there is a way: a database not there
// (yet) is named by its folder's resolved path.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    if (const QString file = info.canonicalFilePath(); !file.isEmpty()) return file;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

}  // namespace

QString pathOf(const QString& databaseFile) {
    return QDir::cleanPath(QFileInfo(databaseFile).absoluteFilePath());
}

bool samePlace(const QString& path, const QString& other) {
    return resolved(path) == resolved(other);
}

bool isThere(const Plant& plant) {
    if (plant.id.isEmpty()) return false;
    const LockWaitBudget noWait(0);
    Database db = Database::open(plant.path);
    return db.isOpen() && schema::plantIdentity(db) == plant.id;
}

bool replaces(const QString& place, const Plant& plant) {
    if (plant.id.isEmpty() || samePlace(place, plant.path)) return false;
    if (!QFileInfo::exists(plant.path)) return true;
    const LockWaitBudget noWait(0);
    Database db = Database::open(plant.path);
    const QString there = db.isOpen() ? schema::plantIdentity(db) : QString();
    // A database that cannot be read now (held, damaged) may still be the plant.
    if (there.isEmpty() && (!db.isOpen() || db.error().number != 0)) return false;
    return there != plant.id;
}

QString diskIdentity(const QString& databaseFile) {
    struct statx info {};
    const QByteArray path = QFile::encodeName(databaseFile);
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_INO | STATX_BTIME, &info) != 0 ||
        !S_ISREG(info.stx_mode))
        return {};
    // The birth time, where the file system keeps one, tells a file from a later one that was
    // given the number of a file removed.
    QString identity = QStringLiteral("%1:%2:%3")
                           .arg(info.stx_dev_major)
                           .arg(info.stx_dev_minor)
                           .arg(info.stx_ino);
    if (info.stx_mask & STATX_BTIME)
        identity += QStringLiteral(":%1.%2").arg(info.stx_btime.tv_sec).arg(info.stx_btime.tv_nsec);
    return identity;
}

QByteArray plantLine(const Plant& plant) {
    return kPlantMark + plant.id.toLatin1() + '\t' + QUrl::toPercentEncoding(plant.path) + "\r\n";
}

QByteArray lineOf(const Entry& entry) {
    QByteArray line = timeOf(entry.at).toLatin1() + '\t' +
                      QUrl::toPercentEncoding(entry.employeeCode) + '\t' +
                      QUrl::toPercentEncoding(entry.line);
    if (entry.recordClosed) line += '\t' + kClosed;
    if (entry.provisional) line += '\t' + kProvisional;
    return line + "\r\n";
}

QString plainLineOf(const Entry& entry) {
    QString line = entry.line;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control) c = u' ';
    return QStringLiteral("scanned %1 by %2: %3")
        .arg(entry.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), entry.employeeCode, line);
}

QByteArray content(const QList<Entry>& list) {
    QByteArray bytes;
    for (const Entry& entry : list) bytes += lineOf(entry);
    return bytes;
}

QByteArray fileContent(const Plant& plant, const QList<Entry>& list) {
    return list.isEmpty() ? QByteArray() : plantLine(plant) + content(list);
}

std::optional<Parsed> parse(const QByteArray& bytes) {
    const auto text = asText(bytes);
    if (!text) return std::nullopt;
    Parsed parsed;
    // Lines end in CR LF as written here, in LF or CR alone after an editor or a copy.
    QByteArray unified = *text;
    unified.replace('\r', '\n');
    QList<QByteArray> lines = unified.split('\n');
    if (lines.first().startsWith(kPlantMark))
        parsed.plant = plantNamed(lines.takeFirst().mid(kPlantMark.size()));
    for (const QByteArray& raw : lines) parseLine(raw, parsed);
    return parsed;
}

QList<Entry> entries(const QByteArray& bytes) {
    return parse(bytes).value_or(Parsed{}).entries;
}

}  // namespace pending

// The station's own file, only ever written under this name: looked for at every posting and
// every clock tick without walking the folder for other spellings.
PendingPostingsFile::PendingPostingsFile(const QString& folder, const pending::Plant& plant,
                                         const QString& name)
    : folder_(folder), plant_(plant), path_(QDir(folder).filePath(name)) {}

bool PendingPostingsFile::belongsHere(const std::optional<pending::Plant>& named) {
    if (!named || named->id.isEmpty()) return true;
    if (!plant_.id.isEmpty()) return named->id == plant_.id && standsFor(*named);
    if (!pending::samePlace(named->path, plant_.path)) return false;
    plant_.id = named->id;
    return true;
}

// Two databases carry one identity when one is a copy of the other: postings kept at another
// place are this plant's only where this one took that place.
bool PendingPostingsFile::standsFor(const pending::Plant& named) const {
    return pending::samePlace(named.path, plant_.path) || pending::replaces(plant_.path, named);
}

bool PendingPostingsFile::keptAtAnotherPlace(const std::optional<pending::Plant>& named) const {
    return named && !named->id.isEmpty() && !pending::samePlace(named->path, plant_.path);
}

bool PendingPostingsFile::hasAny() const {
    struct stat info {};
    return ::stat(QFile::encodeName(path_).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_size > 0;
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
    const bool holdsAny = !parsed->entries.isEmpty() || !parsed->damaged.isEmpty();
    if (holdsAny && !belongsHere(parsed->plant)) {
        if (!moveAsideOfOtherPlant(*parsed)) return std::nullopt;
        return QList<pending::Entry>{};
    }
    // Kept where this plant was before it moved or was restored elsewhere: the file names it
    // from now on, so that they are recorded here and not looked for there again.
    const bool movedHere = holdsAny && keptAtAnotherPlace(parsed->plant);
    if (parsed->damaged.isEmpty() && !movedHere) return parsed->entries;
    for (const QByteArray& line : parsed->damaged)
        if (!appendRefused(line + "\r\n",
                           QStringLiteral("a kept line that does not read as a whole posting")))
            return std::nullopt;
    const bool written = write(parsed->entries);
    if (!written && !parsed->damaged.isEmpty()) return std::nullopt;
    if (written && movedHere) logTakenHere(*parsed->plant, parsed->entries.size());
    return parsed->entries;
}

void PendingPostingsFile::logTakenHere(const pending::Plant& named, qsizetype count) const {
    eventlog::record(QStringLiteral("%1 postings kept for the plant %2 at %3, where it is no "
                                    "longer, are recorded into %4, which took its place.")
                         .arg(count)
                         .arg(named.id, named.path, plant_.path));
}

// A name beside the station's files that nothing uses yet, e.g. Pending-unread-20261215-054500.Dat.
QString PendingPostingsFile::freeName(const QString& kind) const {
    return files::asideName(folder_, QStringLiteral("Pending"), kind);
}

// The unreadable file keeps its bytes under a name of its own, beside the station's files.
bool PendingPostingsFile::moveAside() {
    const QString name = freeName(QStringLiteral("unread"));
    if (!QFile::rename(path_, QDir(folder_).filePath(name))) {
        error_ = QStringLiteral("%1 could not be read nor moved aside").arg(path_);
        return false;
    }
    return appendRefused(name.toLatin1() + "\r\n",
                         QStringLiteral("%1 could not be read; it was moved aside as")
                             .arg(QLatin1String(pending::kFileName)));
}

// Postings of another plant are never recorded into this one, nor lost: the file keeps them, with
// the plant they name, under a name that says so, until they are recorded at that plant.
bool PendingPostingsFile::moveAsideOfOtherPlant(const pending::Parsed& parsed) {
    const QString name = freeName(QStringLiteral("other-plant"));
    if (!QFile::rename(path_, QDir(folder_).filePath(name))) {
        error_ = QStringLiteral("%1 holds postings of another plant and could not be moved aside")
                     .arg(path_);
        return false;
    }
    const pending::Plant& theirs = *parsed.plant;
    eventlog::record(QStringLiteral("%1 holds %2 kept postings of the plant %3 (%4), not of %5 "
                                    "where this station posts: moved aside as %6, not recorded "
                                    "here. They are recorded at their plant when it can be "
                                    "written, or taken back when this station posts to it again.")
                         .arg(QLatin1String(pending::kFileName))
                         .arg(parsed.entries.size() + parsed.damaged.size())
                         .arg(theirs.path, theirs.id, plant_.path, name));
    return true;
}

std::optional<pending::Plant> PendingPostingsFile::otherPlant() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const auto parsed = pending::parse(file.readAll());
    if (!parsed || (parsed->entries.isEmpty() && parsed->damaged.isEmpty()) ||
        belongsHere(parsed->plant))
        return std::nullopt;
    return parsed->plant;
}

namespace {

// When a file was moved aside, from its name (Pending-<kind>-<yyyyMMdd-HHmmss>[-<n>].Dat).
std::pair<QString, int> asideOrder(const QString& name) {
    static const QRegularExpression stamp(QStringLiteral(R"(-(\d{8}-\d{6})(?:-(\d+))?\.Dat$)"));
    const auto match = stamp.match(name);
    return {match.captured(1), match.captured(2).toInt()};
}

}  // namespace

QList<PendingPostingsFile::Aside> PendingPostingsFile::asideFiles() const {
    QList<Aside> found;
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("Pending-other-plant-*.Dat"),
                                 QStringLiteral("Pending-unknown-plant-*.Dat")},
                                QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(QDir(folder_).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (const auto parsed = pending::parse(file.readAll())) found.append({name, parsed->plant});
    }
    std::stable_sort(found.begin(), found.end(), [](const Aside& a, const Aside& b) {
        return asideOrder(a.name) < asideOrder(b.name);
    });
    return found;
}

bool PendingPostingsFile::namesThisPlant(const std::optional<pending::Plant>& named) const {
    if (plant_.id.isEmpty()) return false;
    if (!named) return true;
    if (named->id.isEmpty()) return pending::samePlace(named->path, plant_.path);
    return named->id == plant_.id && standsFor(*named);
}

bool PendingPostingsFile::takeBack(const Aside& aside) {
    auto kept = load();
    PendingPostingsFile file(folder_, aside.plant.value_or(pending::Plant{}), aside.name);
    const auto theirs = kept ? file.load() : std::nullopt;
    if (!theirs) {
        if (kept) error_ = file.errorString();
        return false;
    }
    kept->append(*theirs);
    std::stable_sort(kept->begin(), kept->end(),
                     [](const pending::Entry& a, const pending::Entry& b) { return a.at < b.at; });
    if (!write(*kept) || !file.write({})) return false;
    eventlog::record(QStringLiteral("%1 held %2 kept postings of %3, where this station posts: "
                                    "taken back into %4.")
                         .arg(aside.name)
                         .arg(theirs->size())
                         .arg(plant_.path, QLatin1String(pending::kFileName)));
    if (keptAtAnotherPlace(aside.plant)) logTakenHere(*aside.plant, theirs->size());
    return true;
}

PendingPostingsFile::KeptAside PendingPostingsFile::keptAside() const {
    KeptAside aside;
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("Pending-other-plant-*.Dat"),
                                 QStringLiteral("Pending-unknown-plant-*.Dat")},
                                QDir::Files, QDir::Time | QDir::Reversed);
    for (const QString& name : names) {
        QFile file(QDir(folder_).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const qsizetype count = pending::entries(file.readAll()).size();
        aside.count += count;
        if (count > 0) aside.newestFile = name;
    }
    return aside;
}

// A file the station may not rewrite (left by a restore done as another user, made read-only) is
// only in the way: the folder is the station's, so the file is put aside and the list it held,
// read already and written whole beside it in `replacement`, takes its place. A file is copied
// aside with its postings marked and replaced in one rename; anything else (a folder in the way)
// is moved aside as it is. When the list cannot take its place, the file is as it was.
files::Written PendingPostingsFile::replaceInTheWay(files::WholeFile& replacement,
                                                    const QList<pending::Entry>& list,
                                                    const QString& why) {
    const QString name = freeName(QStringLiteral("replaced"));
    const QString aside = QDir(folder_).filePath(name);
    const bool copied = copyMarked(aside, list);
    if (!copied && !QFile::rename(path_, aside))
        return {false, true, QStringLiteral("%1 (nor could it be moved aside)").arg(why)};
    replacement.replaceReadOnly();
    const files::Written written = replacement.commit();
    if (!written.ok) {
        if (copied)
            QFile::remove(aside);  // a name no file had: only a copy of this run's is removed
        else
            QFile::rename(aside, path_);
        return written;
    }
    eventlog::record(QStringLiteral("%1 could not be rewritten (%2): moved aside as %3; the "
                                    "postings it held go on in a new %1, nothing to enter by hand")
                         .arg(QLatin1String(pending::kFileName), why, name));
    return written;
}

// The copy put aside says so itself and marks each of its postings that no longer waits
// (recorded, or set aside in the refused file): a person who finds it enters nothing twice.
bool PendingPostingsFile::copyMarked(const QString& aside, const QList<pending::Entry>& waiting) {
    QFile old(path_);
    if (!QFileInfo(path_).isFile() || !old.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError) return false;
    const auto waits = [&](const pending::Entry& entry) {
        return std::any_of(waiting.begin(), waiting.end(), [&](const pending::Entry& kept) {
            return kept.line == entry.line && kept.at == entry.at &&
                   kept.employeeCode == entry.employeeCode;
        });
    };
    QByteArray marked =
        "# " + Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + ' ' +
        pending::kFileName + " put aside: lines marked \"done\" were recorded or set aside in " +
        pending::kRefusedFileName + "; the others went on in a new " + pending::kFileName +
        ". Nothing here is entered by hand.\r\n";
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QList<pending::Entry> entries = pending::entries(line);
        if (!entries.isEmpty() && std::none_of(entries.begin(), entries.end(), waits))
            marked += "# done: ";
        marked += line.trimmed() + "\r\n";
    }
    return files::writeWhole(aside, marked).ok;
}

bool PendingPostingsFile::write(const QList<pending::Entry>& list) {
    if (list.isEmpty()) {
        if (!QFileInfo(path_).isDir() && (!QFile::exists(path_) || QFile::remove(path_)))
            return true;
        // A file that cannot be removed is emptied: an empty file holds no posting.
    }
    // Whatever fails, the file stays as it was: the postings it holds still wait where the
    // station reads them. Only a file in the way is put aside, once the list is on the disk.
    files::WholeFile file(path_);
    files::Written written = file.prepare(pending::fileContent(plant_, list));
    if (written.ok) written = file.commit();
    if (written.inTheWay) written = replaceInTheWay(file, list, written.error);
    if (!written.ok) error_ = written.error;
    return written.ok;
}

// The kept file is written whole again with the line behind its postings, never appended to: a
// line a full disk cut short could not always be taken back (the take-back needs the same disk),
// and the part left would read as a damaged posting for a person to enter by hand.
std::optional<int> PendingPostingsFile::join(const pending::Entry& entry) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // This plant's, plain text as written here (no byte-order mark), its last line whole.
    const auto firstLine = pending::parse(bytes.left(bytes.indexOf('\n') + 1));
    const bool thisPlants =
        firstLine && belongsHere(firstLine->plant) && bytes.startsWith(pending::plantLine(plant_));
    if (!thisPlants || !bytes.endsWith('\n') || file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (const files::Written written = files::writeWhole(path_, bytes + pending::lineOf(entry));
        !written.ok) {
        error_ = written.error;
        return std::nullopt;
    }
    return int(bytes.count('\n'));
}

// Only ever noted where nothing is kept (the file empty, missing, or holding no posting): written
// from its start in one write, by the system's own calls, without the umask's three calls when
// the file is there already. Truncating an empty file on opening costs a posting more than
// looking at its size after the write; what a file that held something had past the note goes.
bool PendingPostingsFile::note(const pending::Entry& entry) {
    const QByteArray line = pending::fileContent(plant_, {entry});
    const QByteArray path = QFile::encodeName(path_);
    noted_ = SystemFile(::open(path.constData(), O_RDWR | O_CLOEXEC));
    if (!noted_.isOpen()) {
        const sharedfiles::GroupWritable shared;
        noted_ = SystemFile(::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    }
    const int fd = noted_.handle();
    struct stat info {};
    // A note cut short (a disk run full) is taken back, the file empty again as it was of
    // postings: it would read as a damaged line.
    int error = noted_.isOpen() ? files::writeAll(fd, line) : errno;
    if (error != 0 && noted_.isOpen()) {
        [[maybe_unused]] const int takenBack = ::ftruncate(fd, 0);
    }
    if (error == 0 && ::fstat(fd, &info) == 0 &&
        (info.st_size == line.size() || ::ftruncate(fd, line.size()) == 0))
        return true;
    if (error == 0) error = errno;
    error_ = qt_error_string(error);
    noted_.close();
    return write({entry});
}

bool PendingPostingsFile::keepNote() {
    // A note written whole by write() is on the disk already.
    if (!noted_.isOpen() || ::fsync(noted_.handle()) == 0) return true;
    error_ = qt_error_string(errno);
    return false;
}

bool PendingPostingsFile::dropNote() {
    if (noted_.isOpen() && ::ftruncate(noted_.handle(), 0) == 0) return true;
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
    return appendRefused(pending::lineOf(entry), why, pending::plainLineOf(entry));
}

// Each thing set aside: a note "# " with the time and why, what a supervisor reads ("# " too, so
// that it is not counted twice), then the line as the station can read it back. A station killed
// after setting a posting aside and before its kept file was rewritten finds it again: it is
// there already and is not added twice. The file is written whole, as the kept file is: a part of
// a line left by a full disk would be one more thing to enter by hand.
bool PendingPostingsFile::appendRefused(const QByteArray& line, const QString& why,
                                        const QString& plain) {
    QFile file(refusedPath());
    const QByteArray bare = line.trimmed();
    QByteArray content;
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) content = file.readAll();
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            error_ = file.errorString();
            return false;
        }
        if (content.startsWith(bare) || content.contains("\n" + bare)) return true;
        if (!content.isEmpty() && !content.endsWith('\n')) content += "\r\n";
    }
    QByteArray note = "# " +
                      Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() +
                      ' ' + why.toUtf8() + "\r\n";
    if (!plain.isEmpty()) note += "#   " + plain.toUtf8() + "\r\n";
    if (const files::Written written = files::writeWhole(refusedPath(), content + note + line);
        !written.ok) {
        error_ = written.error;
        return false;
    }
    const QString shown = plain.isEmpty() ? QString::fromUtf8(bare) : plain;
    eventlog::record(QStringLiteral("Not saved, set aside in %1 (%2): %3")
                         .arg(QLatin1String(pending::kRefusedFileName), why, shown));
    return true;
}
