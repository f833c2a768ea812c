#pragma once
// The printed location and past-due reports: 34 jobs to a landscape page, under the plant's
// page frame. The location report ends each line with the job's location, the date of its last
// posting and a coloured square; the past-due report with a schedule bar and its status.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <functional>

#include "reports/location/location_report_data.h"

class Printer;

namespace location {

inline constexpr int kJobsPerPage = 34;

enum class ReportKind { Location, PastDue };

// What the window says when the plant has no job to print.
QString noJobToReport(ReportKind kind);

// The number of pages for `jobs` lines.
qsizetype reportPages(qsizetype jobs);

// Told after each page but the last (page, pages); false stops the report there, its pages so
// far a whole document.
using PageDone = std::function<bool(qsizetype page, qsizetype pages)>;

// The report printed a page at a time, for a window that lets its user work (and cancel)
// between pages. The jobs are kept by reference: they outlive the report.
class JobReportPages {
public:
    JobReportPages(Printer& printer, ReportKind kind, const QList<ReportJob>& jobs,
                   const QDateTime& now);
    // Draws the next page; false once the last is done and the report ended.
    bool printNext();
    // Ends the report on the last page drawn.
    void stop();
    bool finished() const { return ended_ || pages_ == 0; }
    qsizetype printed() const { return page_; }
    qsizetype pages() const { return pages_; }

private:
    Printer& printer_;
    ReportKind kind_;
    const QList<ReportJob>& jobs_;
    QDateTime now_;
    qsizetype pages_;
    qsizetype page_ = 0;
    bool ended_ = false;
};

// Prints every job; nothing when there is none. Returns the number of pages drawn.
qsizetype printJobReport(Printer& printer, ReportKind kind, const QList<ReportJob>& jobs,
                         const QDateTime& now, const PageDone& pageDone = {});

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
