#pragma once
// The time the program's statements asked to sleep while they waited for another station's lock,
// counted as the engine is asked for it: a wait's length as the program reckons it, whatever the
// machine's load makes of it on the wall clock.

#include <sqlite3.h>

#include <atomic>

class LockSleeps {
public:
    // From now on every sleep of the engine is counted: the process's default file system of the
    // engine becomes one that counts, and otherwise is the one it was.
    static void install() {
        static const bool installed = [] {
            sqlite3_vfs* original = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs counting = *original;
            underlying() = original;
            counting.zName = "jt-counting-sleeps";
            counting.xSleep = &sleep;
            return sqlite3_vfs_register(&counting, 1) == SQLITE_OK;
        }();
        Q_ASSERT(installed);
        restart();
    }
    static void restart() { asked() = 0; }
    static qint64 askedMs() { return asked() / 1000; }

private:
    static int sleep(sqlite3_vfs*, int microseconds) {
        asked() += microseconds;
        return underlying()->xSleep(underlying(), microseconds);
    }
    static std::atomic<qint64>& asked() {
        static std::atomic<qint64> microseconds{0};
        return microseconds;
    }
    static sqlite3_vfs*& underlying() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
};
