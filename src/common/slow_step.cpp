#include "common/slow_step.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <utility>

namespace parts {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

// Takes every key the program is handed while installed. Shortcut checks are answered as taken,
// so a typed access key opens no menu behind the step's back.
class SlowStep::Keeper : public QObject {
public:
    explicit Keeper(TypedAhead& kept) : kept_(kept) { qApp->installEventFilter(this); }
    ~Keeper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                if (forOpenBox(receiver)) return false;
                event->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                if (forOpenBox(receiver)) return false;
                const auto* key = static_cast<const QKeyEvent*>(event);
                kept_.keys_.append(
                    {key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat()});
                return true;
            }
            default:
                return false;
        }
    }

private:
    // A box the step itself opened (a failure to report) takes its own keys.
    static bool forOpenBox(const QObject* receiver) {
        const QWidget* box = QApplication::activeModalWidget();
        if (!box) return false;
        if (receiver->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(receiver);
            return widget == box || box->isAncestorOf(widget);
        }
        return receiver == box->windowHandle();
    }

    TypedAhead& kept_;
};

SlowStep::SlowStep(QWidget* askingWindow)
    : kept_(own_), askingWindow_(askingWindow), keeper_(std::make_unique<Keeper>(kept_)) {}

SlowStep::SlowStep(TypedAhead& kept) : kept_(kept), keeper_(std::make_unique<Keeper>(kept_)) {}

// The keys typed during the step wait in the program's queue: reading them now, with the keeper
// still in place, is what keeps them from the window that happens to be active.
SlowStep::~SlowStep() {
    QCoreApplication::processEvents();
    keeper_.reset();
    if (askingWindow_) own_.typeInto(askingWindow_);
}

void TypedAhead::typeInto(QWidget* window) {
    const QList<Key> keys = std::exchange(keys_, {});
    const QPointer<QWidget> guarded(window);
    for (const Key& key : keys) {
        // A key that closed the window leaves the rest no place to go.
        if (!guarded || !guarded->isVisible()) return;
        QWidget* box = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent event(key.type, key.key, key.modifiers, key.text, key.autoRepeat);
        QCoreApplication::sendEvent(box, &event);
    }
}

}  // namespace parts
