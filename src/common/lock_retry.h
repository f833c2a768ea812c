#pragma once
// How a connection waits for another station's lock: it tries again every millisecond.
//
// SQLite's own busy timeout sleeps up to 100 ms between tries once a wait grows long, so a
// station waiting out a long run (the archive's batches, the import's) got in only through a
// pause longer than that, and every such pause is time the run stands still. A try is a few
// system calls; with a try every millisecond the runs' pauses need only be a few milliseconds.

struct sqlite3;

namespace lockretry {

// The longest sleep between two tries.
constexpr int kStepMs = 1;

// A pause between two batches of a long run that lets every waiting station in: a few steps, so
// that a station asleep, or woken late on a busy machine, still takes the lock in it.
constexpr int kRunPauseMs = 5 * kStepMs;
static_assert(kRunPauseMs >= 2 * kStepMs,
              "a station asleep at the pause's start must try within it");

// Each statement of `db` that meets a lock waits up to `ms` (0: not at all), trying again every
// kStepMs at most. Replaces the connection's busy handler; a later call sets another time.
void setLockWait(sqlite3* db, int ms);

// The sleep before the next try of a wait of `waitMs` that has lasted `waitedMs` so far; -1 once
// it has lasted its time, when the statement gives up as busy.
int sleepBeforeTry(int waitedMs, int waitMs);

}  // namespace lockretry
