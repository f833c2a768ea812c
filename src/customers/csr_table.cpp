#include "customers/csr_table.h"

#include <QSqlQuery>

namespace csr {
namespace {

const char* const kColumns =
    "SLSID, SLSNAME, SLSADDR, SLSCITY, SLSSTATE, SLSZIP, SLSPHN, "
    "SLSCOMM, SLSSSN";

Csr csrOf(const QSqlQuery& row) {
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toString(), row.value(5).toString(),
            row.value(6).toString(), row.value(7).toString(), row.value(8).toString()};
}

QVariantList valuesOf(const Csr& c) {
    return {normalCode(c.code), c.name, c.address, c.city, c.state, c.zip, c.phone,
            c.commission,       c.ssn};
}

// An edit whose row has gone: nothing to rewrite.
const DbError kMissingRow{0, QStringLiteral("The CSR being edited is no longer on file.")};

}  // namespace

QString normalCode(const QString& typed) {
    return typed.trimmed();
}

QString codeRefusal(const QString& typed) {
    if (normalCode(typed).size() <= kMaxCodeLength) return {};
    return QStringLiteral("The CSR Code can have at most %1 characters: jobs keep only %1.")
        .arg(kMaxCodeLength);
}

QString maskedSsn(const QString& ssn) {
    QString masked = ssn;
    for (qsizetype i = 0; i + 4 < masked.size(); ++i)
        if (masked[i].isLetterOrNumber()) masked[i] = u'*';
    return masked;
}

std::optional<QList<Csr>> listCsrs(Database& db, bool byCode) {
    auto rows = db.select(QStringLiteral("SELECT %1 FROM SALESMEN ORDER BY %2")
                              .arg(QLatin1StringView(kColumns),
                                   byCode ? QStringLiteral("SLSID") : QStringLiteral("rowid")));
    if (!rows) return std::nullopt;
    QList<Csr> out;
    while (rows->next()) out << csrOf(*rows);
    return out;
}

std::optional<Csr> findCsr(Database& db, const QString& code) {
    auto rows = db.select(
        QStringLiteral("SELECT %1 FROM SALESMEN WHERE SLSID = ?").arg(QLatin1StringView(kColumns)),
        {code});
    if (!rows || !rows->next()) return std::nullopt;
    return csrOf(*rows);
}

DbError saveCsr(Database& db, const Csr& entry, bool adding, const QString& currentCode) {
    Transaction transaction(db);
    if (!transaction.isActive()) return db.error();
    QVariantList values = valuesOf(entry);
    bool written = false;
    if (adding) {
        written = db.execute(QStringLiteral("INSERT INTO SALESMEN (%1) VALUES (?, ?, ?, ?, ?, ?, "
                                            "?, ?, ?)")
                                 .arg(QLatin1StringView(kColumns)),
                             values);
    } else {
        values << currentCode;
        written = db.execute(QStringLiteral("UPDATE SALESMEN SET SLSID = ?, SLSNAME = ?, "
                                            "SLSADDR = ?, SLSCITY = ?, SLSSTATE = ?, SLSZIP = ?, "
                                            "SLSPHN = ?, SLSCOMM = ?, SLSSSN = ? WHERE SLSID = ?"),
                             values);
        if (written && db.changedRows() == 0) return kMissingRow;
    }
    if (!written || !transaction.commit()) return db.error();
    return {};
}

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
