#include "reports/activity/job_listing.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "common/job_status.h"
#include "common/raw_rows.h"
#include "common/text_rules.h"

namespace listing {
namespace {

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

bool isTextColumn(int column) {
    return column == JobNo || column == Client || column == Csr || column == Description;
}

// An unsigned number that orders as the signed one does.
quint64 ordered(qint64 value) {
    return quint64(value) ^ (quint64(1) << 63);
}

// An unsigned number that orders as the amount does (0 and -0 alike).
quint64 ordered(double value) {
    if (value == 0) value = 0;
    const auto bits = std::bit_cast<quint64>(value);
    return bits >> 63 ? ~bits : bits | (quint64(1) << 63);
}

// The key of a job in a column of values: later days, higher prices, closed jobs after open.
quint64 valueKey(const Job& job, int column) {
    switch (column) {
        case Open:
            return job.open ? 0 : 1;
        case Start:
            return ordered(job.start.toJulianDay());
        case Proof:
            return ordered(job.proof.toJulianDay());
        case Press:
            return ordered(job.press.toJulianDay());
        case Bindery:
            return ordered(job.bind.toJulianDay());
        case Due:
            return ordered(job.due.toJulianDay());
        case Price:
            return ordered(job.price.value_or(-1e300));
        default:
            return 0;
    }
}

// Each job's text in a column as its rank among the column's distinct texts, folded as a reader
// compares them: the texts repeat (a few hundred descriptions, clients and CSRs over a plant's
// jobs), and each distinct one is folded and ordered once.
std::vector<quint64> textRanks(const std::vector<Job>& jobs, int column) {
    std::vector<quint64> keys(jobs.size());
    QHash<QString, quint64> indexOf;
    std::vector<QString> folded;
    for (size_t i = 0; i < jobs.size(); ++i) {
        const QString text = cellText(jobs[i], column);
        auto found = indexOf.constFind(text);
        if (found == indexOf.cend()) {
            found = indexOf.insert(text, folded.size());
            folded.push_back(text.toCaseFolded());
        }
        keys[i] = *found;
    }
    std::vector<quint64> byText(folded.size());
    std::iota(byText.begin(), byText.end(), quint64(0));
    std::sort(byText.begin(), byText.end(),
              [&](quint64 a, quint64 b) { return folded[a] < folded[b]; });
    std::vector<quint64> rank(folded.size());
    for (size_t k = 0, r = 0; k < byText.size(); ++k) {
        if (k > 0 && folded[byText[k - 1]] < folded[byText[k]]) ++r;
        rank[byText[k]] = r;
    }
    for (quint64& key : keys) key = rank[key];
    return keys;
}

// Each job's number as its folded key (text::foldedKey), when every number has one: job numbers
// differ from job to job, for which ranking distinct texts would rank every job.
std::optional<std::vector<quint64>> foldedJobNumbers(const std::vector<Job>& jobs) {
    std::vector<quint64> keys(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        const std::optional<quint64> key = text::foldedKey(jobs[i].job);
        if (!key) return std::nullopt;
        keys[i] = *key;
    }
    return keys;
}

std::vector<quint64> sortKeys(const std::vector<Job>& jobs, int column) {
    if (column == JobNo)
        if (auto folded = foldedJobNumbers(jobs)) return std::move(*folded);
    if (isTextColumn(column)) return textRanks(jobs, column);
    std::vector<quint64> keys(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) keys[i] = valueKey(jobs[i], column);
    return keys;
}

// The price comes in cents, rounded as the listing shows it.
const QString kJobFields = QStringLiteral(
    "Status, Job, StartDate, ProofDate, PressDate, BindDate, DueDate, AcctName, CSRCode,"
    " [Desc], CAST(round(EstCost * 100) AS INTEGER)");
constexpr int kRowidField = 11;  // after the job's fields

void read(RawRows& row, Job& job) {
    job.open = row.integer(0) == jobstatus::kOpen;
    job.job = row.blockText(1);
    job.start = row.date(2);
    job.proof = row.date(3);
    job.press = row.date(4);
    job.bind = row.date(5);
    job.due = row.date(6);
    job.client = row.sharedText(7);
    job.csr = row.sharedText(8);
    job.desc = row.blockText(9);
    if (!row.isNull(10)) job.price = double(row.integer(10)) / 100.0;
}

}  // namespace

std::optional<std::vector<Job>> jobs(Database& db, const Filter& filter) {
    JobsReader reader(filter);
    if (!reader.readPart(db, -1)) return std::nullopt;
    return reader.take();
}

bool JobsReader::readPart(Database& db, int budgetMs) {
    QString where = QStringLiteral(" WHERE rowid > ?");
    QVariantList values{lastRow_};
    if (filter_.status == activity::JobStatus::Open) where += " AND " + jobstatus::isOpen();
    if (filter_.status == activity::JobStatus::Closed) where += " AND " + jobstatus::isNotOpen();
    if (!filter_.client.isEmpty()) {
        where += QStringLiteral(" AND AcctName = ? COLLATE BINARY");
        values << filter_.client.left(kStoredClientLength);
    }
    if (filter_.useDates) {
        where += QStringLiteral(
            " AND (StartDate IS NULL OR StartDate >= ?) "
            "AND (DueDate IS NULL OR DueDate <= ?)");
        values << filter_.first.toString(Qt::ISODate) << filter_.last.toString(Qt::ISODate);
    }
    // Every job of the plant may be listed: read straight through SQLite into room reserved
    // first, so that the rows land in place instead of being moved as the list grows.
    if (!started_)
        jobs_.reserve(size_t(RawRows::rowidSpan(db.filePath(), QStringLiteral("JOBLOG"))));
    DbError error;
    auto q = RawRows::select(db.filePath(),
                             QStringLiteral("SELECT ") + kJobFields +
                                 QStringLiteral(", rowid FROM JOBLOG") + where +
                                 QStringLiteral(" ORDER BY rowid"),
                             values, error);
    if (!q) {
        db.noteError(error);
        return false;
    }
    started_ = true;
    const bool ended = readFor(*q, budgetMs, 1024, [&] {
        read(*q, jobs_.emplace_back());
        lastRow_ = q->integer(kRowidField);
    });
    if (!ended) return true;
    if (q->failed()) {
        db.noteError(q->error());
        return false;
    }
    done_ = true;
    if (jobs_.size() < jobs_.capacity() / 2) jobs_.shrink_to_fit();  // a few jobs listed
    return true;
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

void Model::setOrder(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount) return;
    sortColumn_ = column;
    sortOrder_ = order;
}

void Model::setJobs(std::vector<Job> jobs) {
    beginResetModel();
    sortInPlace(jobs);
    jobs_ = std::make_shared<std::vector<Job>>(std::move(jobs));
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
    setOrder(column, order);
    beginResetModel();
    if (jobs_.use_count() > 1) jobs_ = std::make_shared<std::vector<Job>>(*jobs_);  // printing
    sortInPlace(*jobs_);
    endResetModel();
}

void Model::sortInPlace(std::vector<Job>& jobs) const {
    // Every job's key made first, then the keys sorted with the jobs' places, and each job moved
    // once to its place: a plant's jobs are sorted in a click, in the memory they are in (new
    // memory of that size costs more to touch than the sort).
    const std::vector<quint64> keys = sortKeys(jobs, sortColumn_);
    std::vector<std::pair<quint64, size_t>> order(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) order[i] = {keys[i], i};
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return b.first < a.first; });
    // Each cycle of places: the job at `place` comes from the place `order` names for it.
    std::vector<bool> placed(jobs.size());
    for (size_t start = 0; start < jobs.size(); ++start) {
        if (placed[start]) continue;
        Job held = std::move(jobs[start]);
        for (size_t place = start;;) {
            placed[place] = true;
            const size_t from = order[place].second;
            if (from == start) {
                jobs[place] = std::move(held);
                break;
            }
            jobs[place] = std::move(jobs[from]);
            place = from;
        }
    }
}

}  // namespace listing
