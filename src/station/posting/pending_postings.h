#pragma once
// The pending-postings file Pending.Dat in the station's own folder: postings the database could
// not take (another station held it past the busy timeout), oldest first, kept until they are
// recorded. Each line holds the clock at the posting, the shown employee's code and the posting
// line, each percent-encoded, so that a posting is recorded later exactly as it was scanned; then
// its marks, if any: "closed" for a posting whose open-postings record a later badge scan closed,
// "provisional" for one whose employee or operation the station took without the database.
// The first line names the plant the postings belong to, by its identity (the plant may move)
// and its database's path beside it (for a person, and to find that plant again): a station
// pointed at another plant never records them there, but records them at their own plant.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "common/file_writes.h"
#include "common/system_file.h"

namespace pending {

inline constexpr const char* kFileName = "Pending.Dat";
// Kept postings that can never be recorded (their employee was deleted, their job archived or
// closed meanwhile, the database refuses them), kept lines that do not read back as a posting,
// and the names of kept files that could not be read: set aside for the supervisor rather than
// blocking every later posting or being lost. Each follows a line "# " and why, which is not
// counted.
inline constexpr const char* kRefusedFileName = "Refused.Dat";

struct Entry {
    QString line;
    QDateTime at;
    QString employeeCode;
    bool recordClosed = false;  // no open-postings record is written for it
    // Its employee or operation was taken while the database was held and the lists lacked it:
    // the line's names are the database's, read when it is recorded.
    bool provisional = false;
    bool operator==(const Entry&) const = default;
};

// A plant as the station's files name it: its identity (schema::plantIdentity) and its
// database's absolute path. The identity is empty where it was not known: in a file written
// before plants had one (it names the path alone, or no plant at all), or while the station
// could not read it (no plant in the folder, the database held since the start).
struct Plant {
    QString id;
    QString path;
    bool operator==(const Plant&) const = default;
};
// A database file's absolute path, as the files name it.
QString pathOf(const QString& databaseFile);
// Whether two paths name one database file, through any link on the way.
bool samePlace(const QString& path, const QString& other);
// Whether the database at `plant`'s path is that plant (its identity read there without waiting).
bool isThere(const Plant& plant);
// Whether a plant of `plant`'s identity at `place`, another path, took the place of `plant`:
// nothing is at its path any more, or a database that is not that plant. A copy made while the
// original stays where it was is not it; nor is one while the original cannot be read (held).
bool replaces(const QString& place, const Plant& plant);
// The database file as the disk knows it, the same through a rename or a link on its file
// system and another for a copy: a station that read a plant's identity from this file knows
// the plant by it while another program holds the database. Empty when there is no such file.
QString diskIdentity(const QString& databaseFile);
// The first line of a file of `plant`'s postings, with its CR LF.
QByteArray plantLine(const Plant& plant);

QByteArray lineOf(const Entry& entry);  // with its CR LF
// What a person reads of a kept posting: when, whose, and the posting line as it stands.
QString plainLineOf(const Entry& entry);
QByteArray content(const QList<Entry>& entries);
// The whole file for `plant`: its plant line, then the postings.
QByteArray fileContent(const Plant& plant, const QList<Entry>& entries);

struct Parsed {
    std::optional<Plant> plant;  // none in a file of a version before plants were named
    QList<Entry> entries;        // the lines that read back as whole postings, in order
    QList<QByteArray> damaged;   // the others, as they stand
};
// A file's content: text as this program writes it, or re-saved by an editor with a byte-order
// mark (UTF-8, UTF-16). nullopt when it is no text at all.
std::optional<Parsed> parse(const QByteArray& content);
// The whole postings of a file's content.
QList<Entry> entries(const QByteArray& content);

}  // namespace pending

class PendingPostingsFile {
public:
    // The kept postings of `plant` in the station's `folder`: Pending.Dat, or a file of them
    // moved aside under `name`.
    PendingPostingsFile(const QString& folder, const pending::Plant& plant,
                        const QString& name = QString::fromLatin1(pending::kFileName));
    QString path() const { return path_; }

