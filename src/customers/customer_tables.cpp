/*
 * Reads customers, contacts, CSRs and job references for the customer window, and holds the
 * account-number, penalty and tax-flag rules. Every account-number query trims the number through
 * normalAccountNumber and matches it through accounts::sameAccount. readShownCustomer merges the
 * account row and the first client row into the column orders of customerColumns and
 * contactColumns.
 */
#include "customers/customer_tables.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

#include "common/account_numbers.h"
#include "common/job_status.h"
#include "common/text_rules.h"

namespace customers {
// Sorted by name without regard to case, with ties broken by CustomerID; for example, "acme" and
// "ACME" list in id order. A failed query gives nullopt.
std::optional<QList<CustomerEntry>> listCustomers(Database& db) {
    auto q = db.select(QStringLiteral("SELECT CustomerID, AcctNo, AcctName FROM CUSTOMERS"));
    if (!q) return std::nullopt;
    QList<CustomerEntry> entries;
    while (q->next())
        entries.append({q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString()});
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const int byName = QString::compare(a.acctName, b.acctName, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.customerId < b.customerId;
    });
    return entries;
}

namespace {

// Reads the columns in the order of kContactColumns.
Contact contactFrom(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
}

const char* const kContactColumns =
    "SELECT ContactID, Name, Phone, Cell, Email, Notes FROM CONTACTS ";

}  // namespace

// A failed query gives an empty list, the same as a customer with no contacts.
QList<Contact> contactsOf(Database& db, qint64 customerId) {
    QList<Contact> out;
    auto q = db.select(QLatin1StringView(kContactColumns) +
                           QStringLiteral("WHERE CustomerID = ? ORDER BY Name, ContactID"),
                       {customerId});
    while (q && q->next()) out.append(contactFrom(*q));
    return out;
}

// When several contacts share a name, the lowest ContactID wins. Both absence and failure give
// nullopt; callers tell them apart through db.error().
std::optional<Contact> findContact(Database& db, qint64 customerId, const QString& name) {
    auto q = db.select(QLatin1StringView(kContactColumns) +
                           QStringLiteral("WHERE CustomerID = ? AND Name = ? ORDER BY ContactID"),
                       {customerId, name});
    if (!q || !q->next()) return std::nullopt;
    return contactFrom(*q);
}

namespace {

QVariantList valuesOf(const QSqlQuery& q, int from, int count) {
    QVariantList values;
    for (int i = from; i < from + count; ++i) values << q.value(i);
    return values;
}

}  // namespace

ShownCustomer readShownCustomer(Database& db, const CustomerEntry& entry) {
    ShownCustomer shown;
    auto account = db.select(QStringLiteral("SELECT AcctName, MainPhone, SalesManID FROM "
                                            "CUSTOMERS WHERE CustomerID = ?"),
                             {entry.customerId});
    // Without an account row, the name comes from the list entry, and the phone and CSR are Null.
    const bool found = account && account->next();
    const QVariantList own =
        found ? valuesOf(*account, 0, 3) : QVariantList{entry.acctName, QVariant(), QVariant()};
    auto client = db.select(QStringLiteral("SELECT rowid, Addr1, Addr2, City, State, Zip, TAXCODE, "
                                           "VV, Contact, Phone, CellPhone, Email FROM CLIENT "
                                           "WHERE %1 ORDER BY rowid")
                                .arg(accounts::sameAccount(QStringLiteral("ClientID"))),
                            {normalAccountNumber(entry.acctNo)});
    // With no client row, all eleven values stay Null and clientRow stays unset; otherwise the
    // first row by rowid is used.
    QVariantList clientValues(11);
    if (client && client->next()) {
        shown.clientRow = client->value(0).toLongLong();
        clientValues = valuesOf(*client, 1, 11);
    }
    // Interleaves account and client values into customerColumns order: AcctName, Addr1, Addr2,
    // City, State, Zip, MainPhone, TAXCODE, VV, SalesManID.
    shown.customer = QVariantList{own[0]} + clientValues.mid(0, 5) + QVariantList{own[1]} +
                     clientValues.mid(5, 2) + QVariantList{own[2]};
    // Contact, Phone, CellPhone and Email, then a Null for Notes, which the client row does not
    // hold.
    shown.clientContact = clientValues.mid(7, 4) + QVariantList{QVariant()};
    return shown;
}

std::optional<StoredContact> findStoredContact(Database& db, qint64 customerId,
                                               const QString& name) {
    auto q = db.select(QLatin1StringView(kContactColumns) +
                           QStringLiteral("WHERE CustomerID = ? AND Name = ? ORDER BY ContactID"),
                       {customerId, name});
    if (!q || !q->next()) return std::nullopt;
    // Values run Name, Phone, Cell, Email, Notes, the order of contactColumns.
    return StoredContact{q->value(0).toLongLong(), valuesOf(*q, 1, 5)};
}

