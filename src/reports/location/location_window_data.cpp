/*
 * Runs the job location window's queries on a Database. They read the open job numbers and
 * customer names for its pickers, a change stamp over the open jobs, one customer's jobs, and one
 * job's header with its stock description and activity rows. Each query returns nothing or a
 * failure result when its select fails. Lists are read in rowid order and then sorted ignoring
 * case.
 */
#include "reports/location/location_window_data.h"

#include <QSet>
#include <algorithm>

#include "common/database.h"
#include "common/job_status.h"

namespace location {

namespace {

// Parses the stored text as an ISO date (yyyy-MM-dd); any other text gives an invalid QDate.
QDate dateOf(const QVariant& value) {
    return QDate::fromString(value.toString(), Qt::ISODate);
}

void sortWithoutCase(QStringList& list) {
    // Stable, so entries that differ only in case keep their stored order.
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

}  // namespace

std::optional<PickerLists> openJobPickers(Database& db) {
    // isOpen() supplies the SQL condition for an open job, placed into the query's text.
    auto rows = db.select(QStringLiteral("SELECT Job, AcctName FROM JOBLOG WHERE %1 ORDER BY rowid")
                              .arg(jobstatus::isOpen()));
    if (!rows) return std::nullopt;
    PickerLists out;
    QSet<QString> seen;
    while (rows->next()) {
        out.jobs << rows->value(0).toString();
        const QString name = rows->value(1).toString();
        // Names that differ only in letter case are different customers here.
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            out.customers << name;
        }
    }
    sortWithoutCase(out.customers);
    sortWithoutCase(out.jobs);
    return out;
}

QString openJobsStamp(Database& db) {
    auto rows =
        db.select(QStringLiteral("SELECT count(*) || ' ' || total(rowid) FROM JOBLOG WHERE ") +
                  jobstatus::isOpen());
    // Empty when the query fails or returns no row.
    if (!rows || !rows->next()) return {};
    return rows->value(0).toString();
}

std::optional<QStringList> jobsOfCustomer(Database& db, const QString& customer) {
    // COLLATE BINARY makes the match exact, letter case included.
    auto rows = db.select(QStringLiteral("SELECT Job FROM JOBLOG WHERE AcctName = ? COLLATE BINARY"
                                         " ORDER BY rowid"),
                          {customer});
    if (!rows) return std::nullopt;
    QStringList jobs;
    while (rows->next()) jobs << rows->value(0).toString();
    sortWithoutCase(jobs);
    return jobs;
}

Found<JobView> loadJobView(Database& db, const QString& job) {
    auto header = db.select(QStringLiteral("SELECT Job, AcctName, [Desc], StockNo, StartDate,"
                                           " ProofDate, DueDate FROM JOBLOG WHERE Job = ?"),
                            {job});
    if (!header) return Found<JobView>::failure();
    // Tells a failed read apart from a job number that matches no row.
    if (!header->next()) return Found<JobView>::nothing();
    JobView view;
    view.job = header->value(0).toString();
    view.acctName = header->value(1).toString();
    view.desc = header->value(2).toString();
    view.stockNo = header->value(3).toString();
    view.start = dateOf(header->value(4));
    view.proof = dateOf(header->value(5));
    view.due = dateOf(header->value(6));
    auto stock =
        db.select(QStringLiteral("SELECT [DESC] FROM STOCK WHERE STOCKID = ?"), {view.stockNo});
    if (!stock) return Found<JobView>::failure();
    if (stock->next()) view.stockDesc = stock->value(0).toString();
    auto rows = db.select(QStringLiteral("SELECT Date, LogInTime, Code, OrderBy FROM JOB"
                                         " WHERE Job = ? ORDER BY rowid"),
                          {view.job});
    if (!rows) return Found<JobView>::failure();
    while (rows->next()) {
        const QVariant orderBy = rows->value(3);
        QString code = rows->value(2).toString();
        // A non-null OrderBy is appended after a hyphen, e.g. code X with OrderBy 2 becomes X-2.
        if (!orderBy.isNull()) code += u'-' + orderBy.toString();
        // The login time is cut to its first eight characters, hh:mm:ss.
        view.rows.append({dateOf(rows->value(0)), rows->value(1).toString().left(8), code});
    }
    return view;
}

}  // namespace location
