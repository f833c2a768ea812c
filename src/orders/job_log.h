#pragma once
// The job table JOBLOG: one row per job (the work order), keyed by its eight-digit number.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/database.h"

// One JOBLOG row as stored: dates as ISO text, the due time as "HH:MM:SS"; a null value is an
// empty (Null) column.
struct JobRecord {
    QString Job;
    QVariant StartDate, ProofDate, DueDate, AcctNo, AcctName, Phone, ProdCode, QuoteNo, EstCost,
        EstHrs, StockNo, Desc, Desc2, QTY, Status, PressDate, BindDate, DueTime, CSRCode,
        DESCRIPTION, DataEntry, PrintStatus;
};

namespace joblog {

// The number of jobs; nullopt (with the error) when the table cannot be read.
std::optional<int> countJobs(const QString& databaseFile, DbError* error = nullptr);
// Every job number in stored order, the empty ones left out.
QStringList jobNumbers(const QString& databaseFile);
// The row of one job (compared exactly as stored), nullopt when there is none.
std::optional<JobRecord> loadJob(const QString& databaseFile, const QString& job);

// Writes the whole row in one statement: the job's row is changed, or added when there is none.
// Where the table has the optional column Invoiced, it is set to 0.
DbError saveJob(const QString& databaseFile, const JobRecord& job);

struct Deleted {
    int rows = 0;
    DbError error;
};
// Removes the row of `job` only; the job's activity rows stay.
Deleted deleteJob(const QString& databaseFile, const QString& job);

}  // namespace joblog
