/*
 * Holds every job line of the location and past-due reports in packed form, and fills it from the
 * database a part at a time. ReportJobsReader::readPart queries JOBLOG left-joined with
 * JOBLOCATION for the rows after the last rowid it read. It appends a Row for each to its
 * ReportJobs and sets done once the query runs out, after which take() hands the jobs over. Shared
 * columns go through the reader's PerText tables into shared_ and locations_, while job numbers
 * and descriptions go into texts_. resolveLocationTexts or useCodesAsLocationTexts fill the
 * location texts afterwards, and operator[] rebuilds a whole ReportJob from those stores on each
 * call.
 */
#include "reports/location/location_report_data.h"

#include "common/database.h"
#include "common/raw_rows.h"
#include "reports/location/location_names.h"
#include "reports/location/schedule.h"

namespace location {

ReportJobs::ReportJobs(const QList<ReportJob>& jobs) {
    for (const ReportJob& job : jobs) append(job);
}

// Builds a fresh ReportJob by value on each call from the row's indices into shared_, texts_ and
// locations_, so a location text set once shows in every job that points to that entry.
ReportJob ReportJobs::operator[](qsizetype i) const {
    const Row& r = rows_[i];
    const Location& location = locations_[r.location];
    return {shared_[r.csrCode],
            texts_.text(r.job),
            shared_[r.acctName],
            texts_.text(r.desc),
            r.start,
            r.proof,
            r.press,
            r.bind,
            r.due,
            location.code,
            r.locationDate,
            r.percentage,
            r.daysLate,
            location.text};
}

// Unlike the reader, this gives each appended job its own location entry even when its code
// repeats; the CSR code and customer name still go through shared_.
void ReportJobs::append(const ReportJob& job) {
    rows_.append({texts_.add(job.job), texts_.add(job.desc), job.start, job.proof, job.press,
                  job.bind, job.due, job.locationDate, job.percentage, job.daysLate,
                  shared_.add(job.csrCode), shared_.add(job.acctName),
                  addLocation(job.locationCode, job.locationText)});
}

// Returns the index of the entry just added; slot 0 is the built-in no-location entry, so the
// first added location is 1.
qint32 ReportJobs::addLocation(const QString& code, const QString& text) {
    locations_.append({code, text});
    return qint32(locations_.size() - 1);
}

bool ReportJobsReader::readPart(Database& db, int budgetMs) {
    // Each job's current location is kept by the database (JOBLOCATION): one pass over the jobs
    // in the order they were added, read straight through SQLite, as the report reads every job
    // of the plant.
    const QString filePath = db.filePath();
    // Only the first part sizes the stores, from the span of rowids in JOBLOG; later parts grow
    // them as needed.
    if (!started_) {
        const qsizetype rowids = RawRows::rowidSpan(filePath, QStringLiteral("JOBLOG"));
        jobs_.rows_.reserve(rowids);
        // The most a job's number and description take (JOBLOG keeps 8 and 47 characters),
        // so that the texts are never moved as they grow: room a job leaves is never touched.
        jobs_.texts_.reserve(rowids * (8 + 47));
    }
    DbError error;
    // The rowid cursor makes each part resume just after the last row read; lastRow_ starts at the
    // smallest qint64, so the first part takes every row.
    auto rows = RawRows::select(
        filePath,
        QStringLiteral("SELECT j.CSRCode, j.Job, j.AcctName, j.[Desc], j.StartDate, j.ProofDate,"
                       " j.PressDate, j.BindDate, j.DueDate, l.Code, l.Date, j.rowid"
                       " FROM JOBLOG j LEFT JOIN JOBLOCATION l ON l.Job = j.Job"
                       " WHERE j.rowid > ? ORDER BY j.rowid"),
        {lastRow_}, error);
    if (!rows) {
        db.noteError(error);
        return false;
    }
    started_ = true;
    const auto text = [&](const QString& t) { return jobs_.shared_.add(t); };
    const bool ended = readFor(*rows, budgetMs, 1024, [&] {
        ReportJobs::Row& j = jobs_.rows_.emplaceBack();
        j.csrCode = csrCodes_.of(*rows, 0, text);
        j.job = jobs_.texts_.add(rows->bytes(1));
        j.acctName = acctNames_.of(*rows, 2, text);
        j.desc = jobs_.texts_.add(rows->bytes(3));
        j.start = rows->date(4);
        j.proof = rows->date(5);
        j.press = rows->date(6);
        j.bind = rows->date(7);
        j.due = rows->date(8);
        // Without a JOBLOCATION row, location stays 0 and the location date falls back to the
        // start date, so the percentage below comes out 0 for such a job.
        if (!rows->isNull(9)) {
            j.location = locations_.of(
                *rows, 9, [&](const QString& code) { return jobs_.addLocation(code); });
            j.locationDate = rows->date(10);
        } else {
            j.locationDate = j.start;
        }
        j.percentage = schedule::percentage(j.start, j.due, j.locationDate);
        j.daysLate = schedule::daysLate(j.start, j.due, today_);
        // Recorded for each row, so that if the budget runs out here the next part's query starts
        // after this job.
        lastRow_ = rows->integer(11);
    });
    // Not ended means the time budget ran out with rows still to read; the caller calls readPart
    // again.
    if (!ended) return true;
    if (rows->failed()) {
        db.noteError(rows->error());
        return false;
    }
    done_ = true;
    // Gives back memory when fewer than half the reserved rows were used, e.g. 10,000 rowids
    // reserved and 4,000 jobs read.
    if (jobs_.size() < jobs_.rows_.capacity() / 2) {  // many rowids left unused
        jobs_.rows_.squeeze();
        jobs_.texts_.squeeze();
    }
    return true;
}

int resolveLocationTexts(ReportJobs& jobs, const LocationNames& names) {
    int failures = 0;
    for (ReportJobs::Location& location : jobs.locations_) {
        // Skips slot 0 and any location without a code; their text stays as it was.
        if (location.code.isEmpty()) continue;
        const WindowLookup lookup = names.forWindow(location.code);
        location.text = lookup.text;
        if (lookup.failed) ++failures;
    }
    return failures;
}

void useCodesAsLocationTexts(ReportJobs& jobs) {
    for (ReportJobs::Location& location : jobs.locations_) location.text = location.code;
}

}  // namespace location
