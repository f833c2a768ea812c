#include "common/end_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>

namespace endrequest {
namespace {

int g_pipe[2] = {-1, -1};
bool g_requested = false;
// The level of the program's own loop while it runs; 0 before it (the start-up) and after it.
int g_programLoopLevel = 0;

// All a signal handler may do: one byte into the pipe the event loop watches.
void noteSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

std::function<void()>& ending() {
    static std::function<void()> kept;
    return kept;
}

std::function<void()>& interrupting() {
    static std::function<void()> kept;
    return kept;
}

bool inTheProgramsLoop() {
    return g_programLoopLevel > 0 && QThread::currentThread()->loopLevel() == g_programLoopLevel;
}

// Only from the program's own loop: inside another (a question's box waiting for its answer) the
// step that opened it is still under way, and ending would pull the windows from under it. That
// loop is asked to end first, and the ending tried again once it has; before the program's loop
// began, the loop's start tries it.
void endFromTheProgramsLoop() {
    if (inTheProgramsLoop()) {
        if (ending()) ending()();
        return;
    }
    if (interrupting()) interrupting()();
    if (g_programLoopLevel > 0) QTimer::singleShot(10, qApp, endFromTheProgramsLoop);
}

void takeSignals() {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    g_requested = true;
    endFromTheProgramsLoop();
}

bool install() {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { takeSignals(); });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
    return true;
}

}  // namespace

void onEndRequest(std::function<void()> work, std::function<void()> interrupt) {
    [[maybe_unused]] static const bool installed = install();
    ending() = std::move(work);
    interrupting() = std::move(interrupt);
}

int runProgramLoop(const std::function<int()>& exec) {
    const int outer = g_programLoopLevel;
    g_programLoopLevel = QThread::currentThread()->loopLevel() + 1;
    if (g_requested) QTimer::singleShot(0, qApp, endFromTheProgramsLoop);
    const int result = exec();
    g_programLoopLevel = outer;
    return result;
}

bool requested() {
    return g_requested;
}

}  // namespace endrequest
