#include "reports/activity/activity_rows.h"

#include "common/job_status.h"
#include "common/raw_rows.h"
#include "reports/activity/hours_text.h"

namespace activity {
namespace {

const QString kNone = QStringLiteral("---");

QString statusCondition(JobStatus status) {
    switch (status) {
        case JobStatus::Open:
            return jobstatus::isOpen();
        case JobStatus::Closed:
            return jobstatus::isClosed();
        case JobStatus::Both:
            break;
    }
    return QStringLiteral("1");
}

QString iso(const QDate& date) {
    return date.toString(Qt::ISODate);
}

}  // namespace

QString JobEntries::at(int row) const {
    const qsizetype begin = row == 0 ? 0 : ends_[size_t(row - 1)];
    return QString::fromUtf8(texts_.constData() + begin, ends_[size_t(row)] - begin);
}

void JobEntries::append(QByteArrayView job, QByteArrayView name, QByteArrayView description) {
    texts_.append(job).append(", ").append(name).append(": ").append(description);
    ends_.push_back(texts_.size());
}

bool ActivityJobsReader::readPart(Database& db, int budgetMs) {
    // Every job of the plant at most: read straight through SQLite, by the job-number index (a
    // number is on one job only). A part begins after the last job read.
    const QString after = started_ ? QStringLiteral("AND Job > ? ") : QString();
    QVariantList values{iso(filter_.first), iso(filter_.last)};
    if (started_) values << QString::fromUtf8(lastJob_);
    DbError error;
    auto rows =
        RawRows::select(db.filePath(),
                        QStringLiteral("SELECT Job, AcctName, DESCRIPTION FROM JOBLOG WHERE %1 "
                                       "AND (StartDate IS NULL OR StartDate >= ?) "
                                       "AND (DueDate IS NULL OR DueDate <= ?) %2ORDER BY Job")
                            .arg(statusCondition(filter_.status), after),
                        values, error);
    if (!rows) {
        db.noteError(error);
        return false;
    }
    started_ = true;
    const bool ended = readFor(*rows, budgetMs, budgetMs == 0 ? 1 : 256, [&] {
        entries_->append(rows->bytes(0), rows->bytes(1), rows->bytes(2));
    });
    if (!ended) {
        const QByteArray job = rows->bytes(0);  // the row's own bytes: copied to be kept
        lastJob_ = QByteArray(job.constData(), job.size());
        return true;
    }
    if (rows->failed()) {
        db.noteError(rows->error());
        return false;
    }
    done_ = true;
    return true;
}

// Read straight through SQLite, as the job list: a long job's ten thousand rows through QtSql
// cost over twice their read. The codes, names and times repeat from row to row: shared, not
// copied; a day's text is made once for its rows.
std::optional<std::vector<ActivityRow>> activityRows(Database& db, const QString& job) {
    DbError error;
    auto q =
        RawRows::select(db.filePath(),
                        QStringLiteral("SELECT DATE, EMPLID, SLOGINTIME, SLOGOUTTIME, "
                                       "ELAPSED, OPCODE, MATLCODE, QTY FROM MODA WHERE JOB = ? "
                                       "ORDER BY DATE, rowid"),
                        {job}, error);
    if (!q) {
        db.noteError(error);
        return std::nullopt;
    }
    std::vector<ActivityRow> rows;
    QDate lastDate;
    QString lastDateText;
    while (q->next()) {
        ActivityRow row;
        row.date = q->date(0);
        if (row.date != lastDate || lastDateText.isNull()) {
            lastDate = row.date;
            lastDateText = row.date.toString(QStringLiteral("MM/dd/yy"));
        }
        row.dateText = lastDateText;
        row.emplId = q->sharedText(1);
        row.start = q->sharedText(2);
        row.stop = q->sharedText(3);
        row.total = q->sharedText(4);
        const QString matl = q->sharedText(6);
        row.material = q->isNull(5) || matl.size() == 4;
        row.opCode = row.material ? kNone : q->sharedText(5);
        row.matlCode = row.material ? matl : kNone;
        row.quantity = row.material ? q->sharedText(7) : kNone;
        rows.push_back(std::move(row));
    }
    if (q->failed()) {
        db.noteError(q->error());
        return std::nullopt;
    }
    return rows;
}

DateRange allDates() {
    return {QDate(2000, 1, 1), QDate(2080, 12, 31)};
}

DateRange thisMonth(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

}  // namespace activity