    // Whether the file holds anything; checked every clock tick, so it only looks at the size.
    bool hasAny() const;
    // The kept postings that read back whole, oldest first; an empty list when there is no file.
    std::optional<QList<pending::Entry>> read();
    // The same, after setting aside what cannot be recorded: damaged lines go to the refused
    // file and the kept file is rewritten without them; a file that cannot be read at all is
    // moved aside under a new name (noted in the refused file), so that nothing written later
    // replaces it. A file of another plant (belongsHere()) is moved aside whole as
    // Pending-other-plant-* and logged: posting::replayPending and takeBack() deal with it later.
    // nullopt when that cannot be done: then nothing may be written to the file.
    std::optional<QList<pending::Entry>> load();
    // Replaces the whole file in one rename: a crash leaves the old list or the new one, and a
    // failed write (a full disk) the old one, told by false. An empty list removes the file. A
    // file the station may not rewrite is put aside (and logged), its postings that no longer
    // wait marked "done" in it, and the list goes into a new one.
    bool write(const QList<pending::Entry>& entries);
    // Adds a posting behind those kept without reading them as postings: the file's bytes and the
    // line are written whole in its place, so a disk that runs full leaves the file as it was
    // (write() does the same after load()). How many postings the file then holds; nullopt when
    // the file is not one a line can safely go after (not this program's plain text, another
    // plant's, its last line cut short, not writable) or cannot be written: then load() and
    // write() deal with it.
    std::optional<int> join(const pending::Entry& entry);
    // Notes the one posting being written while no other is kept, cheaply (no flush to the disk:
    // it is there for a station that dies, not for a machine that does); dropNote() empties the
    // file again once the posting is written. The file stays, empty: making and removing it at
    // every posting cost more than the rest of the posting's files together. A file that cannot
    // be written in place is replaced as write() does.
    bool note(const pending::Entry& entry);
    bool dropNote();
    // The noted posting stays kept: the note is synced to the disk. False when it cannot be.
    bool keepNote();
    // Adds a kept posting to the refused file, `why` said beside it.
    bool setAside(const pending::Entry& entry, const QString& why);
    // How many things the refused file holds: they stay to be dealt with by hand.
    qsizetype refusedCount() const;
    // Another plant the file's postings were kept for; nullopt when they are this plant's, or
    // the file holds none.
    std::optional<pending::Plant> otherPlant();
    // The files of postings moved aside as another plant's (Pending-other-plant-*, and
    // Pending-unknown-plant-* of a version that could not tell), oldest first, with the plant
    // each names (none: no plant at all).
    struct Aside {
        QString name;
        std::optional<pending::Plant> plant;
    };
    QList<Aside> asideFiles() const;
    // Whether a file moved aside names the plant the station posts to: by its identity (kept at
    // another place, only where this plant took that place: a copy beside the original is not
    // it), by the path alone in one written before plants had one, and, naming no plant (kept by
    // a version before plants were named), as the plant the station's settings name (known to be
    // a plant).
    bool namesThisPlant(const std::optional<pending::Plant>& named) const;
    // Takes such a file's postings back among the kept ones, in the order they were scanned, and
    // removes it.
    bool takeBack(const Aside& aside);
    // The postings moved aside as not of the plant the station was pointed at, and the newest
    // file that holds some; each is recorded at its plant or taken back when it can be.
    struct KeptAside {
        qsizetype count = 0;
        QString newestFile;
    };
    KeptAside keptAside() const;

    QString errorString() const { return error_; }

private:
    QString refusedPath() const;
    // Every line that goes to the refused file passes here.
    bool appendRefused(const QByteArray& line, const QString& why, const QString& plain = {});
    bool moveAside();
    bool moveAsideOfOtherPlant(const pending::Parsed& parsed);
    // Whether postings a file names `named` for are this plant's: by the identity, and kept at
    // another place only where this plant took that place (standsFor); while the
    // station cannot read its plant's, a file of the same database file is taken as its plant's
    // (and its identity kept in what is written); a file naming none was kept before the
    // identities were written, or while the station did not know it, for the plant the
    // station's settings name.
    bool belongsHere(const std::optional<pending::Plant>& named);
    bool standsFor(const pending::Plant& named) const;
    bool keptAtAnotherPlace(const std::optional<pending::Plant>& named) const;
    void logTakenHere(const pending::Plant& named, qsizetype count) const;
    QString freeName(const QString& kind) const;
    files::Written replaceInTheWay(files::WholeFile& replacement,
                                   const QList<pending::Entry>& entries, const QString& why);
    bool copyMarked(const QString& aside, const QList<pending::Entry>& waiting);
    QString folder_;
    pending::Plant plant_;
    QString path_;
    QString error_;
    SystemFile noted_;  // the noted posting's file, open until the posting is done
};
