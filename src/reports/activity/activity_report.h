#pragma once
// The printed job activity report: the job's rows, 41 to a portrait page (as many as end above
// the bottom margin), under the activity page header.

#include <memory>
#include <vector>

#include "common/paged_report.h"
#include "reports/activity/activity_header.h"
#include "reports/activity/activity_rows.h"

namespace activity {

inline constexpr int kActivityRowsPerPage = 41;
inline constexpr const char* kActivityTitle =
    "A C T I V I T Y   R E P O R T  --  F I L E   C O N T E N T";

// The job's rows under the header on every page, to print a page at a time; the rows are shared
// with the window's list.
PagedReport activityReport(Printer& printer, HeaderPage header,
                           std::shared_ptr<const std::vector<ActivityRow>> rows,
                           const QDateTime& now);

}  // namespace activity
