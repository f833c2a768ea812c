/*
 * Describes four look-ups, each by its table, key column and the columns to copy, and runs one of
 * them against a database. lookUp opens the database, finds the earliest stored row whose key
 * matches the code, and lists every non-empty key. Table and column names go into the SQL text,
 * with the column names double-quoted; the code is passed as a bound value.
 */
#include "orders/code_lookups.h"

#include "common/account_numbers.h"

namespace lookups {

const CodeLookup kCustomers{"CUSTOMERS", "AcctNo", {"AcctName", "MainPhone"}};
const CodeLookup kProducts{"PROD", "ProductID", {"Desc"}};
const CodeLookup kCsrs{"SALESMEN", "SLSID", {"SLSNAME"}};
const CodeLookup kStock{"STOCK", "STOCKID", {"DESC"}};

namespace {

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

Found<QStringList> findRow(Database& db, const CodeLookup& lookup, const QString& code) {
    QStringList columns;
    for (const QString& column : lookup.copied) columns << quoted(column);
    // A code is found as its list shows it; for the account number, order entry's rule.
    auto row = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                             .arg(columns.join(u','), QLatin1String(lookup.table),
                                  accounts::asListed(quoted(QLatin1String(lookup.key)))),
                         {code});
    // A query that fails and a code that matches no row are told apart: failure versus nothing.
    if (!row) return Found<QStringList>::failure();
    if (!row->next()) return Found<QStringList>::nothing();
    QStringList values;
    // The values follow lookup.copied's order, e.g. kCustomers gives {AcctName, MainPhone}.
    for (int i = 0; i < columns.size(); ++i) values << row->value(i).toString();
    return values;
}

QStringList allCodes(Database& db, const CodeLookup& lookup) {
    const QString key = quoted(QLatin1String(lookup.key));
    // A Null key also fails the test, because a comparison with Null is not true in SQL, so it is
    // left out with the empty ones.
    auto rows = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> '' ORDER BY rowid")
                              .arg(key, QLatin1String(lookup.table)));
    QStringList codes;
    while (rows && rows->next()) codes << rows->value(0).toString();
    return codes;
}

}  // namespace

Result lookUp(const QString& databaseFile, const CodeLookup& lookup, const QString& code) {
    Database db = Database::open(databaseFile);
    Result result;
    // An empty code skips the search, leaving found as nothing; the code list is read either way.
    if (!code.isEmpty()) result.found = findRow(db, lookup, code);
    result.codes = allCodes(db, lookup);
    return result;
}

}  // namespace lookups
