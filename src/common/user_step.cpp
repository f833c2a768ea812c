#include "common/user_step.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace userstep {

namespace {

QElapsedTimer g_pressed;  // invalid while no step of the user's is in hand

bool onProgramThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

class Watcher : public QObject {
public:
    Watcher() {
        qApp->installEventFilter(this);
        if (auto* loop = QAbstractEventDispatcher::instance(qApp->thread()))
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this,
                    [] { g_pressed.invalidate(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                g_pressed.start();  // passed on to a parent, the same event again a moment later
                break;
            case QEvent::Timer:  // a timer's step is no answer to the user
                g_pressed.invalidate();
                break;
            default:
                break;
        }
        return false;
    }
};

QPointer<Watcher> g_watcher;

}  // namespace

void watch(bool on) {
    if (!onProgramThread()) return;
    if (on && !g_watcher) g_watcher = new Watcher;
    if (!on) {
        delete g_watcher;
        g_pressed.invalidate();
    }
}

int ageMs() {
    if (!g_watcher || !onProgramThread() || !g_pressed.isValid()) return -1;
    return int(g_pressed.elapsed());
}

}  // namespace userstep
