/*
 * Each setter stores its value and calls apply, which starts or stops the inner QTimer to match
 * both values.
 */
#include "common/window_timer.h"

WindowTimer::WindowTimer(const QString& name, int intervalMs, QObject* parent)
    : QObject(parent), interval_(intervalMs) {
    setObjectName(name);
    connect(&timer_, &QTimer::timeout, this, &WindowTimer::timeout);
}

void WindowTimer::setEnabled(bool on) {
    enabled_ = on;
    apply();
}

void WindowTimer::setInterval(int ms) {
    interval_ = ms;
    apply();
}

// Calling start again restarts the count from zero.
void WindowTimer::apply() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
