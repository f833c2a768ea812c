#include "reports/location/location_report_data.h"

#include <QHash>

#include "common/database.h"
#include "common/raw_rows.h"
#include "reports/location/location_names.h"
#include "reports/location/schedule.h"

namespace location {

std::optional<QList<ReportJob>> loadReportJobs(Database& db, const QDate& today) {
    ReportJobsReader reader(today);
    if (!reader.readPart(db, -1)) return std::nullopt;
    return reader.take();
}

bool ReportJobsReader::readPart(Database& db, int budgetMs) {
    // Each job's current location is kept by the database (JOBLOCATION): one pass over the jobs
    // in the order they were added, read straight through SQLite, as the report reads every job
    // of the plant.
    const QString filePath = db.filePath();
    if (!started_) jobs_.reserve(RawRows::rowidSpan(filePath, QStringLiteral("JOBLOG")));
    DbError error;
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
    const bool ended = readFor(*rows, budgetMs, 1024, [&] {
        ReportJob& j = jobs_.emplaceBack();
        j.csrCode = rows->sharedText(0);
        j.job = rows->text(1);
        j.acctName = rows->sharedText(2);
        j.desc = rows->text(3);
        j.start = rows->date(4);
        j.proof = rows->date(5);
        j.press = rows->date(6);
        j.bind = rows->date(7);
        j.due = rows->date(8);
        if (!rows->isNull(9)) {
            j.locationCode = rows->sharedText(9);
            j.locationDate = rows->date(10);
        } else {
            j.locationDate = j.start;
        }
        j.percentage = schedule::percentage(j.start, j.due, j.locationDate);
        j.daysLate = schedule::daysLate(j.start, j.due, today_);
        lastRow_ = rows->integer(11);
    });
    if (!ended) return true;
    if (rows->failed()) {
        db.noteError(rows->error());
        return false;
    }
    done_ = true;
    if (jobs_.size() < jobs_.capacity() / 2) jobs_.squeeze();  // many rowids left unused
    return true;
}

int resolveLocationTexts(QList<ReportJob>& jobs, const LocationNames& names) {
    int failures = 0;
    QHash<QString, WindowLookup> looked;  // each code looked up once, its text shared
    for (ReportJob& job : jobs) {
        if (job.locationCode.isEmpty()) continue;
        auto lookup = looked.constFind(job.locationCode);
        if (lookup == looked.cend())
            lookup = looked.insert(job.locationCode, names.forWindow(job.locationCode));
        job.locationText = lookup->text;
        if (lookup->failed) ++failures;
    }
    return failures;
}

}  // namespace location
