#pragma once
// A job's status as JOBLOG keeps it: 0 open, 1 closed (invoiced, or marked by the temporary
// archive). The column takes other small numbers too, which no window writes but a plant may hold.
// Every list, report and check takes its rule from here, so that where two read a status
// differently, they do so on purpose.

#include <QString>
#include <QVariant>

namespace jobstatus {

constexpr int kOpen = 0;    // order entry saves a job open; un-archiving opens it again
constexpr int kClosed = 1;  // the temporary archive's mark

namespace detail {
inline QString column(const QString& table) {
    return table.isEmpty() ? QStringLiteral("Status") : table + QStringLiteral(".Status");
}
}  // namespace detail

// Open: the jobs the station's picker, the location window and every "Open" choice list.
inline QString isOpen(const QString& table = {}) {
    return detail::column(table) + QStringLiteral(" = 0");
}

// Closed by the mark: status 1 exactly. The lists that act on or report the temporary archive's
// mark (the archive's lists, the activity report's "Clsd", the CSR report's closed jobs) leave any
// other number out, as a status they do not know.
inline QString isClosed(const QString& table = {}) {
    return detail::column(table) + QStringLiteral(" = 1");
}

// Not open: any status but 0. The job listing's "Closed" shows every job its "Open" does not
// (its letter "X"), and order entry's Closed Job box is set for each, so that no job is hidden
// from both.
inline QString isNotOpen(const QString& table = {}) {
    return detail::column(table) + QStringLiteral(" <> 0");
}
inline bool isNotOpenValue(const QVariant& status) {
    return !status.isNull() && status.toInt() != kOpen;
}

}  // namespace jobstatus
