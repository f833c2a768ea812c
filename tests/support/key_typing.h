#pragma once
// Typing any text into a widget key by key, also characters no key of the test keyboard has
// (accents, emoji as their two halves in one key event, control characters).

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

inline void typeCharacters(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length),
                            Qt::NoModifier);
        i += length - 1;
    }
}

// Pasting a text as a person does: on the clipboard, then Ctrl+V in the widget.
inline void pasteInto(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// A box's text replaced as a person does it: a click into the box, all of it selected, the new
// text typed over it (nothing typed: the selection deleted).
inline void retype(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}
