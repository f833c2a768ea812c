#include "reports/activity/job_listing.h"

#include <algorithm>

namespace listing {
namespace {

QDate dateOf(const QVariant& value) {
    return QDate::fromString(value.toString(), Qt::ISODate);
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// -1, 0 or 1 as a is before, with or after b in the column's order.
int compare(const Job& a, const Job& b, int column) {
    auto three = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    auto text = [](const QString& x, const QString& y) {
        return QString::compare(x, y, Qt::CaseInsensitive);
    };
    switch (column) {
        case Open:
            return three(!a.open, !b.open);
        case JobNo:
            return text(a.job, b.job);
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
        case Client:
            return text(a.client, b.client);
        case Csr:
            return text(cellText(a, Csr), cellText(b, Csr));
        case Description:
            return text(a.desc, b.desc);
        case Price:
            return three(a.price.value_or(-1e300), b.price.value_or(-1e300));
        default:
            return 0;
    }
}

}  // namespace

std::optional<std::vector<Job>> jobs(Database& db, const Filter& filter) {
    QString sql = QStringLiteral(
        "SELECT Status, Job, StartDate, ProofDate, PressDate, BindDate, DueDate, AcctName, "
        "CSRCode, \"Desc\", EstCost FROM JOBLOG WHERE 1");
    QVariantList values;
    if (filter.status == activity::JobStatus::Open) sql += QStringLiteral(" AND Status = 0");
    if (filter.status == activity::JobStatus::Closed) sql += QStringLiteral(" AND Status <> 0");
    if (!filter.client.isEmpty()) {
        sql += QStringLiteral(" AND AcctName = ? COLLATE BINARY");
        values << filter.client.left(kStoredClientLength);
    }
    if (filter.useDates) {
        sql += QStringLiteral(
            " AND (StartDate IS NULL OR StartDate >= ?) "
            "AND (DueDate IS NULL OR DueDate <= ?)");
        values << filter.first.toString(Qt::ISODate) << filter.last.toString(Qt::ISODate);
    }
    auto q = db.select(sql + QStringLiteral(" ORDER BY rowid"), values);
    if (!q) return std::nullopt;
    std::vector<Job> result;
    while (q->next()) {
        Job job;
        job.open = q->value(0).toInt() == 0 && !q->value(0).isNull();
        job.job = q->value(1).toString();
        job.start = dateOf(q->value(2));
        job.proof = dateOf(q->value(3));
        job.press = dateOf(q->value(4));
        job.bind = dateOf(q->value(5));
        job.due = dateOf(q->value(6));
        job.client = q->value(7).toString();
        job.csr = q->value(8).toString();
        job.desc = q->value(9).toString();
        if (!q->value(10).isNull()) job.price = q->value(10).toDouble();
        result.push_back(std::move(job));
    }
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
    jobs_ = std::move(jobs);
    sortRows();
    endResetModel();
}

int Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(jobs_.size());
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
    return cellText(jobs_[static_cast<size_t>(index.row())], index.column());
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
    sortRows();
    endResetModel();
}

void Model::sortRows() {
    const int column = sortColumn_;
    const Qt::SortOrder order = sortOrder_;
    std::stable_sort(jobs_.begin(), jobs_.end(), [column, order](const Job& a, const Job& b) {
        const int c = compare(a, b, column);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
}

}  // namespace listing
