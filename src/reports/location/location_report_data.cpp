#include "reports/location/location_report_data.h"

#include "common/database.h"
#include "reports/location/location_names.h"
#include "reports/location/schedule.h"

namespace location {

namespace {
QDate dateOf(const QVariant& value) {
    return QDate::fromString(value.toString(), Qt::ISODate);
}
}  // namespace

std::optional<QHash<QString, LastLocation>> lastLocations(Database& db, LocationRows which) {
    // Each job's last row is found by seeks in the index on (Job, OrderBy): one for the rows
    // without OrderBy and, where rows below 1 count too, one for those. They are rare, which
    // the planner is told, so that it keeps to that index.
    const QString emptyOnly =
        QStringLiteral("(SELECT max(rowid) FROM JOB WHERE Job = j.Job AND OrderBy IS NULL)");
    const QString last = which == LocationRows::EmptyOnly
                             ? emptyOnly
                             : QStringLiteral(
                                   "max(coalesce(%1, 0), coalesce((SELECT max(rowid) FROM JOB"
                                   " WHERE Job = j.Job AND likelihood(OrderBy < 1, 0.001)), 0))")
                                   .arg(emptyOnly);
    auto rows = db.select(
        QStringLiteral("SELECT j.Job, l.Code, l.Date FROM JOBLOG j JOIN JOB l ON l.rowid = ") +
        last);
    if (!rows) return std::nullopt;
    QHash<QString, LastLocation> out;
    out.reserve(1024);
    while (rows->next())
        out.insert(rows->value(0).toString(), {rows->value(1).toString(), dateOf(rows->value(2))});
    return out;
}

std::optional<QList<ReportJob>> loadReportJobs(Database& db, const QDate& today) {
    const auto locations = lastLocations(db, LocationRows::EmptyOrBelowOne);
    if (!locations) return std::nullopt;
    auto rows = db.select(QStringLiteral(
        "SELECT CSRCode, Job, AcctName, \"Desc\", StartDate, ProofDate, PressDate, BindDate,"
        " DueDate FROM JOBLOG ORDER BY rowid"));
    if (!rows) return std::nullopt;
    QList<ReportJob> jobs;
    jobs.reserve(locations->size());
    while (rows->next()) {
        ReportJob j;
        j.csrCode = rows->value(0).toString();
        j.job = rows->value(1).toString();
        j.acctName = rows->value(2).toString();
        j.desc = rows->value(3).toString();
        j.start = dateOf(rows->value(4));
        j.proof = dateOf(rows->value(5));
        j.press = dateOf(rows->value(6));
        j.bind = dateOf(rows->value(7));
        j.due = dateOf(rows->value(8));
        const LastLocation last = locations->value(j.job, {QString(), j.start});
        j.locationCode = last.code;
        j.locationDate = last.date;
        j.percentage = schedule::percentage(j.start, j.due, j.locationDate);
        j.daysLate = schedule::daysLate(j.start, j.due, today);
        jobs.append(std::move(j));
    }
    return jobs;
}

int resolveLocationTexts(QList<ReportJob>& jobs, const LocationNames& names) {
    int failures = 0;
    for (ReportJob& job : jobs) {
        if (job.locationCode.isEmpty()) continue;
        const WindowLookup lookup = names.forWindow(job.locationCode);
        job.locationText = lookup.text;
        if (lookup.failed) ++failures;
    }
    return failures;
}

}  // namespace location
