#pragma once
// Recording one posting: its JOB and MODA rows, the employee's open-postings record and the
// monthly activity line. A posting is recorded whole or not at all: when a later part cannot
// be written, the earlier parts are taken back and the failure is returned.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/database.h"

namespace posting {

struct Request {
    QString line;           // the posting line
    QDateTime at;           // the clock at the posting
    QString employeeCode;   // the code of the shown employee
    QString databaseFile;   // the plant database
    QString dataFolder;     // where the monthly activity files are
    QString stationFolder;  // where LogFile.Dat is
};

enum class Failure { None, Database, NoEmployee, OpenPostings, MonthlyFile };

struct Result {
    Failure failure = Failure::None;
    DbError dbError;              // for Failure::Database
    QString detail;               // the file system's reason, for the file failures
    bool rowsLeftBehind = false;  // the rows could not be taken back after a file failure
    QStringList openPostings;     // LogFile.Dat's records after the posting
    bool ok() const { return failure == Failure::None; }
};

Result recordPosting(const Request& request);
// The same on a connection the caller keeps open.
Result recordPosting(Database& db, const Request& request);

// Whether `job` is still open in the plant database, on the connection postings use: another
// station may have closed or archived it since the job picker was filled. nullopt when the
// database cannot say (busy, missing).
std::optional<bool> jobIsOpen(const QString& databaseFile, const QString& job);

// What the station tells the employee when a posting was not recorded.
QString failureMessage(const Result& result, const QString& nameField);

}  // namespace posting
