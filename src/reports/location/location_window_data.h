#pragma once
// What the job location window reads: the open jobs and their customers for its pickers, a
// customer's jobs, and one job's header, stock item and activity rows.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/found.h"

class Database;

namespace location {

struct PickerLists {
    QStringList customers;  // each name once, sorted without regard to case
    QStringList jobs;       // sorted
};
// The open jobs and the customers that have one.
std::optional<PickerLists> openJobPickers(Database& db);
// What changes whenever a job is opened, added, closed or archived, read from the index alone:
// the pickers are read again only when it has changed. A customer name edited in a job is not
// seen; Refresh reads the lists anew.
QString openJobsStamp(Database& db);

// Every job (open or closed) of the customer with exactly this name, sorted.
std::optional<QStringList> jobsOfCustomer(Database& db, const QString& customer);

struct ActivityRow {
    QDate date;
    QString time;  // "hh:mm:ss"
    QString code;  // the operation code, or stock rows' code "-" OrderBy
};

struct JobView {
    QString job;
    QString acctName;
    QString desc;
    QString stockNo;
    std::optional<QString> stockDesc;  // without a STOCK row, the bare number is shown
    QDate start, proof, due;
    QList<ActivityRow> rows;  // in stored order
};

// The job with this number.
Found<JobView> loadJobView(Database& db, const QString& job);

}  // namespace location
