#pragma once
// What was done on a job: the job picker of the activity report (jobs by status and date
// range) and the job's time-clock rows, labour and material.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "common/database.h"

namespace activity {

enum class JobStatus { Open = 1, Closed = 2, Both = 3 };

// Jobs that start on or after `first` and are due on or before `last`; a job without a start
// or due date is not held back by the date it lacks.
struct JobFilter {
    JobStatus status = JobStatus::Both;
    QDate first, last;
};

// The picker's entries, kept end to end in one text and each made into a text when it is shown:
// for every job of the plant, one buffer instead of a text each.
class JobEntries {
public:
    int size() const { return int(ends_.size()); }
    QString at(int row) const;
    void append(QByteArrayView job, QByteArrayView name, QByteArrayView description);

private:
    QByteArray texts_;  // UTF-8
    std::vector<qsizetype> ends_;
};

// The picker's entries in job-number order (job, ", ", account name, ": ", description; a
// missing name or description adds nothing), read in parts, so that a window shows the first
// jobs at once and reads the rest between its repaints: each part reads for about `budgetMs` (one
// job at least; -1: every job in one part) and lets
// go of the database (a read held open between two parts would keep the stations from
// committing). The entries grow as the parts are read; a job added meanwhile after the last one
// read comes with its part.
class ActivityJobsReader {
public:
    explicit ActivityJobsReader(const JobFilter& filter) : filter_(filter) {}
    // Reads the next part; false when it failed (the error is in `db`).
    bool readPart(Database& db, int budgetMs);
    bool done() const { return done_; }
    const std::shared_ptr<JobEntries>& entries() const { return entries_; }

private:
    JobFilter filter_;
    std::shared_ptr<JobEntries> entries_ = std::make_shared<JobEntries>();
    QByteArray lastJob_;  // where the next part begins: after this job
    bool started_ = false;
    bool done_ = false;
};

struct ActivityRow {
    QDate date;
    QString emplId;
    QString dateText;  // "mm/dd/yy"
    QString start, stop, total;
    QString matlCode, quantity, opCode;  // "---" where the row has none
    bool material = false;
};

// The job's rows by date (rows of one day as posted). A row is a material row when it has no
// operation code or a four-character material code.
std::optional<std::vector<ActivityRow>> activityRows(Database& db, const QString& job);

// The date presets of the report windows.
struct DateRange {
    QDate first, last;
};
DateRange allDates();
DateRange thisMonth(const QDate& today);

}  // namespace activity
