#include "common/lock_retry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace lockretry {
namespace {

using WaitClock = std::chrono::steady_clock;

// When the wait in hand began. A thread is in one wait at a time, whichever of its connections
// waits, and the engine numbers each wait's retries from 0.
thread_local WaitClock::time_point t_waitBegan;
// Where this thread's statement in hand shows a wait, while one is in hand.
thread_local WaitShown* t_shown = nullptr;

// The wait is measured on the clock, not by adding up the sleeps asked for: with sleeps this
// short a loaded machine would stretch a wait of 5 s to several times that.
int waitedMs(int count) {
    const auto now = WaitClock::now();
    if (count == 0) {
        t_waitBegan = now;
        if (t_shown) t_shown->show();
    }
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(now - t_waitBegan).count());
}

// The wait's time travels in the handler's own argument: nothing to allocate or free.
int tryAgain(void* waitMs, int count) {
    const int sleep = sleepBeforeTry(waitedMs(count), int(reinterpret_cast<std::intptr_t>(waitMs)));
    if (sleep < 0) return 0;
    sqlite3_sleep(sleep);
    return 1;
}

// The sign file, made when missing. Only read locks are taken on it, so every user's station
// needs only to read it: made readable by all, whatever the maker's umask.
int openSignFile(const QByteArray& name) {
    if (name.isEmpty()) return -1;
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (handle >= 0 || errno != ENOENT) return handle;
    const int made = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_CREAT | O_EXCL, 0444);
    if (made >= 0) {
        ::fchmod(made, 0444);
        return made;
    }
    return errno == EEXIST ? ::open(name.constData(), O_RDONLY | O_CLOEXEC) : -1;
}

// The one byte every wait holds a read lock on. Locks of the open file description: they are
// seen by the other threads of the process, and closing another handle of the file drops none.
struct flock signByte(short type) {
    struct flock byte = {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = 0;
    byte.l_len = 1;
    return byte;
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

QByteArray waitSignFile(const QString& databaseFile) {
    if (databaseFile.isEmpty()) return {};
    const QString target = QFileInfo(databaseFile).canonicalFilePath();
    return QFile::encodeName((target.isEmpty() ? databaseFile : target) + QStringLiteral("-wait"));
}

WaitShown::WaitShown(const QString& databaseFile) : databaseFile_(databaseFile), outer_(t_shown) {
    t_shown = this;
}

WaitShown::~WaitShown() {
    if (handle_ >= 0) ::close(handle_);  // the lock goes with its handle
    t_shown = outer_;
}

void WaitShown::show() {
    if (handle_ >= 0) return;
    handle_ = openSignFile(waitSignFile(databaseFile_));
    struct flock byte = signByte(F_RDLCK);
    if (handle_ >= 0 && ::fcntl(handle_, F_OFD_SETLK, &byte) != 0) {
        ::close(handle_);
        handle_ = -1;
    }
}

Waiters::Waiters(const QString& databaseFile) : handle_(openSignFile(waitSignFile(databaseFile))) {}

Waiters::~Waiters() {
    if (handle_ >= 0) ::close(handle_);
}

bool Waiters::any() const {
    struct flock byte = signByte(F_WRLCK);
    return handle_ >= 0 && ::fcntl(handle_, F_OFD_GETLK, &byte) == 0 && byte.l_type != F_UNLCK;
}

}  // namespace lockretry