QList<SalesPerson> salesPeople(Database& db) {
    QList<SalesPerson> out;
    // In table order; a failed query gives an empty list.
    auto q = db.select(QStringLiteral("SELECT SLSID, SLSNAME FROM SALESMEN ORDER BY rowid"));
    while (q && q->next()) out.append({q->value(0).toString(), q->value(1).toString()});
    return out;
}

QString normalAccountNumber(const QString& typed) {
    // Only surrounding blanks are removed; case is kept.
    return typed.trimmed();
}

namespace {

const QString kSameNumber = accounts::sameAccount(QStringLiteral("AcctNo"));

QString jobsSentence(const QStringList& jobs) {
    constexpr int kNamed = 5;
    // For example, one job gives "job A", three give "jobs A, B and C", and seven give "jobs A, B,
    // C, D, E and 2 more".
    if (jobs.size() == 1) return QStringLiteral("job %1").arg(jobs.first());
    if (jobs.size() <= kNamed)
        return QStringLiteral("jobs %1 and %2")
            .arg(jobs.mid(0, jobs.size() - 1).join(u", "), jobs.last());
    return QStringLiteral("jobs %1 and %2 more")
        .arg(jobs.mid(0, kNamed).join(u", "))
        .arg(jobs.size() - kNamed);
}

}  // namespace

std::optional<QStringList> jobsCarrying(Database& db, const QString& acctNo) {
    const QString number = normalAccountNumber(acctNo);
    // Job numbers come back trimmed. UNION drops a job listed in both tables, and the result is
    // ordered by job.
    QString sql = QStringLiteral("SELECT trim(Job) FROM JOBLOG WHERE ") + kSameNumber;
    QVariantList values{number};
    // The archive's table exists only once a job has been archived.
    if (db.tableExists(QStringLiteral("JOBARCH"))) {
        sql += QStringLiteral(" UNION SELECT trim(JOB) FROM JOBARCH WHERE ") + kSameNumber;
        values << number;
    }
    auto q = db.select(sql + QStringLiteral(" ORDER BY 1"), values);
    if (!q) return std::nullopt;
    QStringList jobs;
    while (q->next()) jobs << q->value(0).toString();
    return jobs;
}

std::optional<int> openJobsCarrying(Database& db, const QString& acctNo) {
    // Counts only the jobs jobstatus::isOpen treats as open.
    auto q = db.select(QStringLiteral("SELECT count(*) FROM JOBLOG WHERE ") + jobstatus::isOpen() +
                           " AND " + kSameNumber,
                       {normalAccountNumber(acctNo)});
    if (!q || !q->next()) return std::nullopt;
    return q->value(0).toInt();
}

std::optional<QString> accountNumberInUse(Database& db, const QString& acctNo) {
    const QString number = normalAccountNumber(acctNo);
    // The first holder found wins: a customer, then a job, then a client row.
    auto holder = db.select(QStringLiteral("SELECT AcctName FROM CUSTOMERS WHERE ") + kSameNumber +
                                QStringLiteral(" ORDER BY CustomerID"),
                            {number});
    if (holder && holder->next())
        return QStringLiteral("%1 is held by %2.").arg(number, holder->value(0).toString());
    if (const auto jobs = jobsCarrying(db, number); jobs && !jobs->isEmpty())
        return QStringLiteral("%1 is still carried by %2.").arg(number, jobsSentence(*jobs));
    auto client = db.select(QStringLiteral("SELECT Name FROM CLIENT WHERE %1 ORDER BY rowid")
                                .arg(accounts::sameAccount(QStringLiteral("ClientID"))),
                            {number});
    if (client && client->next())
        return QStringLiteral("%1 is held by %2.").arg(number, client->value(0).toString());
    return std::nullopt;
}

QString formAccountNumber(const QString& acctName) {
    QString number;
    // Keeps only the ASCII letters, uppercased, stopping at eight; other characters, including
    // accented letters, are dropped.
    for (QChar c : acctName) {
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
        if (c >= u'A' && c <= u'Z') number += c;
        if (number.size() == 8) break;
    }
    return number;
}

long long penaltyValue(const QString& text) {
    return text::roundHalfEven(text::numericValue(text));
}

bool penaltyAccepted(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return true;
    // Only plain decimals pass, so "1e3" and "1,5" are refused while blank text is accepted.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(trimmed).hasMatch()) return false;
    const long long value = penaltyValue(trimmed);
    // The rounded value must lie between -9 and 99. For example, "99.4" is accepted and "99.6" is
    // refused.
    return value >= -9 && value <= 99;
}

QString storedPenalty(const QString& text) {
    // Only exactly empty text becomes one blank; text of blanks is kept as typed.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

int taxFlag(const QString& taxCode) {
    // An empty tax code gives -1, and any other code gives 0.
    return taxCode.isEmpty() ? -1 : 0;
}

}  // namespace customers
