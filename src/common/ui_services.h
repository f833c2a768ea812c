#pragma once
// Small services of the windows: beeps, painting what is pending, and the registry of open
// windows (one instance per window class, brought forward when shown again).

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace ui {

void beep();
int beepCount();  // beeps since the start or the last reset, for tests
void resetBeepCount();

// Readies a window just made, before it shows, for someone working from the keyboard: the focus
// goes to its first box (unless the window put it somewhere itself), and Esc runs its exit action:
// its Exit, Quit, Close or Cancel button, its "Exit" menu item, or else its close box. Dialogs keep
// their own Esc, and so does a window that sets the property kKeepsEscape.
void readyForKeyboard(QWidget* window);
inline constexpr char kKeepsEscape[] = "keepsEscape";
// The first enabled box (text, drop-down, list) the Tab key reaches in `window`, if any.
QWidget* firstBox(QWidget* window);

template <class W>
W* findWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(w); found && !w->testAttribute(Qt::WA_WState_Hidden))
            return found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(w)) return found;
    return nullptr;
}

// Shows the one window of class W, creating it (deleted again when closed) when none is open.
template <class W, class... Args>
W* showWindow(Args&&... args) {
    W* window = findWindow<W>();
    if (!window) {
        window = new W(std::forward<Args>(args)...);
        window->setAttribute(Qt::WA_DeleteOnClose);
        readyForKeyboard(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Closes every top-level window but `except`; false when one would not close (it asked its user,
// who chose to keep it).
bool closeAllWindows(QWidget* except);

// The window a box or dialog waits over, kept while it waits: the step that opened the box runs
// on after it. A window closed meanwhile (by another step the box's loop ran) takes its boxes
// down, unanswered, and is deleted, as its close would have deleted it, only once the step is
// back in the loop.
class KeptWhileAsking {
public:
    explicit KeptWhileAsking(QWidget* asking);
    ~KeptWhileAsking();
    KeptWhileAsking(const KeptWhileAsking&) = delete;
    KeptWhileAsking& operator=(const KeptWhileAsking&) = delete;

private:
    QPointer<QWidget> window_;  // a window that deletes itself on closing; none: nothing to keep
    std::unique_ptr<QObject> boxesGo_;
};

// After a modal box or dialog that `asking` (a window, or none) opened has closed: once the window
// manager had time to hand the keyboard back, `asking` takes it if it is still shown and the
// keyboard went to no window or to another that was open already.
void keepKeyboardAlive(const QPointer<QWidget>& asking);

// Centres a top-level window on its screen; one taller or wider than the screen keeps its title
// bar and left edge on it.
void centreOnScreen(QWidget* window);
// Where a window's `frame` goes to lie whole in `room`, or from its top left corner where too big.
QPoint keptOnScreen(const QRect& frame, const QRect& room);

}  // namespace ui
