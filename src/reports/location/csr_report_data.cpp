#include "reports/location/csr_report_data.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "common/database.h"
#include "common/job_status.h"
#include "common/raw_rows.h"
#include "common/text_rules.h"
#include "reports/location/location_names.h"

namespace location::csr {

namespace {

constexpr int kKeyWidth = 25;
constexpr int kFieldWidth = 35;
constexpr int kPhoneWidth = 14;  // the whole of the job's phone

QString shortDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yy")) : QString(8, u' ');
}

// "0", "00" or an empty code name no CSR; any other code is looked up.
bool namesNoCsr(const QString& code) {
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() ||
           (text::numericValue(trimmed) == 0 &&
            std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'0'; }));
}

// The first name of each SLSID, compared exactly; a Null name is no name.
std::optional<QHash<QString, QString>> csrNames(Database& db) {
    auto rows = db.select(QStringLiteral("SELECT SLSID, SLSNAME FROM SALESMEN ORDER BY rowid"));
    if (!rows) return std::nullopt;
    QHash<QString, QString> names;
    while (rows->next()) {
        const QString id = rows->value(0).toString();
        if (names.contains(id)) continue;
        const QVariant name = rows->value(1);
        names.insert(id, name.isNull() ? QString::fromLatin1(kNoCsr) : name.toString());
    }
    return names;
}

bool lessWithoutCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The group keys of the report, each made once: every distinct CSR name's key, and for each job
// the index of its key.
struct Keys {
    QList<QString> keys;
    QHash<QString, qsizetype> indexOf;
    QList<qsizetype> ofJob;

    qsizetype add(const QString& name) {
        const QString key = text::fixedWidth(name, kKeyWidth);
        auto found = indexOf.constFind(key);
        if (found == indexOf.cend()) {
            found = indexOf.insert(key, keys.size());
            keys << key;
        }
        return *found;
    }
};

// Sorted by key without regard to case, reading order kept among equal keys; every change of the
// exact key starts a group, whose jobs are ordered by job number (reading order among equal
// numbers). The keys are few: each is ranked once and the jobs are counted into place by rank.
// The groups are made a few at a time (next()); a group holds its jobs' places, not copies.
class Grouping {
public:
    Grouping(const CsrJobs& jobs, const Keys& keys) : jobs_(jobs), keys_(keys) {
        QList<qsizetype> byKey(keys.keys.size());
        std::iota(byKey.begin(), byKey.end(), 0);
        std::sort(byKey.begin(), byKey.end(), [&](qsizetype a, qsizetype b) {
            return lessWithoutCase(keys.keys[a], keys.keys[b]);
        });
        QList<qsizetype> rank(keys.keys.size());
        qsizetype ranks = 0;
        for (qsizetype i = 0; i < byKey.size(); ++i) {
            if (i > 0 && lessWithoutCase(keys.keys[byKey[i - 1]], keys.keys[byKey[i]])) ++ranks;
            rank[byKey[i]] = ranks;
        }
        QList<qsizetype> start(ranks + 2, 0);
        for (qsizetype key : keys.ofJob) ++start[rank[key] + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        order_.resize(jobs.size());
        for (qsizetype i = 0; i < jobs.size(); ++i) order_[start[rank[keys.ofJob[i]]]++] = i;
        folded_.resize(size_t(jobs.size()));
        for (qsizetype i = 0; i < jobs.size(); ++i)
            folded_[size_t(i)] = text::foldedKey(jobs.jobNumber(i)).value_or(0);
        run_ = order_.begin();
    }

    // Makes groups for about `budgetMs` (one at least; below 0: all); true once all are made.
    bool next(int budgetMs) {
        QElapsedTimer taken;
        taken.start();
        for (int made = 0; run_ != order_.end(); ++made) {
            if (budgetMs >= 0 && made > 0 && taken.elapsed() >= budgetMs) return false;
            const qsizetype key = keys_.ofJob[*run_];
            const auto end = std::find_if(run_, order_.end(),
                                          [&](qsizetype i) { return keys_.ofJob[i] != key; });
            std::sort(run_, end, [&](qsizetype a, qsizetype b) { return before(a, b); });
            groups_.append({keys_.keys[key], GroupJobs(jobs_, QList<qsizetype>(run_, end))});
            run_ = end;
        }
        return true;
    }
    QList<CsrGroup> take() { return std::exchange(groups_, {}); }

private:
    bool before(qsizetype a, qsizetype b) const {
        const quint64 x = folded_[size_t(a)], y = folded_[size_t(b)];
        if (x != 0 && y != 0) {
            if (x != y) return x < y;
        } else if (const int c =
                       jobs_.jobNumber(a).compare(jobs_.jobNumber(b), Qt::CaseInsensitive);
                   c != 0) {
            return c < 0;
        }
        return a < b;
    }

    const CsrJobs& jobs_;
    const Keys& keys_;
    QList<qsizetype> order_;
    std::vector<quint64> folded_;
    QList<qsizetype>::iterator run_;
    QList<CsrGroup> groups_;
};

QList<CsrGroup> groupByName(const CsrJobs& jobs, const Keys& keys) {
    Grouping grouping(jobs, keys);
    grouping.next(-1);
    return grouping.take();
}

}  // namespace

