#pragma once
// The permanent archive of one job: its JOBLOG row into JOBARCH and its JOB rows into
// JOBDETLARCH, all in one transaction. The job's MODA rows stay where they are.

#include <QString>
#include <functional>

#include "common/database.h"

namespace archive {

// ArchiveJob: moves the job whose number is `job` (8 characters) in the database file
// `databaseFile`, on a connection of its own. Returns the empty text when the job was moved or
// there was nothing to move, else the error text (errorText) with nothing changed.
// `beforeCommit` runs once every row has been copied and deleted, before the commit (tests
// stop a process there).
QString ArchiveJob(const QString& databaseFile, const QString& job,
                   const std::function<void()>& beforeCommit = {});
// The same on an open connection whose archive tables have their later columns
// (addLaterColumns): a run of many jobs keeps one connection, each job its own transaction.
QString ArchiveJob(Database& db, const QString& job,
                   const std::function<void()>& beforeCommit = {});

// "During archive of job <job> the following error was found:  <number>-<description>"
QString errorText(const QString& job, const DbError& error);

// The number of the error of a copy that did not take every row it should have.
constexpr int kRowsNotCopied = 3001;

}  // namespace archive
