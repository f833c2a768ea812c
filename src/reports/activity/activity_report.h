#pragma once
// The printed job activity report: the job's rows, 42 to a portrait page, under the activity
// page header.

#include <functional>
#include <vector>

#include "reports/activity/activity_header.h"
#include "reports/activity/activity_rows.h"

namespace activity {

inline constexpr int kActivityRowsPerPage = 42;
inline constexpr const char* kActivityTitle =
    "A C T I V I T Y   R E P O R T  --  F I L E   C O N T E N T";

void printActivityReport(Printer& printer, const HeaderPage& header,
                         const std::vector<ActivityRow>& rows, const QDateTime& now,
                         const std::function<void(int)>& progress = {});

}  // namespace activity
