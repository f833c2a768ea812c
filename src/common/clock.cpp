/*
 * now() returns the fixed time while it is valid, otherwise the system time; advanceSeconds fixes
 * a running clock at now plus the seconds.
 */
#include "common/clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now() {
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}
void Clock::setFixed(const QDateTime& at) {
    g_fixed = at;
}
void Clock::advanceSeconds(qint64 seconds) {
    g_fixed = now().addSecs(seconds);
}
void Clock::reset() {
    g_fixed = QDateTime();
}
