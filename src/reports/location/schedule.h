#pragma once
// How far along its schedule a job is: from its start and due dates and the day of a posting,
// and how many days it is late on a given day. Whole calendar days throughout.

#include <QDate>
#include <QString>

namespace schedule {

// The share of the days from start to due that had passed at `at`, rounded half to even; 0
// without a schedule (a missing date, or due not after start). May lie outside 0..100.
int percentage(const QDate& start, const QDate& due, const QDate& at);

// Days past the due date on `today`; 0 while the schedule runs or without a schedule.
int daysLate(const QDate& start, const QDate& due, const QDate& today);

// The location window's progress at one posting: at least one day in the span and done, the
// bar's value kept within the span.
struct WindowProgress {
    int span = 1;
    int done = 1;
    int percent = 0;
    int barValue = 0;
    QString caption;  // "5 of 10 Days - 50% Complete", or "Job Overdue!!"
};
// nullopt-like: `valid` false when a date is missing.
struct WindowProgressResult {
    bool valid = false;
    WindowProgress progress;
};
WindowProgressResult windowProgress(const QDate& start, const QDate& due, const QDate& rowDate);

}  // namespace schedule
