#include "common/end_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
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

void takeSignals() {
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (ending()) ending()();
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

void onEndRequest(std::function<void()> work) {
    [[maybe_unused]] static const bool installed = install();
    ending() = std::move(work);
}

}  // namespace endrequest
