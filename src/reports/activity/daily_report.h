#pragma once
// The printed daily activity report: the listed postings of a day, 44 to a portrait page, each
// with the employee's full name and the location spelt out from the shop tables.

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

#include "common/database.h"
#include "common/paged_report.h"
#include "reports/activity/daily_listing.h"

class Printer;

namespace daily {

inline constexpr int kRowsPerPage = 44;
inline constexpr const char* kNoData = "Cannot Print a Report if No Data Available";

// The listed rows as printed: the full name of the first employee whose name field matches,
// and "Dept, Desc" of the operation; what the shop tables lack is printed as posted.
std::optional<std::vector<Row>> reportRows(Database& db, const std::vector<Row>& listed);

// The rows under the frame of every page, to print a page at a time; `reportDate` is the date
// box's text.
PagedReport dailyReport(Printer& printer, std::shared_ptr<const std::vector<Row>> rows,
                        const QString& reportDate, const QDateTime& now);

}  // namespace daily
