#pragma once
// How an account number (a customer's AcctNo, a client's ClientID, a job's AcctNo) is compared.
// Three rules, each for its own reason; every statement that compares a number takes its rule
// from here. Each gives a condition on `column` with one bound value, `exactly` with two.

#include <QString>

namespace accounts {

// The same account to a person: blanks around the number and letter case do not count. A number
// is held under this rule (by a customer, a client row or any job), so that no two accounts
// differ by them alone; the customer window checks and deletes by it. The indexes on the trimmed
// numbers serve it; bind the number trimmed.
inline QString sameAccount(const QString& column) {
    return QStringLiteral("trim(%1) = ? COLLATE NOCASE").arg(column);
}

// The numbers held under sameAccount's rule that sort from one bound to the other (two bound
// values, trimmed): a range of the same indexes, for asking after many numbers at once.
inline QString sameAccountBetween(const QString& column) {
    return QStringLiteral("trim(%1) >= ? COLLATE NOCASE AND trim(%1) <= ? COLLATE NOCASE")
        .arg(column);
}

// The same account as one value, for counting each account once (upper() folds letters as the
// comparison above does).
inline QString accountKey(const QString& column) {
    return QStringLiteral("upper(trim(%1))").arg(column);
}

// The number as a list shows it and the user picked it (order entry's account, the archive's
// client): the stored text, compared as the column compares (without case), blanks counting, so
// that the row found is the row listed.
inline QString asListed(const QString& column) {
    return QStringLiteral("%1 = ?").arg(column);
}

// Exactly the stored text, case and blanks counting: the import finds the account of the client
// row it matched, which the accounting program names byte for byte. The first comparison lets the
// column's index (which ignores case) narrow the rows; bind the value twice.
inline QString exactly(const QString& column) {
    return QStringLiteral("%1 = ? AND %1 = ? COLLATE BINARY").arg(column);
}

}  // namespace accounts
