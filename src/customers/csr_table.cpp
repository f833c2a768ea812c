/*
 * Reads, counts, adds and deletes CSR rows of the SALESMEN table, and checks a typed CSR code
 * before it is stored. Every query names the nine columns in kColumns order, which csrOf reads by
 * position and valuesOf fills. Codes are trimmed by normalCode before they are stored, counted or
 * deleted, and each write runs inside a Transaction.
 */
#include "customers/csr_table.h"

#include <QSqlQuery>

#include "common/account_numbers.h"

namespace csr {
namespace {

// This order must match kColumnNames, kCaptions, csrOf's positions and valuesOf's list.
const char* const kColumns =
    "SLSID, SLSNAME, SLSADDR, SLSCITY, SLSSTATE, SLSZIP, SLSPHN, "
    "SLSCOMM, SLSSSN";

const char* const kColumnNames[] = {"SLSID",  "SLSNAME", "SLSADDR", "SLSCITY", "SLSSTATE",
                                    "SLSZIP", "SLSPHN",  "SLSCOMM", "SLSSSN"};
const char* const kCaptions[] = {"CSR Code", "Name",  "Address",    "City", "State",
                                 "Zip",      "Phone", "Commission", "SSN"};

// Fills the fields by position 0 to 8, and also keeps each value as read in stored.
Csr csrOf(const QSqlQuery& row) {
    Csr c{row.value(0).toString(), row.value(1).toString(),
          row.value(2).toString(), row.value(3).toString(),
          row.value(4).toString(), row.value(5).toString(),
          row.value(6).toString(), row.value(7).toString(),
          row.value(8).toString(), {}};
    for (int i = 0; i < 9; ++i) c.stored << row.value(i);
    return c;
}

// Values for the INSERT's nine placeholders, in kColumns order, with the code trimmed.
QVariantList valuesOf(const Csr& c) {
    return {normalCode(c.code), c.name, c.address, c.city, c.state, c.zip, c.phone,
            c.commission,       c.ssn};
}

}  // namespace

QString normalCode(const QString& typed) {
    return typed.trimmed();
}

bool sameCode(const QString& a, const QString& b) {
    return QString::compare(normalCode(a), normalCode(b), Qt::CaseInsensitive) == 0;
}

// A code that is blank after trimming is always refused. The length limit applies only when
// changed is true, so an over-long code passes while it is unchanged.
QString codeRefusal(const QString& typed, bool changed) {
    const QString code = normalCode(typed);
    if (code.isEmpty())
        return QStringLiteral(
            "The CSR Code cannot be blank: type a code of one or two "
            "characters.");
    if (!changed || code.size() <= kMaxCodeLength) return {};
    return QStringLiteral("The CSR Code can have at most %1 characters: jobs keep only %1.")
        .arg(kMaxCodeLength);
}

// Empty both when no row holds the trimmed code and when the lookup fails, since findCsr gives
// nullopt for either.
QString duplicateRefusal(Database& db, const QString& typed) {
    const auto other = findCsr(db, normalCode(typed));
    if (!other) return {};
    return QStringLiteral("The CSR Code \"%1\" is already used by %2: type another code.")
        .arg(other->code, other->name);
}

namespace {

// For example, counted(1, "job") gives "1 job" and counted(0, "job") gives "0 jobs".
QString counted(int n, const char* thing) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1StringView(thing),
                                                QLatin1StringView(n == 1 ? "" : "s"));
}

// A failed query or an empty result sets ok to false and gives 0. Nothing sets ok back to true, so
// one failure stays across several calls.
int countOf(Database& db, const QString& sql, const QVariantList& values, bool& ok) {
    auto q = db.select(sql, values);
    if (!q || !q->next()) {
        ok = false;
        return 0;
    }
    return q->value(0).toInt();
}

}  // namespace

QString CsrUse::text() const {
    return counted(customers, "customer") + QStringLiteral(" and ") + counted(jobs, "job");
}

