#pragma once
// The customer service representatives (SALESMEN): listed, read, saved and deleted one row at a
// time, each change in a transaction.

#include <QList>
#include <QString>
#include <optional>

#include "common/database.h"

namespace csr {

struct Csr {
    QString code;  // SLSID
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString commission;
    QString ssn;
};

// Jobs keep a CSR's code in 2 characters; a longer code could never be put on a job.
constexpr int kMaxCodeLength = 2;

// The code as it is stored and looked for: surrounding blanks do not count.
QString normalCode(const QString& typed);
// Why a typed code cannot be saved, empty when it can.
QString codeRefusal(const QString& typed);

// The SSN with all but its last four characters hidden; dashes stay, so the form still shows.
QString maskedSsn(const QString& ssn);

// Every CSR, in the table's order or, with `byCode`, ordered by code.
std::optional<QList<Csr>> listCsrs(Database& db, bool byCode);
std::optional<Csr> findCsr(Database& db, const QString& code);

// Adds `entry` (adding) or rewrites the CSR stored as `currentCode`, in one transaction; an edit
// of a CSR that no longer exists fails and writes nothing. The error, none on success.
DbError saveCsr(Database& db, const Csr& entry, bool adding, const QString& currentCode);
// Deletes the CSR with `code`, in one transaction; the number of rows deleted, nullopt on error.
std::optional<int> deleteCsr(Database& db, const QString& code);

}  // namespace csr
