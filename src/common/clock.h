#pragma once
// The one source of the current date and time, so tests can fix and advance it.

#include <QDateTime>

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    // Tests: freeze the clock at `at` (local time) until reset().
    static void setFixed(const QDateTime& at);
    static void advanceSeconds(qint64 seconds);
    static void reset();
};
