#pragma once
// The printed job listing: the listed jobs in their shown order, 34 to a landscape page.

#include <QDateTime>
#include <functional>
#include <vector>

#include "reports/activity/job_listing.h"

class Printer;

namespace listing {

inline constexpr int kRowsPerPage = 34;

// "Jobs Sorted by Open, for All Clients, with a Date Range of: 01/01/2000 To 12/31/2080".
QString subtitle(const QString& statusWord, const QString& clientText, const QString& start,
                 const QString& end);

// `progress` is told each row's number (1 on) before the row is drawn.
void printListing(Printer& printer, const std::vector<Job>& jobs, const QString& subtitle,
                  const QDateTime& now, const std::function<void(int)>& progress = {});

}  // namespace listing
