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

// Only from the program's own loop: inside a nested one (a question's box waiting for its
// answer) the step that opened it is still under way, and ending would pull the windows from
// under it. The nested loop is asked to end first, and the ending tried again once it has.
void endFromTheOutermostLoop() {
    if (QThread::currentThread()->loopLevel() > 1) {
        if (interrupting()) interrupting()();
        QTimer::singleShot(10, qApp, endFromTheOutermostLoop);
        return;
    }
    if (ending()) ending()();
}

void takeSignals() {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    endFromTheOutermostLoop();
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

}  // namespace endrequest
