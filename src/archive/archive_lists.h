#pragma once
// What the archive windows list and write: the jobs of a client for the permanent archive, the
// open or closed jobs for the temporary archive, and the temporary archive's status change.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/database.h"

namespace archive {

// The client box's entry that lists every job.
inline constexpr const char* kAllClients = "<All>";

// Account numbers of CLIENT, trimmed, in account order; rows without one are left out.
std::optional<QStringList> clientIds(Database& db);

struct ArchiveEntry {
    QString job;   // the job number, trimmed (the job box's entry)
    QString text;  // Job & " - " & Desc
    bool closed;   // Status 1: checked at every load
};
// The jobs of `client` (an account number, or exactly "<All>"), in job order.
std::optional<QList<ArchiveEntry>> jobsOf(Database& db, const QString& client);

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
