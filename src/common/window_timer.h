#pragma once
// A window timer as the station's windows use it: switched on and off by Enabled, ticking every
// Interval ms, and not ticking at all at an interval of 0 (a QTimer at 0 would fire constantly).

#include <QTimer>

class WindowTimer : public QObject {
    Q_OBJECT
public:
    WindowTimer(const QString& name, int intervalMs, QObject* parent);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void setInterval(int ms);
    // Whether it will tick: enabled with an interval above 0.
    bool isTicking() const { return timer_.isActive(); }

Q_SIGNALS:
    void timeout();

private:
    void apply();

    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 0;
};