// Any failed count makes the whole result nullopt instead of a partial total.
std::optional<CsrUse> csrUse(Database& db, const QString& code) {
    const QString c = normalCode(code);
    bool ok = true;
    CsrUse use;
    // A customer names its CSR in its account row, its client row or both.
    use.customers = countOf(db,
                            QStringLiteral("SELECT count(*) FROM (SELECT %1 FROM CUSTOMERS WHERE "
                                           "SalesManID = ? UNION SELECT %2 FROM CLIENT WHERE "
                                           "CSR = ?)")
                                .arg(accounts::accountKey(QStringLiteral("AcctNo")),
                                     accounts::accountKey(QStringLiteral("ClientID"))),
                            {c, c}, ok);
    // Jobs are counted in the live log and, where that table exists, in the archive.
    use.jobs =
        countOf(db, QStringLiteral("SELECT count(*) FROM JOBLOG WHERE CSRCode = ?"), {c}, ok);
    if (db.tableExists(QStringLiteral("JOBARCH")))
        use.jobs +=
            countOf(db, QStringLiteral("SELECT count(*) FROM JOBARCH WHERE CSRCODE = ?"), {c}, ok);
    if (!ok) return std::nullopt;
    return use;
}

// Stars each letter or digit except in the last four characters, leaving punctuation as it is:
// 123-45-6789 becomes ***-**-6789. A value of four characters or fewer is unchanged.
QString maskedSsn(const QString& ssn) {
    QString masked = ssn;
    for (qsizetype i = 0; i + 4 < masked.size(); ++i)
        if (masked[i].isLetterOrNumber()) masked[i] = u'*';
    return masked;
}

// Gives nullopt only when the query fails; a table with no rows gives an empty list.
std::optional<QList<Csr>> listCsrs(Database& db, bool byCode) {
    auto rows = db.select(QStringLiteral("SELECT %1 FROM SALESMEN ORDER BY %2")
                              .arg(QLatin1StringView(kColumns),
                                   byCode ? QStringLiteral("SLSID") : QStringLiteral("rowid")));
    if (!rows) return std::nullopt;
    QList<Csr> out;
    while (rows->next()) out << csrOf(*rows);
    return out;
}

// Matches SLSID exactly as passed, without trimming.
std::optional<Csr> findCsr(Database& db, const QString& code) {
    auto rows = db.select(
        QStringLiteral("SELECT %1 FROM SALESMEN WHERE SLSID = ?").arg(QLatin1StringView(kColumns)),
        {code});
    if (!rows || !rows->next()) return std::nullopt;
    return csrOf(*rows);
}

QStringList columnNames() {
    QStringList names;
    for (const char* name : kColumnNames) names << QLatin1String(name);
    return names;
}

RowEdit::Outcome addCsr(Database& db, const Csr& entry) {
    Transaction transaction(db);
    if (!transaction.isActive() ||
        !db.execute(QStringLiteral("INSERT INTO SALESMEN (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(QLatin1StringView(kColumns)),
                    valuesOf(entry)) ||
        !transaction.commit())
        return {RowEdit::Status::Failed, {}, db.error()};
    return {RowEdit::Status::Written, {}, {}};
}

// Matches the column name case-sensitively and returns the caption at the same index; an unknown
// name gives an empty string.
QString caption(const QString& column) {
    for (int i = 0; i < 9; ++i)
        if (column == QLatin1String(kColumnNames[i])) return QLatin1String(kCaptions[i]);
    return {};
}

// The deleted count is read before the commit, and it is 0 when no row had the code. A failure to
// open the transaction, delete or commit gives nullopt.
std::optional<int> deleteCsr(Database& db, const QString& code) {
    Transaction transaction(db);
    if (!transaction.isActive()) return std::nullopt;
    if (!db.execute(QStringLiteral("DELETE FROM SALESMEN WHERE SLSID = ?"), {normalCode(code)}))
        return std::nullopt;
    const int deleted = db.changedRows();
    if (!transaction.commit()) return std::nullopt;
    return deleted;
}

}  // namespace csr
