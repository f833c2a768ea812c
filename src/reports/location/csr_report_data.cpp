#include "reports/location/csr_report_data.h"

#include <QHash>
#include <algorithm>
#include <numeric>

#include "common/database.h"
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

// Sorted by name without regard to case, reading order kept among equal names; every change
// of the exact name starts a group. The names are few: each one's key is made and ranked once,
// and the jobs are ordered by their key's rank.
QList<CsrGroup> groupByName(const QList<CsrJob>& jobs) {
    QHash<QString, qsizetype> keyOfName;
    QList<QString> keys;
    QList<qsizetype> keyOfJob;
    keyOfJob.reserve(jobs.size());
    for (const CsrJob& job : jobs) {
        auto found = keyOfName.constFind(job.csrName);
        if (found == keyOfName.cend()) {
            found = keyOfName.insert(job.csrName, keys.size());
            keys << text::fixedWidth(job.csrName, kKeyWidth);
        }
        keyOfJob << *found;
    }
    QList<qsizetype> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [&](qsizetype a, qsizetype b) { return lessWithoutCase(keys[a], keys[b]); });
    QList<qsizetype> rank(keys.size());
    for (qsizetype i = 0, r = 0; i < byKey.size(); ++i) {
        if (i > 0 && lessWithoutCase(keys[byKey[i - 1]], keys[byKey[i]])) ++r;
        rank[byKey[i]] = r;
    }
    QList<qsizetype> order(jobs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return rank[keyOfJob[a]] < rank[keyOfJob[b]];
    });
    // Each run of one exact key is a group, its jobs by job number (reading order among equal
    // numbers); indexes are sorted, and each job is copied once.
    QList<CsrGroup> groups;
    for (auto run = order.begin(); run != order.end();) {
        const QString& key = keys[keyOfJob[*run]];
        const auto end =
            std::find_if(run, order.end(), [&](qsizetype i) { return keys[keyOfJob[i]] != key; });
        std::stable_sort(run, end, [&](qsizetype a, qsizetype b) {
            return lessWithoutCase(jobs[a].job, jobs[b].job);
        });
        CsrGroup group{key, {}};
        group.jobs.reserve(end - run);
        for (auto i = run; i != end; ++i) group.jobs.append(jobs[*i]);
        groups.append(std::move(group));
        run = end;
    }
    return groups;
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

std::optional<CsrReport> loadCsrReport(Database& db, Mode mode, const LocationNames& names) {
    const auto csrs = csrNames(db);
    if (!csrs) return std::nullopt;
    QString filter;
    if (mode == Mode::Open) filter = QStringLiteral(" WHERE j.Status = 0");
    if (mode == Mode::Closed) filter = QStringLiteral(" WHERE j.Status = 1");
    // Each job's current location is kept by the database (JOBLOCATION); every job is read in
    // one pass straight through SQLite.
    DbError error;
    auto rows = RawRows::select(
        db.filePath(),
        QStringLiteral("SELECT j.Job, j.StartDate, j.DueDate, j.AcctName, j.\"Desc\", j.Status,"
                       " j.CSRCode, j.Phone, j.EstCost, j.EstHrs, l.EmptyCode"
                       " FROM JOBLOG j LEFT JOIN JOBLOCATION l ON l.Job = j.Job") +
            filter + QStringLiteral(" ORDER BY j.rowid"),
        {}, error);
    if (!rows) {
        db.noteError(error);
        return std::nullopt;
    }
    CsrReport report;
    report.jobs.reserve(
        RawRows::countOf(db.filePath(), QStringLiteral("SELECT count(*) FROM JOBLOG j") + filter));
    QHash<QString, CsrLookup> looked;  // each code's text, looked up once
    QHash<QString, QString> csrOf;     // each CSR code's name, decided once
    while (rows->next()) {
        CsrJob j;
        j.job = rows->text(0);
        j.start = rows->date(1);
        j.due = rows->date(2);
        j.acctName = rows->sharedText(3).left(kFieldWidth);
        j.desc = rows->text(4).left(kFieldWidth);
        j.open = rows->integer(5) == 0;
        const QString code = rows->sharedText(6);
        auto csr = csrOf.constFind(code);
        if (csr == csrOf.cend())
            csr = csrOf.insert(code, namesNoCsr(code)
                                         ? QString::fromLatin1(kNoCsr)
                                         : csrs->value(code, QString::fromLatin1(kNoCsr)));
        j.csrName = *csr;
        j.phone = rows->isNull(7) ? QStringLiteral("-----") : rows->sharedText(7);
        j.estCost = rows->real(8);
        j.estHrs = text::numericValue(rows->sharedText(9));
        j.location = QString::fromLatin1(kNotStarted);
        if (!rows->isNull(10)) {
            const QString trimmed = rows->sharedText(10).trimmed();
            auto lookup = looked.constFind(trimmed);
            if (lookup == looked.cend())
                lookup = looked.insert(trimmed, names.forCsrReport(trimmed));
            if (lookup->failed) ++report.lookupFailures;
            j.location = lookup->text.left(kFieldWidth);
        }
        report.jobs.append(std::move(j));
    }
    if (rows->failed()) {
        db.noteError(rows->error());
        return std::nullopt;
    }
    report.groups = groupByName(report.jobs);
    return report;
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
