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
#include <utility>

#include "common/packed_texts.h"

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

// Every job of a report in reading order, kept compactly: the texts many jobs share (customer,
// phone, location, CSR) once each, the job numbers and descriptions packed. A job is made whole
// when it is asked for, as a page or a list line shows it. A copy shares the jobs (implicitly).
class CsrJobs {
public:
    qsizetype size() const { return rows_.size(); }
    CsrJob operator[](qsizetype i) const;
    void append(const CsrJob& job);
    QStringView jobNumber(qsizetype i) const { return texts_.view(rows_[i].job); }

    using const_iterator = MadeRowIterator<CsrJobs, CsrJob>;
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    friend class CsrReportReader;
    struct Row {
        PackedTexts::Span job, desc;
        QDate start, due;
        qint32 acctName = 0, location = 0, phone = 0, csrName = 0;  // in shared_
        double estCost = 0, estHrs = 0;
        bool open = true;
    };
    QList<Row> rows_;
    SharedTexts shared_;
    PackedTexts texts_;
};

// The jobs of one group: their places among the report's jobs, which every group shares.
class GroupJobs {
public:
    GroupJobs() = default;
    GroupJobs(CsrJobs all, QList<qsizetype> rows) : all_(std::move(all)), rows_(std::move(rows)) {}

    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    CsrJob operator[](qsizetype i) const { return all_[rows_[i]]; }
    CsrJob last() const { return (*this)[size() - 1]; }
    // Its place among the report's jobs (from 0).
    qsizetype rowOf(qsizetype i) const { return rows_[i]; }
    // A group made by hand.
    GroupJobs& operator<<(const CsrJob& job);

    using const_iterator = MadeRowIterator<GroupJobs, CsrJob>;
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    CsrJobs all_;
    QList<qsizetype> rows_;
};

struct CsrGroup {
    QString key;     // the CSR name cut or padded to 25
    GroupJobs jobs;  // by job number
    QString name() const { return key.trimmed(); }
};

struct CsrReport {
    CsrJobs jobs;            // in reading order
    QList<CsrGroup> groups;  // by CSR name; every job in one group
    int lookupFailures = 0;  // location codes whose names could not be read
};

// Every job of the mode, read a part at a time, for a window that stays answering between the
// parts: each part reads for about `budgetMs` (-1: every job in one part) and lets go of the
// database (a read held open between two parts would keep the stations from committing). The
// names are kept by reference.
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
