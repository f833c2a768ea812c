#pragma once
// The lists a running station answers badge and operation scans from while another program holds
// the database (employees, departments and operations, break codes), kept in the station's own
// folder as last read. A station started during a long lock reads them from there: without them
// it could only refuse every badge as busy until the lock ends. The database checks each posting
// again when it is recorded, so an employee or a job gone since is set aside, never written.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "station/posting/station_lookups.h"
#include "station/window/pickers.h"

namespace station {

struct ListsAsRead {
    QList<pickers::EmployeeEntry> employees;
    QStringList departments;
    std::optional<lookups::ShopCodes> shopCodes;
    pickers::BreakCodes breakCodes;
};

inline constexpr const char* kListsFileName = "Lists.Dat";

// The file's bytes for `lists`, and back; nullopt for bytes that are not such a file.
QByteArray listsContent(const ListsAsRead& lists);
std::optional<ListsAsRead> listsFromContent(const QByteArray& content);

// Kept in `folder` (written whole or not at all); false when it could not be written.
bool keepLists(const QString& folder, const ListsAsRead& lists);
// As kept in `folder`; nullopt when none was kept or the file cannot be read as one.
std::optional<ListsAsRead> keptLists(const QString& folder);

}  // namespace station