QString subtitle(Mode mode) {
    switch (mode) {
        case Mode::Open:
            return QStringLiteral("Open Job Listings Sorted in Order They Were Posted");
        case Mode::Closed:
            return QStringLiteral("Closed Job Listings Sorted in Order They Were Posted");
        case Mode::Both:
            break;
    }
    return QStringLiteral("Both Open and Closed Job Listings Sorted in Order They Were Posted");
}

QString CsrJob::line(bool landscape) const {
    QString out = text::fixedWidth(job, 8) + u' ' + shortDate(start) + u' ' + shortDate(due) +
                  u' ' + text::fixedWidth(acctName, kFieldWidth) + u' ' +
                  text::fixedWidth(desc, kFieldWidth) + u' ' +
                  text::fixedWidth(location, kFieldWidth) + u' ';
    if (landscape)
        out += text::fixedWidth(phone, kPhoneWidth) + u' ' +
               text::fixedWidth(QString::number(estCost), 10) + u' ' +
               text::fixedWidth(QString::number(estHrs), 7) + u' ';
    return out + (open ? u'O' : u'C');
}

bool CsrJob::pastDue(const QDate& today) const {
    return !due.isValid() || due < today;
}

QString noJobMatched(Mode mode, const QString& filter) {
    const QString kind = mode == Mode::Open     ? QStringLiteral("open jobs")
                         : mode == Mode::Closed ? QStringLiteral("closed jobs")
                                                : QStringLiteral("jobs");
    const QString prefix = filter.trimmed().left(kKeyWidth);
    const QString why =
        prefix.isEmpty()
            ? QStringLiteral("There are no %1 to report.").arg(kind)
            : QStringLiteral("No CSR whose name begins with \"%1\" (capitals as typed) has %2.")
                  .arg(prefix, kind);
    return QStringLiteral("No job matched: nothing was printed.\r\n") + why;
}

QString csrLine(const QString& key, qsizetype record, const QString& job) {
    return text::fixedWidth(key, kKeyWidth) +
           QStringLiteral("%1").arg(record, 3, 10, QLatin1Char('0')) + QStringLiteral("  ") + job;
}

CsrJob CsrJobs::operator[](qsizetype i) const {
    const Row& r = rows_[i];
    return {texts_.text(r.job),
            r.start,
            r.due,
            shared_[r.acctName],
            texts_.text(r.desc),
            shared_[r.location],
            shared_[r.phone],
            r.estCost,
            r.estHrs,
            r.open,
            shared_[r.csrName]};
}

void CsrJobs::append(const CsrJob& job) {
    rows_.append({texts_.add(job.job), texts_.add(job.desc), job.start, job.due,
                  shared_.add(job.acctName), shared_.add(job.location), shared_.add(job.phone),
                  shared_.add(job.csrName), job.estCost, job.estHrs, job.open});
}

GroupJobs& GroupJobs::operator<<(const CsrJob& job) {
    all_.append(job);
    rows_.append(all_.size() - 1);
    return *this;
}

struct CsrReportReader::State {
    struct Csr {
        qint32 name;  // in the jobs' texts
        qsizetype key;
    };
    struct Location {
        qint32 text;  // in the jobs' texts
        bool failed;
    };
    // The rest as declared: the reading begins before the lowest rowid.
    State(Mode m, const LocationNames& n) : mode(m), names(n) {}
    Mode mode;
    const LocationNames& names;
    std::optional<QHash<QString, QString>> csrs;  // read with the first part
    qint64 lastRow = std::numeric_limits<qint64>::min();
    bool done = false;
    CsrReport report;
    // Codes, names, phones, hours and locations repeat over many jobs: each distinct text is
    // decided once.
    Keys keys;
    std::optional<Grouping> grouping;  // once every job is read, made in parts
    PerText<Csr> csrOf;
    PerText<qint32> acctNameOf, phoneOf;
    PerText<double> hoursOf;
    PerText<Location> locationOf;
    qint32 noPhone = -1, notStarted = -1;  // in the jobs' texts
};

CsrReportReader::CsrReportReader(Mode mode, const LocationNames& names)
    : state_(new State(mode, names)) {}

CsrReportReader::~CsrReportReader() = default;

bool CsrReportReader::done() const {
    return state_->done;
}

bool CsrReportReader::groupPart(int budgetMs) {
    State& s = *state_;
    if (!s.grouping) s.grouping.emplace(s.report.jobs, s.keys);
    return s.grouping->next(budgetMs);
}

