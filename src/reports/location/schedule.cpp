/*
 * Works out a job's schedule figures in whole days from its start and due dates: the percentage
 * elapsed at a posting, the days late on a given day, and the location window's progress bar and
 * caption.
 */
#include "reports/location/schedule.h"

#include <algorithm>

#include "common/text_rules.h"

namespace schedule {

int percentage(const QDate& start, const QDate& due, const QDate& at) {
    if (!start.isValid() || !due.isValid() || !at.isValid()) return 0;
    const qint64 total = start.daysTo(due);
    if (total <= 0) return 0;
    // E.g. a 10-day schedule gives 50 at day 5 and 150 at day 15; an 8-day one at day 1 gives
    // 12.5, rounded to 12.
    return static_cast<int>(text::roundHalfEven(start.daysTo(at) * 100.0 / total));
}

int daysLate(const QDate& start, const QDate& due, const QDate& today) {
    if (!start.isValid() || !due.isValid()) return 0;
    const qint64 total = start.daysTo(due);
    const qint64 passed = start.daysTo(today);
    // When due is not after start, every day past the due date counts: due equal to start and
    // today 3 days later gives 3.
    if (passed < total && total > 0) return 0;
    return static_cast<int>(std::max<qint64>(passed - total, 0));
}

WindowProgressResult windowProgress(const QDate& start, const QDate& due, const QDate& rowDate) {
    if (!start.isValid() || !due.isValid() || !rowDate.isValid()) return {};
    WindowProgress p;
    p.span = static_cast<int>(std::max<qint64>(start.daysTo(due), 1));
    p.done = static_cast<int>(std::max<qint64>(start.daysTo(rowDate), 1));
    // E.g. a span of 10 and 12 days done gives 120, with Job Overdue!! and a full bar; a posting
    // on or before the start counts as one day done.
    p.percent = static_cast<int>(text::roundHalfEven(p.done * 100.0 / p.span));
    if (p.percent <= 100) {
        p.barValue = std::min(p.done, p.span);
        p.caption =
            QStringLiteral("%1 of %2 Days - %3% Complete").arg(p.done).arg(p.span).arg(p.percent);
    } else {
        p.barValue = p.span;
        p.caption = QStringLiteral("Job Overdue!!");
    }
    return {true, p};
}

}  // namespace schedule
