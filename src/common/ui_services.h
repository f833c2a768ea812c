#pragma once
// Small services of the windows: beeps, letting pending events run, and the registry of open
// windows (one instance per window class, brought forward when shown again).

#include <QApplication>
#include <QWidget>
#include <functional>

namespace ui {

void beep();
int beepCount();  // beeps since the start or the last reset, for tests
void resetBeepCount();

// Lets pending window events run, as the station does between its steps.
void letEventsRun();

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

// A long run that lets events run between its steps (an archive run of thousands of jobs). While
// it is in progress, a window being closed does not close under it: it asks the run to stop after
// its current step and closes once the run has ended.
class LongRun {
public:
    LongRun();
    ~LongRun();  // what waited for the run (a window to close) goes on, once the caller returned
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;
    bool stopRequested() const;
};
bool longRunInProgress();
// Asks the run in progress to stop after its current step; `then` runs once it has ended.
void stopLongRun(std::function<void()> then = {});

// Closes every top-level window but `except`, without questions.
void closeAllWindows(QWidget* except);

// Centres a top-level window on its screen.
void centreOnScreen(QWidget* window);

}  // namespace ui
