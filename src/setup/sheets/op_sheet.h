#pragma once
// The department/operation sheet: a department's operations as Code 39 bar codes, each beside
// its code and description, for scanning at the station.

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "common/database.h"
#include "common/paged_report.h"

class Printer;

namespace opsheet {

inline constexpr const char* kNoOperations = "No Operations for this Department";
inline constexpr const char* kNoDepartment =
    "No department was chosen: nothing was printed.\r\nChoose a department in the Department "
    "box, then click Print OpSheets.";
inline constexpr int kRowsPerPage = 14;  // rows inside the body frame of one page

// "DeptID-Dept" of every department with a name, in the table's order.
std::optional<QStringList> departmentEntries(Database& db);

// "OpCode-Desc" of the operations of the department whose ID begins the (trimmed) department
// text, in the table's order; a missing description leaves "OpCode-".
std::optional<QStringList> operationEntries(Database& db, const QString& departmentText);

// The entry as printed beside its bar code: cut from the right until it is at most 320 points
// wide in the printer's current font.
QString fitted(Printer& printer, QString entry);

// The sheet as one print job, to print a page at a time: the header over the operations,
// fourteen to a page, the frame repeated on every further page. The placeholder entry prints no
// row.
PagedReport sheetReport(Printer& printer, const QString& header, const QStringList& operations,
                        const QDateTime& now);

}  // namespace opsheet
