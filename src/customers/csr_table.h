#pragma once
// The customer service representatives (SALESMEN): listed, read, saved and deleted one row at a
// time, each change in a transaction.

#include <QList>
#include <QString>
#include <optional>

#include "common/database.h"
#include "common/row_edit.h"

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
    // The nine columns as read, Nulls kept: what a save compares the stored row with.
    QVariantList stored;
    // The nine texts, in the columns' order.
    QStringList texts() const {
        return {code, name, address, city, state, zip, phone, commission, ssn};
    }
};

// The caption the window shows for one of the nine columns ("SLSPHN": "Phone").
QString caption(const QString& column);

// Jobs keep a CSR's code in 2 characters; a longer code could never be put on a job.
constexpr int kMaxCodeLength = 2;

// The code as it is stored and looked for: surrounding blanks do not count.
QString normalCode(const QString& typed);
// Whether two codes name the same CSR, as the database compares them.
bool sameCode(const QString& a, const QString& b);
// Why a typed code cannot be saved, empty when it can. A code kept unchanged by an edit passes
// whatever its length (another program may have stored a longer one).
QString codeRefusal(const QString& typed, bool changed = true);
// Why a new or changed code cannot be saved because another CSR has it; empty when free.
QString duplicateRefusal(Database& db, const QString& typed);

// How many customers and jobs name a CSR's code.
struct CsrUse {
    int customers = 0;
    int jobs = 0;
    bool any() const { return customers > 0 || jobs > 0; }
    // "3 customers and 1 job"
    QString text() const;
};
std::optional<CsrUse> csrUse(Database& db, const QString& code);

// The SSN with all but its last four characters hidden; dashes stay, so the form still shows.
QString maskedSsn(const QString& ssn);

// Every CSR, in the table's order or, with `byCode`, ordered by code.
std::optional<QList<Csr>> listCsrs(Database& db, bool byCode);
std::optional<Csr> findCsr(Database& db, const QString& code);

// The nine columns in the order of `Csr::stored`.
QStringList columnNames();
// Adds `entry` in one transaction. (An edit is written by the window's record part, only the
// boxes the user changed.)
RowEdit::Outcome addCsr(Database& db, const Csr& entry);
// Deletes the CSR with `code`, in one transaction; the number of rows deleted, nullopt on error.
std::optional<int> deleteCsr(Database& db, const QString& code);

}  // namespace csr
