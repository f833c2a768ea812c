#pragma once
// The look-ups of order entry: a code's row in one of the tables it names (customers, product
// categories, CSRs, stock) and the list of every code to pick from. They only read.

#include <QString>
#include <QStringList>
#include <optional>

#include "common/database.h"
#include "common/found.h"

struct CodeLookup {
    const char* table;
    const char* key;
    QStringList copied;  // the columns a found row gives, in this order
};

namespace lookups {

extern const CodeLookup kCustomers;  // AcctNo: AcctName, MainPhone
extern const CodeLookup kProducts;   // ProductID: Desc
extern const CodeLookup kCsrs;       // SLSID: SLSNAME
extern const CodeLookup kStock;      // STOCKID: DESC

struct Result {
    // The copied columns of the code's row (Null as empty).
    Found<QStringList> found = Found<QStringList>::nothing();
    QStringList codes;  // every code in stored order, empty ones left out
};

// Looks `code` up (an empty code finds nothing) and lists every code of the table.
Result lookUp(const QString& databaseFile, const CodeLookup& lookup, const QString& code);

}  // namespace lookups
