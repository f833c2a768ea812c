#pragma once
// What the archive windows list and write: the jobs of a client for the permanent archive, the
// open or closed jobs for the temporary archive, and the temporary archive's status change.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "archive/text_column.h"
#include "common/database.h"

namespace archive {

// The client box's entry that lists every job.
inline constexpr const char* kAllClients = "<All>";

// Account numbers of CLIENT, trimmed, in account order; rows without one are left out.
std::optional<QStringList> clientIds(Database& db);

// The jobs of a client (an account number, or exactly "<All>") as the permanent archive lists
// them, in job order. Every job's number and mark are read at once; an entry's description only
// when the entry is shown, a block of entries at a time: the list opens on a hundred thousand jobs
// without reading every row of JOBLOG.
class ArchiveListing {
public:
    static std::optional<ArchiveListing> read(Database& db, const QString& client);

    int size() const { return jobs_.size(); }
    // The job number as stored (what the run archives); the job box shows it trimmed.
    QStringView job(int row) const { return jobs_.at(row); }
    // Status 1 when read: checked at every load.
    bool isClosed(int row) const { return closed_.at(size_t(row)); }
    // Job & " - " & Desc; only the number and the separator when the description cannot be read
    // (the job left meanwhile, or the database is held).
    QString entry(int row) const;
    // The same listing without `jobs` (jobs moved since it was read), for when it cannot be read
    // again; the descriptions are read anew as the entries show.
    ArchiveListing without(const QStringList& jobs) const;

private:
    ArchiveListing() = default;
    void readDescriptions(int block) const;

    QString file_;
    std::optional<QString> client_;  // none for every client
    TextColumn jobs_;
    std::vector<bool> closed_;
    mutable QHash<int, QStringList> descriptions_;  // by block of entries
};

// The temporary archive's two listings: open jobs (Status 0) or closed ones (Status 1), each
// as Job & ",  " & AcctName, in job order.
std::optional<QStringList> temporaryListing(Database& db, bool closed);

// What follows the job number in an entry of the permanent archive's list (jobsOf) and in an
// item of the temporary archive's list.
inline constexpr const char* kEntrySeparator = " - ";
inline constexpr const char* kItemSeparator = ",  ";

// The job number an entry of either list begins with: all before its separator, whatever the
// number's length.
QString jobOfItem(const QString& item, const char* separator);

// A typed job number with "0" put in front up to 8 characters; a longer text stays as typed.
QString paddedJobNumber(const QString& typed);

struct StatusChange {
    DbError error;        // why nothing was written; no error when the rows were written
    QStringList missing;  // jobs without a JOBLOG row any more (archived or deleted meanwhile)
};
// Writes `status` (1 closed, 0 open) into the JOBLOG rows of `jobs`, by job number, all or none.
StatusChange setStatus(Database& db, const QStringList& jobs, int status);

}  // namespace archive
