#pragma once
// The job table JOBLOG: one row per job (the work order), keyed by its eight-digit number.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/database.h"
#include "common/row_edit.h"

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

struct Added {
    bool held = false;  // another job holds the number: nothing was written
    DbError error;
    bool ok() const { return !held && !error.isError(); }
};
// Adds a new job's row, in one transaction with the check that no job holds its number yet.
// Where the table has the optional column Invoiced, it is set to 0.
Added addJob(const QString& databaseFile, const JobRecord& job);

// Writes the columns in which `wanted` differs from `shown` (the row as the window read it),
// and only while the stored row still holds `shown` in each of them.
RowEdit::Outcome saveChanges(const QString& databaseFile, const JobRecord& shown,
                             const JobRecord& wanted);

// Whether any stored column of the two rows differs.
bool differs(const JobRecord& a, const JobRecord& b);

struct Deleted {
    int rows = 0;
    DbError error;
};
// Removes the row of `job` only; the job's activity rows stay.
Deleted deleteJob(const QString& databaseFile, const QString& job);

}  // namespace joblog
