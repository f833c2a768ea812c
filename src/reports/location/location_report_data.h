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

class Database;

namespace location {

class LocationNames;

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

// Every job with its figures on `today`; nullopt when the tables cannot be read (the error is
// in `db`).
std::optional<QList<ReportJob>> loadReportJobs(Database& db, const QDate& today);

// The same jobs read a part at a time, for a window that stays answering between the parts:
// each part reads for about `budgetMs` and lets go of the database (a read held open between two
// parts would keep the stations from committing). A job added meanwhile is read with its part.
class ReportJobsReader {
public:
    explicit ReportJobsReader(const QDate& today) : today_(today) {}
    // Reads the next part; false when it failed (the error is in `db`).
    bool readPart(Database& db, int budgetMs);
    bool done() const { return done_; }
    QList<ReportJob> take() { return std::exchange(jobs_, {}); }

private:
    QDate today_;
    qint64 lastRow_ = std::numeric_limits<qint64>::min();
    bool started_ = false;
    bool done_ = false;
    QList<ReportJob> jobs_;
};

// Fills each job's location text: the text of its code, the code itself when no name matches,
// nothing without a code. Returns the number of codes whose names could not be read.
int resolveLocationTexts(QList<ReportJob>& jobs, const LocationNames& names);

}  // namespace location
