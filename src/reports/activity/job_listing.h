#pragma once
// The job listing: the plant's jobs by status, client and date range, as a table model that
// sorts by the value of a column (dates as dates, prices as amounts).

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/database.h"
#include "reports/activity/activity_rows.h"

namespace listing {

struct Filter {
    activity::JobStatus status = activity::JobStatus::Open;
    QString client;  // empty: every client
    bool useDates = false;
    QDate first, last;  // a job without a start or due date is not held back by it
};

struct Job {
    bool open = false;
    QString job;
    QDate start, proof, press, bind, due;
    QString client, csr, desc;
    std::optional<double> price;
};

// JOBLOG's name column keeps 25 characters of the customer's name: a longer name is compared
// on what is stored.
inline constexpr int kStoredClientLength = 25;

std::optional<std::vector<Job>> jobs(Database& db, const Filter& filter);

// The same jobs read a part at a time, for a window that stays answering between the parts:
// each part reads for about `budgetMs` and lets go of the database (a read held open between two
// parts would keep the stations from committing). A job added meanwhile is read with its part.
class JobsReader {
public:
    explicit JobsReader(Filter filter) : filter_(std::move(filter)) {}
    // Reads the next part (below 0: all that is left); false when it failed (the error is in
    // `db`).
    bool readPart(Database& db, int budgetMs);
    bool started() const { return started_; }
    bool done() const { return done_; }
    std::vector<Job> take() { return std::exchange(jobs_, {}); }

private:
    Filter filter_;
    qint64 lastRow_ = std::numeric_limits<qint64>::min();
    bool started_ = false;
    bool done_ = false;
    std::vector<Job> jobs_;
};

// The account names of the customers, in the table's order.
std::optional<QStringList> clientNames(Database& db);

// The sort choices and the column each sorts on (0 based).
QStringList sortChoices();

// The eleven columns as the list and the report show them.
enum Column {
    Open,
    JobNo,
    Start,
    Proof,
    Press,
    Bindery,
    Due,
    Client,
    Csr,
    Description,
    Price,
    ColumnCount
};
QString cellText(const Job& job, int column);
QString priceText(const std::optional<double>& price);  // "$1234.50"

class Model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The jobs in the order chosen last.
    void setJobs(std::vector<Job> jobs);
    // The order the next jobs are set in, the jobs listed now left as they are.
    void setOrder(int column, Qt::SortOrder order);
    const std::vector<Job>& jobs() const { return *jobs_; }
    // The jobs as listed now, kept as they are for as long as the caller holds them (a print).
    std::shared_ptr<const std::vector<Job>> sharedJobs() const { return jobs_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // By the column's value; equal values keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // The jobs put in the chosen order where they are.
    void sortInPlace(std::vector<Job>& jobs) const;

    // Sorted again in place unless a print holds it.
    std::shared_ptr<std::vector<Job>> jobs_ = std::make_shared<std::vector<Job>>();
    int sortColumn_ = JobNo;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace listing
