#include "reports/activity/job_listing.h"

#include <algorithm>
#include <array>
#include <numeric>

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

// One text per job, its fields joined by a unit separator in one formatting step: a hundred
// thousand jobs read as one value each cost a fraction of eleven values each. The price comes
// in cents, as whole numbers format fast; an empty field is an empty text.
const QString kJobFields = QStringLiteral(
    "printf(replace('%d~%s~%s~%s~%s~%s~%s~%s~%s~%s~%s', '~', char(31)), Status, Job, "
    "StartDate, ProofDate, PressDate, BindDate, DueDate, AcctName, CSRCode, \"Desc\", "
    "CAST(round(EstCost * 100) AS INTEGER))");

// "YYYY-MM-DD"; anything else is no date.
QDate isoDate(QStringView text) {
    if (text.size() != 10) return {};
    return QDate(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

Job jobOf(QStringView fields) {
    std::array<QStringView, 11> f;
    size_t n = 0;
    for (QStringView field : fields.tokenize(QChar(31)))
        if (n < f.size()) f[n++] = field;
    Job job;
    job.open = f[0] == u"0";
    job.job = f[1].toString();
    job.start = isoDate(f[2]);
    job.proof = isoDate(f[3]);
    job.press = isoDate(f[4]);
    job.bind = isoDate(f[5]);
    job.due = isoDate(f[6]);
    job.client = f[7].toString();
    job.csr = f[8].toString();
    job.desc = f[9].toString();
    if (!f[10].isEmpty()) job.price = f[10].toLongLong() / 100.0;
    return job;
}

}  // namespace

std::optional<std::vector<Job>> jobs(Database& db, const Filter& filter) {
    QString where = QStringLiteral(" WHERE 1");
    QVariantList values;
    if (filter.status == activity::JobStatus::Open) where += QStringLiteral(" AND Status = 0");
    if (filter.status == activity::JobStatus::Closed) where += QStringLiteral(" AND Status <> 0");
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
    // Counted first, so that the rows land in place instead of being moved as the list grows.
    auto count = db.select(QStringLiteral("SELECT count(*) FROM JOBLOG") + where, values);
    auto q = db.select(QStringLiteral("SELECT ") + kJobFields + QStringLiteral(" FROM JOBLOG") +
                           where + QStringLiteral(" ORDER BY rowid"),
                       values);
    if (!count || !count->next() || !q) return std::nullopt;
    std::vector<Job> result;
    result.reserve(count->value(0).toULongLong());
    while (q->next()) result.push_back(jobOf(q->value(0).toString()));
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
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    std::vector<size_t> order(jobs_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (isTextColumn(column)) {
        // Folded once per job, then compared as plain text.
        std::vector<QString> keys;
        keys.reserve(jobs_.size());
        for (const Job& job : jobs_) keys.push_back(cellText(job, column).toCaseFolded());
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int c = compare(jobs_[a], jobs_[b], column);
            return ascending ? c < 0 : c > 0;
        });
    }
    std::vector<Job> sorted;
    sorted.reserve(jobs_.size());
    for (size_t i : order) sorted.push_back(std::move(jobs_[i]));
    jobs_ = std::move(sorted);
}

}  // namespace listing
