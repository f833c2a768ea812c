#pragma once
// Every message and question of the program goes through here, so tests can read back what was
// shown and answer it without a modal box ever blocking.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class MessageBox {
public:
    using Button = QMessageBox::StandardButton;

    struct Shown {
        QString text;
        QString title;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        bool waits = true;  // a box that holds its window until answered; false: notify's
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;  // what Enter presses
        QString details{};  // a list too long for the box, scrolled in an area of its own
    };

    // Shows a message box; returns the button the user pressed. An empty title is the program's.
    // A question with Yes and No defaults to No unless `defaultButton` says otherwise. NoButton:
    // not answered (withdrawn, or the program asked to end, when no box is shown and its text is
    // logged); the caller then does nothing an answer would have done.
    static Button show(QWidget* parent, const QString& text, const QString& title = {},
                       QMessageBox::Icon icon = QMessageBox::NoIcon,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       Button defaultButton = QMessageBox::NoButton);

    // Shows a message with an OK button whose `details` (a list that may run to thousands of
    // lines) scroll in an area of the box under Show Details, so that the box stays on the screen.
    static void showWithDetails(QWidget* parent, const QString& text, const QString& details);

    // The box a message shows as, not yet shown: tests measure it.
    static QMessageBox* make(QWidget* parent, const Shown& box);

    // Shows a message with an OK button and returns at once, without taking the keyboard: what is
    // typed meanwhile goes on to the window that has it. The box is freed when it closes. Tests:
    // recorded as `show` records a box, never shown, and answers nothing (nullptr).
    static QMessageBox* notify(QWidget* parent, const QString& text, const QString& title = {},
                               QMessageBox::Icon icon = QMessageBox::NoIcon);

    // Closes the box open over `parent` (a question the program no longer needs answered): its
    // `show` returns NoButton. Tests: the box being recorded is answered so.
    static void withdraw(QWidget* parent);
    // Closes every menu up and every box and dialog waiting for an answer, unanswered (the program
    // asked to end): each `show` returns NoButton, a file or printer dialog chooses nothing.
    static void withdrawAll();

    // Tests: boxes are recorded instead of shown; each is answered by the next queued answer,
    // else by its default button (its first button when none is marked).
    static void setTestMode(bool on);
    static void setNextAnswer(Button answer);
    static const QList<Shown>& shown();
    static void clearShown();
    // Runs `then` as each box is recorded (while it would show): something that happens while a
    // box is open. Empty: nothing.
    static void whenShown(std::function<void(const Shown&)> then);
};
