#pragma once
// The CSR morning report's rows: the jobs of the chosen kind, each with its current location,
// grouped by the name of its customer service representative (CSR) and ordered by that name
// without regard to letter case; one group is one CSR's pages. The whole report costs one pass
// over the jobs joined with their kept locations, and a query for the CSR names.

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Database;

namespace location {

class LocationNames;

namespace csr {

enum class Mode { Open, Closed, Both };

// "Open Job Listings Sorted in Order They Were Posted", ...
QString subtitle(Mode mode);

inline constexpr const char* kNoCsr = "No CSR Assigned...";
inline constexpr const char* kNotStarted = "Job Not Started     ";

struct CsrJob {
    QString job;
    QDate start, due;
    QString acctName, desc;  // as the job line holds them: cut to 35
    QString location;        // cut to 35
    QString phone;           // "-----" when none
    double estCost = 0;
    double estHrs = 0;
    bool open = true;
    QString csrName;  // the job's CSR, or "No CSR Assigned..."

    // The job line of the work list: fixed columns, 136 characters in portrait, 170 with the
    // landscape report's whole phone, cost and hours.
    QString line(bool landscape) const;
    // A yellow mark behind the due date: past due, or no due date at all.
    bool pastDue(const QDate& today) const;
};

struct CsrGroup {
    QString key;         // the CSR name cut or padded to 25
    QList<CsrJob> jobs;  // by job number
    QString name() const { return key.trimmed(); }
};

struct CsrReport {
    QList<CsrJob> jobs;      // in reading order
    QList<CsrGroup> groups;  // by CSR name; every job in one group
    int lookupFailures = 0;  // location codes whose names could not be read
};

// Every job of the mode; nullopt when a table cannot be read (the error is in `db`).
std::optional<CsrReport> loadCsrReport(Database& db, Mode mode, const LocationNames& names);

// The same report read a part at a time, for a window that stays answering between the parts:
// each part reads for about `budgetMs` and lets go of the database (a read held open between two
// parts would keep the stations from committing). The names are kept by reference.
class CsrReportReader {
public:
    CsrReportReader(Mode mode, const LocationNames& names);
    ~CsrReportReader();
    CsrReportReader(const CsrReportReader&) = delete;
    CsrReportReader& operator=(const CsrReportReader&) = delete;

    // Reads the next part (the first: the CSRs' names and the count of jobs only); false when it
    // failed (the error is in `db`). A budget below 0 reads the whole report at once.
    bool readPart(Database& db, int budgetMs);
    bool done() const;
    // Once done: groups the jobs by CSR for about `budgetMs` (one group at least); true once
    // every group is made. Optional: take() makes those left.
    bool groupPart(int budgetMs);
    // The report, its jobs grouped; once done.
    CsrReport take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The groups whose key begins with the filter (letter case counts); all for an empty filter.
// The filter is trimmed and cut to 25 characters first.
QList<CsrGroup> filteredGroups(const QList<CsrGroup>& groups, const QString& filter);

// Why a run prints nothing: no job of the mode, or none of a CSR the filter names.
QString noJobMatched(Mode mode, const QString& filter);

// The CSR line of the work list: name (25), record number (at least 3 digits), two blanks and
// the job number.
QString csrLine(const QString& key, qsizetype record, const QString& job);

}  // namespace csr
}  // namespace location
