#pragma once
// A report a window prints in steps, driven as its timer would drive it.

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>

namespace printsteps {

// The window's print run, step by step, to its end; then the message it ends with (told once
// the last step has returned), and a run that message starts (a printer chosen) to its end too.
template <class Window>
void printToTheEnd(Window* w) {
    // The window may close itself at the end of its print, and go.
    const QPointer<QProgressDialog> progress =
        w->template findChild<QProgressDialog*>(QStringLiteral("prgPrint"));
    QVERIFY(progress);
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; progress->isVisible() && step < 100000; ++step) w->tmrPrint_Timer();
        QVERIFY(!progress->isVisible());
        QCoreApplication::processEvents();
        if (!progress || !progress->isVisible()) return;
    }
}

}  // namespace printsteps
