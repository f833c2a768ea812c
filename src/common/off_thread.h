#pragma once
// A computation too long for the window's thread (a code's digest) run on a thread of the
// program's pool, its result handed back to the window's thread by a queued call. The work
// reaches no window or service of the program: it gets plain values and returns one.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <utility>

namespace offthread {

// Runs `work()` off the window's thread, then `done(result)` on it once the program's loop
// takes the call, unless `receiver` is gone by then: a window closed meanwhile is told nothing.
// The program's end waits for work still running.
template <class Work, class Done>
void run(QObject* receiver, Work work, Done done) {
    QPointer<QObject> alive(receiver);
    QThreadPool::globalInstance()->start(
        [alive = std::move(alive), work = std::move(work), done = std::move(done)]() mutable {
            auto result = work();
            // The application object lives on the window's thread for the whole run; the
            // receiver may be deleted there at any moment, so only that thread looks at it.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive = std::move(alive), done = std::move(done),
                 result = std::move(result)]() mutable {
                    if (alive) done(std::move(result));
                },
                Qt::QueuedConnection);
        });
}

}  // namespace offthread
