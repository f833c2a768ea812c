#include "common/ui_services.h"

#include <QScreen>

namespace ui {
namespace {
int g_beeps = 0;
}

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
