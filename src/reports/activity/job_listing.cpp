#include "reports/activity/job_listing.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "common/job_status.h"
#include "common/raw_rows.h"

namespace listing {
namespace {

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

bool isTextColumn(int column) {
    return column == JobNo || column == Client || column == Csr || column == Description;
}

// -1, 0 or 1 as a is before, with or after b in the order of a column of values.
int compare(const Job& a, const Job& b, int column) {
    auto three = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
        case Open:
            return three(!a.open, !b.open);
        case Start:
            return three(a.start.toJulianDay(), b.start.toJulianDay());
        case Proof:
            return three(a.proof.toJulianDay(), b.proof.toJulianDay());
        case Press:
            return three(a.press.toJulianDay(), b.press.toJulianDay());
        case Bindery:
            return three(a.bind.toJulianDay(), b.bind.toJulianDay());
        case Due:
            return three(a.due.toJulianDay(), b.due.toJulianDay());
        case Price:
            return three(a.price.value_or(-1e300), b.price.value_or(-1e300));
        default:
            return 0;
    }
}

// The price comes in cents, rounded as the listing shows it.
const QString kJobFields = QStringLiteral(
    "Status, Job, StartDate, ProofDate, PressDate, BindDate, DueDate, AcctName, CSRCode,"
    " [Desc], CAST(round(EstCost * 100) AS INTEGER)");

Job jobOf(RawRows& row) {
    Job job;
    job.open = row.integer(0) == jobstatus::kOpen;
    job.job = row.text(1);
    job.start = row.date(2);
    job.proof = row.date(3);
    job.press = row.date(4);
    job.bind = row.date(5);
    job.due = row.date(6);
    job.client = row.sharedText(7);
    job.csr = row.sharedText(8);
    job.desc = row.text(9);
    if (!row.isNull(10)) job.price = double(row.integer(10)) / 100.0;
    return job;
}

}  // namespace

std::optional<std::vector<Job>> jobs(Database& db, const Filter& filter) {
    QString where = QStringLiteral(" WHERE 1");
    QVariantList values;
    if (filter.status == activity::JobStatus::Open) where += " AND " + jobstatus::isOpen();
    if (filter.status == activity::JobStatus::Closed) where += " AND " + jobstatus::isNotOpen();
    if (!filter.client.isEmpty()) {
        where += QStringLiteral(" AND AcctName = ? COLLATE BINARY");
        values << filter.client.left(kStoredClientLength);
    }
    if (filter.useDates) {
        where += QStringLiteral(
            " AND (StartDate IS NULL OR StartDate >= ?) "
            "AND (DueDate IS NULL OR DueDate <= ?)");
        values << filter.first.toString(Qt::ISODate) << filter.last.toString(Qt::ISODate);
    }
    // Every job of the plant may be listed: read straight through SQLite into room reserved
    // first, so that the rows land in place instead of being moved as the list grows.
    DbError error;
    auto q =
        RawRows::select(db.filePath(),
                        QStringLiteral("SELECT ") + kJobFields + QStringLiteral(" FROM JOBLOG") +
                            where + QStringLiteral(" ORDER BY rowid"),
                        values, error);
    if (!q) {
        db.noteError(error);
        return std::nullopt;
    }
    std::vector<Job> result;
    result.reserve(size_t(RawRows::rowidSpan(db.filePath(), QStringLiteral("JOBLOG"))));
    while (q->next()) result.push_back(jobOf(*q));
    if (q->failed()) {
        db.noteError(q->error());
        return std::nullopt;
    }
    if (result.size() < result.capacity() / 2) result.shrink_to_fit();  // a few jobs listed
    return result;
}

std::optional<QStringList> clientNames(Database& db) {
    auto q =
        db.select(QStringLiteral("SELECT AcctName FROM CUSTOMERS WHERE AcctName <> '' "
                                 "ORDER BY rowid"));
    if (!q) return std::nullopt;
    QStringList names;
    while (q->next()) names << q->value(0).toString();
    return names;
}

QStringList sortChoices() {
    return {
        QStringLiteral("Open"),        QStringLiteral("Job #"),      QStringLiteral("Start Date"),
        QStringLiteral("Proof Date"),  QStringLiteral("Press Date"), QStringLiteral("Bindery Date"),
        QStringLiteral("Due Date"),    QStringLiteral("Client"),     QStringLiteral("CSR"),
        QStringLiteral("Description"), QStringLiteral("Price")};
}

QString priceText(const std::optional<double>& price) {
    if (!price) return {};
    return (*price < 0 ? QStringLiteral("-$") : QStringLiteral("$")) +
           QString::number(std::abs(*price), 'f', 2);
}

QString cellText(const Job& job, int column) {
    switch (column) {
        case Open:
            return job.open ? QStringLiteral("   O") : QStringLiteral("   X");
        case JobNo:
            return job.job;
        case Start:
            return dateText(job.start);
        case Proof:
            return dateText(job.proof);
        case Press:
            return dateText(job.press);
        case Bindery:
            return dateText(job.bind);
        case Due:
            return dateText(job.due);
        case Client:
            return job.client;
        case Csr:
            return job.csr == QStringLiteral("0") ? QString() : job.csr;
        case Description:
            return job.desc;
        case Price:
            return priceText(job.price);
        default:
            return {};
    }
}

void Model::setJobs(std::vector<Job> jobs) {
    beginResetModel();
    jobs_ = std::make_shared<const std::vector<Job>>(sortedRows(std::move(jobs)));
    endResetModel();
}

int Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(jobs_->size());
}

int Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        if (role == Qt::TextAlignmentRole && index.column() == Price)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    return cellText((*jobs_)[static_cast<size_t>(index.row())], index.column());
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList heads{"Open",  "Job #",       "Start Date", "Proof",
                                   "Press", "Bindery",     "Due Date",   "Client",
                                   "CSR",   "Description", "Est Price"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= heads.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return heads[section];
}

void Model::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
    beginResetModel();
    jobs_ = std::make_shared<const std::vector<Job>>(sortedRows(*jobs_));
    endResetModel();
}

std::vector<Job> Model::sortedRows(std::vector<Job> jobs) const {
    const int column = sortColumn_;
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    std::vector<size_t> order(jobs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (isTextColumn(column)) {
        // Folded once per job, then compared as plain text.
        std::vector<QString> keys;
        keys.reserve(jobs.size());
        for (const Job& job : jobs) keys.push_back(cellText(job, column).toCaseFolded());
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = compare(jobs[a], jobs[b], column);
            return ascending ? c < 0 : c > 0;
        });
    }
    std::vector<Job> sorted;
    sorted.reserve(jobs.size());
    for (size_t i : order) sorted.push_back(std::move(jobs[i]));
    return sorted;
}

}  // namespace listing
