#include "common/ui_services.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace ui {
namespace {
int g_beeps = 0;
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

namespace {

bool reachableByTab(const QWidget* w, const QWidget* window) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window);
}

bool isBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

QString shownCaption(QString caption) {
    return caption.remove(u'&');
}

// Esc reaches the window only when the control holding the focus had no use for it (an open
// drop-down list closes first, a box being typed in ignores it).
class EscapeRunsExit : public QObject {
public:
    explicit EscapeRunsExit(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier ||
            window_->property(kKeepsEscape).toBool())
            return false;
        exit();
        return true;
    }

private:
    void exit() {
        // While a calendar shows, Esc closes the calendar and leaves the window alone, wherever
        // the focus is.
        for (QCalendarWidget* calendar : window_->findChildren<QCalendarWidget*>())
            if (calendar->isVisibleTo(window_) && !calendar->isWindow()) {
                calendar->hide();
                return;
            }
        static const QStringList exits = {QStringLiteral("Exit"), QStringLiteral("Quit"),
                                          QStringLiteral("Close"), QStringLiteral("Cancel"),
                                          QStringLiteral("Exit no Change")};
        for (const QString& caption : exits)
            for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
                if (shownCaption(b->text()) == caption && b->isEnabled() &&
                    b->isVisibleTo(window_)) {
                    b->click();
                    return;
                }
        for (QAction* a : window_->findChildren<QAction*>())
            if (a->objectName() == QStringLiteral("mnuExit") && a->isEnabled()) {
                a->trigger();
                return;
            }
        window_->close();
    }

    QWidget* window_;
};

}  // namespace

QWidget* firstBox(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && isBox(w) && reachableByTab(w, window)) return w;
    return nullptr;
}

void readyForKeyboard(QWidget* window) {
    if (!qobject_cast<QDialog*>(window)) window->installEventFilter(new EscapeRunsExit(window));
    QWidget* chosen = window->focusWidget();
    if (chosen && reachableByTab(chosen, window)) return;
    if (QWidget* box = firstBox(window)) box->setFocus(Qt::TabFocusReason);
}

bool closeAllWindows(QWidget* except) {
    bool allClosed = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isWindow() && !w->isHidden() && !w->close()) allClosed = false;
    return allClosed;
}

namespace {

// A window closed while its box waits takes the box down with it, as its deletion did: the box
// is withdrawn unanswered, the question having nothing left to act on.
class BoxesGoWithTheirWindow : public QObject {
public:
    explicit BoxesGoWithTheirWindow(QWidget* window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Not a spontaneous hide: a window minimized keeps its question.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType())
            for (QDialog* box : watched->findChildren<QDialog*>())
                if (box->isVisible() && box->isModal()) box->done(0);
        return false;
    }
};

}  // namespace

KeptWhileAsking::KeptWhileAsking(QWidget* asking) {
    if (!asking || !asking->testAttribute(Qt::WA_DeleteOnClose) || asking->isHidden()) return;
    window_ = asking;  // a box within a box leaves it to the outer one
    asking->setAttribute(Qt::WA_DeleteOnClose, false);
    boxesGo_ = std::make_unique<BoxesGoWithTheirWindow>(asking);
}

KeptWhileAsking::~KeptWhileAsking() {
    boxesGo_.reset();
    if (!window_) return;
    if (window_->isHidden())
        window_->deleteLater();
    else
        window_->setAttribute(Qt::WA_DeleteOnClose);
}

// The box or dialog is transient for the window that asked, so the window manager hands the focus
// back as it goes (to a dialog; a manager may pass over other kinds of window to another window of
// the program behind). Asking for it at once raced that hand-over on X11, where activation is
// asynchronous: the request could arrive after the user's next key had closed the window, and leave
// no window of the program active. So the asking window is activated only once the hand-over has
// had its time, only if it is still shown, and only if the keyboard went to no window or to one
// that was already open (a window opened since has it for a reason).
namespace {

// A window the window system gave the keyboard to while a popup was open (a file dialog's path
// completion, closed by the Enter that chose the file) is never made active for the widgets:
// nothing is announced and no focus is drawn, though the keys arrive. It is made so here.
void activeAsTheSystemHasIt(QWidget* window) {
    if (window && QApplication::activeWindow() != window && !QApplication::activePopupWidget() &&
        window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle())
        QApplication::setActiveWindow(window);
}

}  // namespace

void keepKeyboardAlive(const QPointer<QWidget>& asking) {
    constexpr int kHandOverMs = 300;
    activeAsTheSystemHasIt(asking);
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) open << w;
    QTimer::singleShot(kHandOverMs, qApp, [asking, open] {
        activeAsTheSystemHasIt(asking);
        QWidget* active = QApplication::activeWindow();
        if (!asking || !asking->isVisible() || asking->isMinimized() || active == asking ||
            QApplication::activeModalWidget())
            return;
        if (!active || open.contains(active)) asking->activateWindow();
    });
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(keptOnScreen(frame, screen->availableGeometry()));
}

QPoint keptOnScreen(const QRect& frame, const QRect& room) {
    return {qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width())),
            qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height()))};
}

}  // namespace ui
