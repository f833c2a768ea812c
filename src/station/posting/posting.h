#pragma once
// Recording one posting: its JOB and MODA rows, the employee's open-postings record and the
// monthly activity line. A posting is recorded whole or not at all: when a later part cannot
// be written, the earlier parts are taken back and the failure is returned.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "common/database.h"
#include "common/found.h"
#include "station/posting/pending_postings.h"

namespace posting {

struct Request {
    QString line;           // the posting line
    QDateTime at;           // the clock at the posting
    QString employeeCode;   // the code of the shown employee
    QString databaseFile;   // the plant database
    QString dataFolder;     // where the monthly activity files are
    QString stationFolder;  // where LogFile.Dat and Pending.Dat are
    // A kept posting recorded later: when its rows are already there (the station stopped after
    // they were committed), only what is missing of it is written.
    bool completeWhenRecorded = false;
    // A later badge scan closed its open-postings record: none is written.
    bool recordClosed = false;
    // Its employee or operation was taken while the database was held: the database checks both
    // by code and gives the line their names.
    bool provisional = false;
    // The identity of the plant `databaseFile` holds, as the station last read it (empty: not
    // known): the kept postings' file names the plant by it.
    QString plantId{};
};

enum class Failure {
    None,
    Database,
    NoEmployee,
    NoOperation,  // a kept or provisional posting's operation is not in OPN: `detail` its code
    JobNotOpen,   // archived or closed since it was scanned
    OpenPostings,
    MonthlyFile,
    PendingFile
};

struct Result {
    Failure failure = Failure::None;
    DbError dbError;              // for Failure::Database
    QString detail;               // the file system's reason, for the file failures
    QString notKept;              // why it could not be kept in Pending.Dat either
    bool rowsLeftBehind = false;  // the rows could not be taken back after a file failure
    QStringList openPostings;     // LogFile.Dat's records after the posting
    bool kept = false;            // kept in the pending-postings file, not yet recorded
    int pendingCount = 0;         // postings kept in that file afterwards
    bool databaseBusy = false;    // kept because another station holds the database
    bool behindKept = false;      // kept at once behind postings already waiting, nothing tried
    QString waitingReason;        // kept for another reason than a busy database: that reason
    bool ok() const { return failure == Failure::None; }
};

Result recordPosting(const Request& request);
// The same on a connection the caller keeps open.
Result recordPosting(Database& db, const Request& request);

// The longest a scan's checks of the plant (is the job open, is the operation there) wait for
// the database: the posting is not noted yet. Long enough for another station's commit; a longer
// lock leaves the word to the posting, which waits after it is noted.
inline constexpr int kPlantCheckWaitMs = 250;

// A job scan's questions to the plant, on the connection postings use: whether its job is still
// open (another station may have closed or archived it since the job picker was filled), and
// whether its operation is still among the plant's. The job's question reads the answer for the
// operation shown with it too: one read of the database a scan. failed() when the database
// cannot say (busy, missing).
class ScanQuestions {
public:
    ScanQuestions(QString databaseFile, QString shownOperation);
    Found<Present> jobIsOpen(const QString& job);
    Found<Present> operationIsThePlants(const QString& code);

private:
    std::optional<std::pair<bool, bool>> read(const QString& job, const QString& operation) const;

    QString databaseFile_, shownOperation_;
    std::optional<Found<Present>> shownOperationListed_;  // read with the job's answer
};

// The station's posting: noted in the pending-postings file before anything waits, then recorded,
// or kept there when it cannot be written for a passing reason (another station holds the
// database past the busy timeout, a disk full, a file it cannot write now). Only a posting the
// plant refuses as it stands is refused. While older postings are kept it joins them at once
// without trying the database: they are recorded by replayPending, oldest first.
Result postOrKeep(const Request& request);

struct Replay {
    int recorded = 0;               // kept postings recorded now
    int recordedElsewhere = 0;      // kept postings of another plant recorded at it now
    int setAside = 0;               // kept postings set aside in the refused file now
    QList<pending::Entry> waiting;  // postings still kept, oldest first
    QStringList openPostings;       // LogFile.Dat's records after the last one recorded
    Result failure;                 // why the oldest one left was not recorded
};
// Records the postings kept in `where.stationFolder`, oldest first, until one cannot be recorded.
// The folders of `where` say where they go; its posting fields are not used. Postings kept there
// for another plant (the station left it while they waited) are recorded at that plant when its
// database can be opened and is that plant; files of them moved aside that name the plant
// `where` posts to are taken back first. Each one recorded is logged as a kept posting saved,
// but `justNoted`: a posting noted a moment ago (a shift event's), which nothing kept.
Replay replayPending(const Request& where,
                     const std::optional<pending::Entry>& justNoted = std::nullopt);

// Marks the kept postings of the employee shown as `display` (the open-postings employee test):
// a badge scan that closes the employee's open postings closes theirs too. `sparing`: a posting
// noted before the badge, whose record comes after the closing (a shift event's).
bool closeKeptRecords(const QString& stationFolder, const pending::Plant& plant,
                      const QString& display,
                      const std::optional<pending::Entry>& sparing = std::nullopt);

// What the station tells the employee when a posting was not recorded.
QString failureMessage(const Result& result, const QString& nameField);

// Why kept postings wait, when it is not a busy database (a file that cannot be written): in
// the words the station's messages use. Empty otherwise. replayPending logs it once, when found.
QString waitingReason(const Result& failure);

}  // namespace posting
