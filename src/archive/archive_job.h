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

// For a run of many jobs on one connection: the rollback journal is kept between the jobs, its
// header cleared at each commit (so that no station takes it for an unfinished change), instead
// of made, grown and deleted at every job; it is deleted when the run ends. Each job still
// commits, and is flushed, on its own.
class KeptJournal {
public:
    explicit KeptJournal(Database& db);
    ~KeptJournal();
    KeptJournal(const KeptJournal&) = delete;
    KeptJournal& operator=(const KeptJournal&) = delete;

private:
    Database& db_;
};

// "During archive of job <job> the following error was found:  <number>-<description>"
QString errorText(const QString& job, const DbError& error);

// The number of the error of a copy that did not take every row it should have.
constexpr int kRowsNotCopied = 3001;

}  // namespace archive
