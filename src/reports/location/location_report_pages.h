#pragma once
// The printed location and past-due reports: 34 jobs to a landscape page, under the plant's
// page frame. The location report ends each line with the job's location, the date of its last
// posting and a coloured square; the past-due report with a schedule bar and its status.

#include <QColor>
#include <QDateTime>
#include <QList>
#include "common/paged_report.h"
#include "reports/location/location_report_data.h"

class Printer;

namespace location {

inline constexpr int kJobsPerPage = 34;

enum class ReportKind { Location, PastDue };

// What the window says when the plant has no job to print.
QString noJobToReport(ReportKind kind);

// The number of pages for `jobs` lines.
qsizetype reportPages(qsizetype jobs);

// The report of `jobs`, to print a page at a time; none when there is no job.
PagedReport jobReport(Printer& printer, ReportKind kind, ReportJobs jobs, const QDateTime& now);

// Prints every job; nothing when there is none. Returns the number of pages drawn.
int printJobReport(Printer& printer, ReportKind kind, const ReportJobs& jobs, const QDateTime& now,
                   const PagedReport::PageDone& pageDone = {});

// The status square's look for a percentage: its colour, and whether it is filled.
struct Square {
    QColor colour;
    bool filled;
};
Square statusSquare(int percentage);

// The past-due report's bar and status text for one job.
struct ScheduleBar {
    QColor colour;
    bool filled;
    double end;           // the bar runs from x 545 to here
    QString status;       // right-aligned at the frame's right edge
    bool notStartedMark;  // "Not Started" printed at x 590 beside the bar
};
ScheduleBar scheduleBar(const ReportJob& job);

}  // namespace location
