#pragma once
// The busy sign a step shows while it waits for another station's lock, recorded as it comes and
// goes, with the time since the wait began.

#include <QElapsedTimer>
#include <QList>
#include <QTest>
#include <algorithm>
#include <utility>

#include "common/database.h"

class BusySigns {
public:
    // Statements wait `busyTimeoutMs` at the most.
    explicit BusySigns(int busyTimeoutMs) {
        Database::setBusyTimeoutMs(busyTimeoutMs);
        shown().clear();
        Database::setBusySign([](bool waiting) { shown().append({waiting, clock().elapsed()}); });
    }
    ~BusySigns() { Database::setBusySign(nullptr); }
    BusySigns(const BusySigns&) = delete;
    BusySigns& operator=(const BusySigns&) = delete;

    // A new wait begins: the signs so far forgotten.
    void restart() {
        shown().clear();
        clock().start();
    }
    qint64 elapsed() const { return clock().elapsed(); }
    bool none() const { return shown().isEmpty(); }
    // How many waits showed the sign.
    qsizetype waits() const {
        return std::count_if(shown().cbegin(), shown().cend(),
                             [](const auto& sign) { return sign.first; });
    }

    // One wait of the whole timeout: the sign shown after the first moments, then taken away.
    void verifyOneWholeWait(int busyTimeoutMs) const {
        const qint64 waited = elapsed();
        QVERIFY2(waited >= busyTimeoutMs && waited < 2 * busyTimeoutMs,
                 qPrintable(QString::number(waited)));
        QCOMPARE(shown().size(), 2);
        QVERIFY(shown()[0].first && !shown()[1].first);
        QVERIFY2(shown()[0].second >= Database::kBusySignAfterMs,
                 qPrintable(QString::number(shown()[0].second)));
    }

private:
    static QList<std::pair<bool, qint64>>& shown() {
        static QList<std::pair<bool, qint64>> signs;
        return signs;
    }
    static QElapsedTimer& clock() {
        static QElapsedTimer timer;
        return timer;
    }
};
