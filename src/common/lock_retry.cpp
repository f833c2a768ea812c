#include "common/lock_retry.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace lockretry {
namespace {

// Most locks are short: the first tries come sooner.
constexpr std::array kFirstSleeps = {1, 2, 5};

// The wait's time travels in the handler's own argument: nothing to allocate or free.
int tryAgain(void* waitMs, int count) {
    const int sleep = sleepBeforeTry(count, int(reinterpret_cast<std::intptr_t>(waitMs)));
    if (sleep < 0) return 0;
    sqlite3_sleep(sleep);
    return 1;
}

}  // namespace

// The time waited is counted as SQLite counts its own, by the sleeps asked for: on a loaded
// machine a wait lasts somewhat longer than its time.
int sleepBeforeTry(int count, int waitMs) {
    int waited = 0;
    for (int i = 0; i < count; ++i)
        waited += i < int(kFirstSleeps.size()) ? kFirstSleeps[i] : kStepMs;
    if (waited >= waitMs) return -1;
    const int sleep = count < int(kFirstSleeps.size()) ? kFirstSleeps[count] : kStepMs;
    return std::min(sleep, waitMs - waited);
}

void setLockWait(sqlite3* db, int ms) {
    if (ms <= 0) {
        sqlite3_busy_handler(db, nullptr, nullptr);
        return;
    }
    sqlite3_busy_handler(db, &tryAgain, reinterpret_cast<void*>(std::intptr_t(ms)));
}

}  // namespace lockretry
