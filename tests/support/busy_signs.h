#pragma once
// The busy sign a step shows while it waits for another station's lock, recorded as it comes and
// goes, with the time since the wait began. How long a wait was allowed to be is told by the
// sleeps its statements asked for (LockSleeps), which no load of the machine lengthens; the wall
// clock only says that a wait lasted at least so long.

#include <QElapsedTimer>
#include <QList>
#include <QTest>
#include <algorithm>
#include <utility>

#include "common/database.h"
#include "lock_sleeps.h"

class BusySigns {
public:
    // Statements wait `busyTimeoutMs` at the most.
    explicit BusySigns(int busyTimeoutMs) {
        Database::setBusyTimeoutMs(busyTimeoutMs);
        LockSleeps::install();
        shown().clear();
        Database::setBusySign([](bool waiting) {
            shown().append({waiting, clock().elapsed()});
            sleptAtSign().append(LockSleeps::askedMs());
        });
    }
    ~BusySigns() { Database::setBusySign(nullptr); }
    BusySigns(const BusySigns&) = delete;
    BusySigns& operator=(const BusySigns&) = delete;

    // A new wait begins: the signs so far forgotten.
    void restart() {
        shown().clear();
        sleptAtSign().clear();
        LockSleeps::restart();
        clock().start();
    }
    qint64 elapsed() const { return clock().elapsed(); }
    // The sleeps asked for since the restart.
    qint64 sleptMs() const { return LockSleeps::askedMs(); }
    bool none() const { return shown().isEmpty(); }
    // How many waits showed the sign.
    qsizetype waits() const {
        return std::count_if(shown().cbegin(), shown().cend(),
                             [](const auto& sign) { return sign.first; });
    }

    // One wait of the whole timeout and no more: the sign shown after the first moments, then
    // taken away.
    void verifyOneWholeWait(int busyTimeoutMs) const {
        const qint64 waited = elapsed();
        QVERIFY2(waited >= busyTimeoutMs, qPrintable(QString::number(waited)));
        QVERIFY2(sleptMs() > Database::kBusySignAfterMs && sleptMs() <= busyTimeoutMs,
                 qPrintable(QString::number(sleptMs())));
        QCOMPARE(shown().size(), 2);
        QVERIFY(shown()[0].first && !shown()[1].first);
        QVERIFY2(shown()[0].second >= Database::kBusySignAfterMs,
                 qPrintable(QString::number(shown()[0].second)));
        // The sign comes within a tenth of a second of waiting: later, a user takes the window
        // for hung.
        QVERIFY2(sleptAtSign()[0] <= 100, qPrintable(QString::number(sleptAtSign()[0])));
    }

private:
    // The sleeps the wait had asked for as each sign came or went.
    static QList<qint64>& sleptAtSign() {
        static QList<qint64> slept;
        return slept;
    }
    static QList<std::pair<bool, qint64>>& shown() {
        static QList<std::pair<bool, qint64>> signs;
        return signs;
    }
    static QElapsedTimer& clock() {
        static QElapsedTimer timer;
        return timer;
    }
};
