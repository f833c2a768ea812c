#pragma once
// The office's long reads and a plant's identity taken in one go, as tests and benchmarks compare
// them. The program reads the reports a part at a time (their readers), answering its window
// between the parts, and asks a plant's identity only where it needs it.

#include <optional>

#include "common/database.h"
#include "reports/activity/activity_rows.h"
#include "reports/location/csr_report_data.h"
#include "reports/location/location_report_data.h"
#include "common/plant_schema.h"
#include "station/posting/pending_postings.h"

namespace wholereads {

// Every job with its figures on `today`; nullopt when the tables cannot be read (the error is
// in `db`).
inline std::optional<location::ReportJobs> reportJobs(Database& db, const QDate& today) {
    location::ReportJobsReader reader(today);
    if (!reader.readPart(db, -1)) return std::nullopt;
    return reader.take();
}

// Every job of the CSR report's mode, the same way.
inline std::optional<location::csr::CsrReport> csrReport(Database& db, location::csr::Mode mode,
                                                         const location::LocationNames& names) {
    location::csr::CsrReportReader reader(mode, names);
    if (!reader.readPart(db, -1)) return std::nullopt;
    return reader.take();
}

// Job Activity's job list whole.
inline std::optional<activity::JobEntries> activityJobs(Database& db,
                                                        const activity::JobFilter& filter) {
    activity::ActivityJobsReader reader(filter);
    if (!reader.readPart(db, -1)) return std::nullopt;
    return std::move(*reader.entries());
}

// The plant whose database is `databaseFile`, as kept postings name it: its identity and path.
inline pending::Plant plantOf(const QString& databaseFile) {
    Database db = Database::open(databaseFile);
    return {db.isOpen() ? schema::plantIdentity(db) : QString(), pending::pathOf(databaseFile)};
}

}  // namespace wholereads
