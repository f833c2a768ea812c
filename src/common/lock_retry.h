#pragma once
// How a connection waits for another station's lock: it tries again every millisecond.
//
// SQLite's own busy timeout sleeps up to 100 ms between tries once a wait grows long, so a
// station waiting out a long run (the archive's batches, the import's) got in only through a
// pause longer than that, and every such pause is time the run stands still. A try is a few
// system calls; with a try every millisecond the runs' pauses need only be a few milliseconds.
//
// A long run cannot hear another process's busy handler, and a station asleep between two tries
// on a busy machine may miss any fixed pause. So a wait shows itself: while a statement of the
// program waits for a database's lock, it holds a read lock on a byte of a file beside the
// database (`waitSignFile`), an open file description's own lock, so that another thread of the
// same process sees it too; a run between two batches waits until no one holds it (`Waiters`).
// A lock of the system's, not a count in a file: a station killed mid-wait leaves none behind.

#include <QByteArray>
#include <QString>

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

// The file whose lock shows the waits for the database `databaseFile` (its name in the system's
// encoding), beside the file the path leads to, as SQLite puts its journal: stations reaching the
// plant through a linked folder or file show their waits on the same file. It holds nothing.
QByteArray waitSignFile(const QString& databaseFile);

// While it lives, a wait of this thread's statements for a lock of `databaseFile` shows itself
// (from the first try refused until it ends); an empty name shows nothing. The sign is taken only
// once a statement is refused: a statement that gets in at once costs nothing, not even the
// sign's name. `databaseFile` outlives it.
class WaitShown {
public:
    explicit WaitShown(const QString& databaseFile);
    ~WaitShown();
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

    // Holds the sign from now until this ends (the busy handler's first try refused). Best
    // effort: a sign that cannot be taken (a folder the user may not write) leaves the wait as it
    // was, let in by the runs' pause alone.
    void show();
    bool shown() const { return handle_ >= 0; }

private:
    const QString& databaseFile_;
    int handle_ = -1;
    WaitShown* outer_;
};

// A long run's view of the waits for its database: whether any connection, of any station or
// of this process, waits now. The sign file is made when missing.
class Waiters {
public:
    explicit Waiters(const QString& databaseFile);
    ~Waiters();
    Waiters(const Waiters&) = delete;
    Waiters& operator=(const Waiters&) = delete;

    bool any() const;

private:
    int handle_ = -1;
};

}  // namespace lockretry
