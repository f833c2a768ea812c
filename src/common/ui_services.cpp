#include "common/ui_services.h"

#include <QScreen>
#include <QTimer>
#include <vector>

namespace ui {
namespace {
int g_beeps = 0;

struct LongRunState {
    bool running = false;
    bool stop = false;
    std::vector<std::function<void()>> afterwards;
};
LongRunState& longRunState() {
    static LongRunState state;
    return state;
}
}  // namespace

void beep() {
    ++g_beeps;
    QApplication::beep();
}
int beepCount() {
    return g_beeps;
}
void resetBeepCount() {
    g_beeps = 0;
}

void letEventsRun() {
    QCoreApplication::processEvents();
}

LongRun::LongRun() {
    longRunState() = {true, false, {}};
}

LongRun::~LongRun() {
    LongRunState& state = longRunState();
    for (auto& then : state.afterwards)
        if (then) QTimer::singleShot(0, qApp, std::move(then));  // after the run's caller returned
    state = {};
}

bool LongRun::stopRequested() const {
    return longRunState().stop;
}

bool longRunInProgress() {
    return longRunState().running;
}

void stopLongRun(std::function<void()> then) {
    LongRunState& state = longRunState();
    if (!state.running) {
        if (then) QTimer::singleShot(0, qApp, std::move(then));
        return;
    }
    state.stop = true;
    state.afterwards.push_back(std::move(then));
}

void closeAllWindows(QWidget* except) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isWindow() && !w->isHidden()) w->close();
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace ui