CsrReport CsrReportReader::take() {
    State& s = *state_;
    s.report.groups = s.grouping ? s.grouping->take() : groupByName(s.report.jobs, s.keys);
    s.grouping.reset();
    return std::exchange(s.report, {});
}

bool CsrReportReader::readPart(Database& db, int budgetMs) {
    State& s = *state_;
    QString filter;
    if (s.mode == Mode::Open) filter = " AND " + jobstatus::isOpen(QStringLiteral("j"));
    if (s.mode == Mode::Closed) filter = " AND " + jobstatus::isClosed(QStringLiteral("j"));
    if (!s.csrs) {
        s.csrs = csrNames(db);
        if (!s.csrs) return false;
        const qsizetype count = RawRows::rowidSpan(db.filePath(), QStringLiteral("JOBLOG"));
        s.report.jobs.rows_.reserve(count);
        // The most a job's number and description take (8 characters, the description cut to
        // its field), so that the texts are never moved as they grow.
        s.report.jobs.texts_.reserve(count * (8 + kFieldWidth));
        s.keys.ofJob.reserve(count);
        // Read in parts, the names and the room for the jobs are a part of their own: with the
        // first jobs they held the window twice as long as a part.
        if (budgetMs >= 0) return true;
    }
    // Each job's current location is kept by the database (JOBLOCATION); the jobs are read in
    // the order they were added, straight through SQLite.
    DbError error;
    auto rows = RawRows::select(
        db.filePath(),
        QStringLiteral("SELECT j.Job, j.StartDate, j.DueDate, j.AcctName, j.[Desc], j.Status,"
                       " j.CSRCode, j.Phone, j.EstCost, j.EstHrs, l.EmptyCode, j.rowid"
                       " FROM JOBLOG j LEFT JOIN JOBLOCATION l ON l.Job = j.Job"
                       " WHERE j.rowid > ?") +
            filter + QStringLiteral(" ORDER BY j.rowid"),
        {s.lastRow}, error);
    if (!rows) {
        db.noteError(error);
        return false;
    }
    CsrJobs& jobs = s.report.jobs;
    SharedTexts& texts = jobs.shared_;
    if (s.noPhone < 0) {
        s.noPhone = texts.add(QStringLiteral("-----"));
        s.notStarted = texts.add(QString::fromLatin1(kNotStarted));
    }
    const bool ended = readFor(*rows, budgetMs, 1024, [&] {
        CsrJobs::Row& j = jobs.rows_.emplaceBack();
        j.job = jobs.texts_.add(rows->bytes(0));
        j.start = rows->date(1);
        j.due = rows->date(2);
        j.acctName = s.acctNameOf.of(
            *rows, 3, [&](const QString& name) { return texts.add(name.left(kFieldWidth)); });
        j.desc = jobs.texts_.addLeft(rows->bytes(4), kFieldWidth);
        j.open = rows->integer(5) == jobstatus::kOpen;
        const State::Csr& csr = s.csrOf.of(*rows, 6, [&](const QString& code) {
            const QString name = namesNoCsr(code)
                                     ? QString::fromLatin1(kNoCsr)
                                     : s.csrs->value(code, QString::fromLatin1(kNoCsr));
            return State::Csr{texts.add(name), s.keys.add(name)};
        });
        j.csrName = csr.name;
        s.keys.ofJob.append(csr.key);
        j.phone = rows->isNull(7) ? s.noPhone : s.phoneOf.of(*rows, 7, [&](const QString& phone) {
            return texts.add(phone);
        });
        j.estCost = rows->real(8);
        j.estHrs =
            s.hoursOf.of(*rows, 9, [](const QString& hours) { return text::numericValue(hours); });
        j.location = s.notStarted;
        if (!rows->isNull(10)) {
            const State::Location& location = s.locationOf.of(*rows, 10, [&](const QString& code) {
                const CsrLookup found = s.names.forCsrReport(code.trimmed());
                return State::Location{texts.add(found.text.left(kFieldWidth)), found.failed};
            });
            if (location.failed) ++s.report.lookupFailures;
            j.location = location.text;
        }
        s.lastRow = rows->integer(11);
    });
    if (!ended) return true;
    if (rows->failed()) {
        db.noteError(rows->error());
        return false;
    }
    s.done = true;
    if (jobs.size() < jobs.rows_.capacity() / 2) {  // many rowids left unused
        jobs.rows_.squeeze();
        jobs.texts_.squeeze();
        s.keys.ofJob.squeeze();
    }
    return true;
}

QList<CsrGroup> filteredGroups(const QList<CsrGroup>& groups, const QString& filter) {
    const QString prefix = filter.trimmed().left(kKeyWidth);
    if (prefix.isEmpty()) return groups;
    QList<CsrGroup> out;
    for (const CsrGroup& group : groups)
        if (group.key.startsWith(prefix, Qt::CaseSensitive)) out.append(group);
    return out;
}

}  // namespace location::csr
