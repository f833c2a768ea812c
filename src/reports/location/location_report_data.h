#pragma once
// The rows of the printed location and past-due reports: every job of the plant, open and
// closed, in the job table's order, with its current location and schedule figures. The whole
// report is one pass over the jobs joined with the location the database keeps for each.

#include <QDate>
#include <QList>
#include <QString>
#include <limits>
#include <optional>
#include <utility>

#include "common/packed_texts.h"
#include "common/raw_rows.h"

class Database;

namespace location {

class LocationNames;

// One line of the report, whole: what a page draws.
struct ReportJob {
    QString csrCode;
    QString job;
    QString acctName;
    QString desc;
    QDate start, proof, press, bind, due;
    QString locationCode;  // empty without a location row
    QDate locationDate;    // the start date without a location row
    int percentage = 0;
    int daysLate = 0;
    QString locationText;  // filled by resolveLocationTexts()
};

// Every job of the report. A plant's 100,000 jobs share a few thousand CSR codes, customer names
// and locations: each such text is kept once and a job holds its number, so that reading a job
// copies no shared string and a location is named once for all its jobs; the job numbers and
// descriptions are packed. A job's line is made whole when it is asked for, as a page draws it.
class ReportJobs {
public:
    ReportJobs() = default;
    // Lines made by hand (a window's test, a report printed from given lines).
    ReportJobs(const QList<ReportJob>& jobs);  // NOLINT(google-explicit-constructor)

    qsizetype size() const { return rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    ReportJob operator[](qsizetype i) const;
    void append(const ReportJob& job);

    using const_iterator = MadeRowIterator<ReportJobs, ReportJob>;
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    friend class ReportJobsReader;
    friend int resolveLocationTexts(ReportJobs& jobs, const LocationNames& names);
    friend void useCodesAsLocationTexts(ReportJobs& jobs);

    struct Row {
        PackedTexts::Span job;
        PackedTexts::Span desc;
        QDate start, proof, press, bind, due;
        QDate locationDate;
        int percentage = 0;
        int daysLate = 0;
        qint32 csrCode = 0;   // in shared_
        qint32 acctName = 0;  // in shared_
        qint32 location = 0;  // in locations_
    };
    struct Location {
        QString code, text;
    };
    qint32 addLocation(const QString& code, const QString& text = {});

    QList<Row> rows_;
    SharedTexts shared_;
    QList<Location> locations_{Location()};  // the first: no location row
    PackedTexts texts_;
};

// Every job with its figures on `today`, read a part at a time, for a window that stays answering
// between the parts: each part reads for about `budgetMs` (-1: every job in one part) and lets go
// of the database (a read held open between two parts would keep the stations from committing). A
// job added meanwhile is read with its part.
class ReportJobsReader {
public:
    explicit ReportJobsReader(const QDate& today) : today_(today) {}
    // Reads the next part; false when it failed (the error is in `db`).
    bool readPart(Database& db, int budgetMs);
    bool done() const { return done_; }
    ReportJobs take() { return std::exchange(jobs_, {}); }

private:
    QDate today_;
    qint64 lastRow_ = std::numeric_limits<qint64>::min();
    bool started_ = false;
    bool done_ = false;
    ReportJobs jobs_;
    // Each distinct text of a shared column is made into a string once, over all the parts.
    PerText<qint32> csrCodes_, acctNames_, locations_;
};

// Fills each job's location text: the text of its code, the code itself when no name matches,
// nothing without a code. Each distinct code is looked up once. Returns the number of codes
// whose names could not be read.
int resolveLocationTexts(ReportJobs& jobs, const LocationNames& names);
// Each job's location text is its code: when the names cannot be read at all.
void useCodesAsLocationTexts(ReportJobs& jobs);

}  // namespace location
