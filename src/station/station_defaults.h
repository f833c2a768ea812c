#pragma once
// What the defaults frame reads to turn a chosen department or operation into the codes a
// posting carries.

#include <QList>
#include <QString>
#include <optional>

#include "station/posting/station_lookups.h"

class Database;
struct DbError;

namespace defaults {

// The ID of the first department (in the table's order) with exactly this name.
std::optional<QString> departmentId(Database& db, const QString& name);

struct Operation {
    QString code;
    QString description;  // empty when the operation has none
};
// The operations of a department, in the table's order.
QList<Operation> departmentOperations(Database& db, const QString& deptId);

// The code of the operation with this description in the department (the last one when several
// share it); nullopt when the department has no such operation or the table cannot be read.
std::optional<QString> operationCode(Database& db, const QString& deptId,
                                     const QString& description);

// The same two from the lists as last read, answered while another program holds the database.
std::optional<QString> departmentId(const lookups::ShopCodes& codes, const QString& name);
QList<Operation> departmentOperations(const lookups::ShopCodes& codes, const QString& deptId);

}  // namespace defaults
