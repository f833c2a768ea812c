#pragma once
// A window closed while its question is open (the station shutting down, the office closing it
// from the taskbar): the Yes given to the box afterwards must act on nothing, and the window goes.

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <functional>

#include "common/message_box.h"

// Runs `ask` (the click that asks one question) with the question closing `window` as it shows
// and then answered Yes; true when the window is gone once the event loop lets it go.
inline bool closedWhileAsking(QWidget* window, const std::function<void()>& ask) {
    QPointer<QWidget> open = window;
    MessageBox::whenShown([&open](const MessageBox::Shown&) {
        if (open) open->close();
    });
    MessageBox::setNextAnswer(QMessageBox::Yes);
    ask();
    MessageBox::whenShown({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open.isNull();
}
