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

// The job number an item of either list begins with.
QString jobOfItem(const QString& item);

// A typed job number with "0" put in front up to 8 characters; a longer text stays as typed.
QString paddedJobNumber(const QString& typed);

// Writes `status` (1 closed, 0 open) into the JOBLOG rows of `jobs`, by job number, all or none.
bool setStatus(Database& db, const QStringList& jobs, int status);

}  // namespace archive
