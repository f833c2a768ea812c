#pragma once
// The lists a running station answers badge and operation scans from while another program holds
// the database (employees, departments and operations, break codes), kept in the station's own
// folder as last read. A station started during a long lock reads them from there: without them
// it could only refuse every badge as busy until the lock ends. The database checks each posting
// again when it is recorded, so an employee or a job gone since is set aside, never written.
// The file names the plant it was read from (its identity, its database's path beside it, and
// the database file as the disk knows it): a station pointed at another plant never answers from
// it. Each plant's lists are kept by its identity: another plant's are kept aside
// (Lists-other-plant-*.Dat) when this plant's are written, one file a plant, and answered from
// again when the station posts to that plant.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "station/pickers.h"
#include "station/posting/pending_postings.h"
#include "station/posting/station_lookups.h"

namespace station {

struct ListsAsRead {
    pending::Plant plant;  // no identity in a file of a version before plants had one
    QString plantFile;     // pending::diskIdentity of its database; empty in an earlier version's
    QList<pickers::EmployeeEntry> employees;
    QStringList departments;
    std::optional<lookups::ShopCodes> shopCodes;
    pickers::BreakCodes breakCodes;
};

inline constexpr const char* kListsFileName = "Lists.Dat";

// The file's bytes for `lists`, and back; nullopt for bytes that are not such a file.
QByteArray listsContent(const ListsAsRead& lists);
std::optional<ListsAsRead> listsFromContent(const QByteArray& content);

// Kept in `folder` (written whole or not at all); false when it could not be written. A file the
// station cannot replace (another user's, a folder in its place) is moved aside as
// Lists-replaced-*.Dat and logged: left there it would go stale unseen. Another plant's lists
// there are kept aside first (logged), in place of those kept aside for it before.
bool keepLists(const QString& folder, const ListsAsRead& lists);
// As kept in `folder` for `plant`, in Lists.Dat or kept aside; nullopt when none was kept, or it
// cannot be read (logged), or it is not that plant's: of another identity, or, where either
// identity is not known (a station started while its database is held, a file of a version
// before plants had one), of another database file. A Lists.Dat of another plant, or one that
// names no plant (an earlier version's: it may be another plant's), is not answered from
// (logged) and is replaced at the next reading.
// `keptIn`: the name of the file they were kept in.
std::optional<ListsAsRead> keptLists(const QString& folder, const pending::Plant& plant,
                                     QString* keptIn = nullptr);
// The identity of the plant whose lists were kept in `folder` as read from `databaseFile`, that
// very file wherever it lies now (pending::diskIdentity); for a copy of it (a folder moved to
// another file system), the identity `databaseFile` holds, read past the lock, where lists of
// that plant are kept; empty when neither.
QString identityReadFrom(const QString& folder, const QString& databaseFile);

}  // namespace station
