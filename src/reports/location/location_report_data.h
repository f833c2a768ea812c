#pragma once
// The rows of the printed location and past-due reports: every job of the plant, open and
// closed, in the job table's order, with its current location and schedule figures. The whole
// report is one pass over the jobs joined with the location the database keeps for each.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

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

// Fills each job's location text: the text of its code, the code itself when no name matches,
// nothing without a code. Returns the number of codes whose names could not be read.
int resolveLocationTexts(QList<ReportJob>& jobs, const LocationNames& names);

}  // namespace location
