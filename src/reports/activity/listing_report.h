#pragma once
// The printed job listing: the listed jobs in their shown order, 34 to a landscape page.

#include <QDateTime>
#include <memory>
#include <vector>

#include "common/paged_report.h"
#include "reports/activity/job_listing.h"

class Printer;

namespace listing {

inline constexpr int kRowsPerPage = 34;

// "Jobs Sorted by Open, for All Clients, with a Date Range of: 01/01/2000 To 12/31/2080".
QString subtitle(const QString& statusWord, const QString& clientText, const QString& start,
                 const QString& end);

// The listing of `jobs` in their order, to print a page at a time; the jobs are shared with the
// list they were shown in, which may have moved on by the time a page is drawn.
PagedReport listingReport(Printer& printer, std::shared_ptr<const std::vector<Job>> jobs,
                          const QString& subtitle, const QDateTime& now);

}  // namespace listing
