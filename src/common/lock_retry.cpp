#include "common/lock_retry.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace lockretry {
namespace {

using WaitClock = std::chrono::steady_clock;

// When the wait in hand began. A thread is in one wait at a time, whichever of its connections
// waits, and the engine numbers each wait's retries from 0.
thread_local WaitClock::time_point t_waitBegan;

// The wait is measured on the clock, not by adding up the sleeps asked for: with sleeps this
// short a loaded machine would stretch a wait of 5 s to several times that.
int waitedMs(int count) {
    const auto now = WaitClock::now();
    if (count == 0) t_waitBegan = now;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(now - t_waitBegan).count());
}

// The wait's time travels in the handler's own argument: nothing to allocate or free.
int tryAgain(void* waitMs, int count) {
    const int sleep = sleepBeforeTry(waitedMs(count), int(reinterpret_cast<std::intptr_t>(waitMs)));
    if (sleep < 0) return 0;
    sqlite3_sleep(sleep);
    return 1;
}

}  // namespace

int sleepBeforeTry(int waitedMs, int waitMs) {
    if (waitedMs >= waitMs) return -1;
    return std::min(kStepMs, waitMs - waitedMs);
}

void setLockWait(sqlite3* db, int ms) {
    if (ms <= 0) {
        sqlite3_busy_handler(db, nullptr, nullptr);
        return;
    }
    sqlite3_busy_handler(db, &tryAgain, reinterpret_cast<void*>(std::intptr_t(ms)));
}

}  // namespace lockretry
