#include "common/slow_step.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace parts {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

// Takes every key the program is handed while installed. Shortcut checks are answered as taken,
// so a typed access key opens no menu behind the step's back. Once the step has ended it stays
// for two turns of the program's loop, which hand it the keys queued during the step, and then
// removes itself.
class SlowStep::Keeper : public QObject {
public:
    explicit Keeper(std::shared_ptr<TypedAhead::Kept> kept) : kept_(std::move(kept)) {
        qApp->installEventFilter(this);
    }
    ~Keeper() override { qApp->removeEventFilter(this); }

    // Keys for the windows open now are the step's; a window opened later takes its own.
    void retireAfterQueuedKeys() {
        for (QWidget* window : QApplication::topLevelWidgets()) openAtEnd_ << QPointer(window);
        ended_ = true;
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { retire(); }); });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                if (passes(receiver)) return false;
                event->accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                if (passes(receiver)) return false;
                const auto* key = static_cast<const QKeyEvent*>(event);
                const TypedAhead::Key typed{key->type(), key->key(), key->modifiers(), key->text(),
                                            key->isAutoRepeat()};
                if (kept_->destination)
                    TypedAhead::typeKeys({typed}, kept_->destination);
                else
                    kept_->keys.append(typed);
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

    // Once the step has ended, only keys for a window that was open then and is not their
    // destination are the step's; the others go where they were sent.
    bool passes(const QObject* receiver) const {
        if (forOpenBox(receiver)) return true;
        if (!ended_) return false;
        if (kept_->given && (!kept_->destination || !kept_->destination->isVisible())) return true;
        const QWidget* window =
            receiver->isWidgetType() ? static_cast<const QWidget*>(receiver)->window() : nullptr;
        const bool openAtEnd =
            std::any_of(openAtEnd_.begin(), openAtEnd_.end(),
                        [window](const QPointer<QWidget>& open) { return open.data() == window; });
        return !window || window == kept_->destination || !openAtEnd;
    }

    // The keys kept since the destination was given go there; the keeper leaves.
    void retire() {
        qApp->removeEventFilter(this);
        if (kept_->destination)
            TypedAhead::typeKeys(std::exchange(kept_->keys, {}), kept_->destination);
        deleteLater();
    }

    std::shared_ptr<TypedAhead::Kept> kept_;
    bool ended_ = false;
    QList<QPointer<QWidget>> openAtEnd_;
};

SlowStep::SlowStep(QWidget* askingWindow)
    : kept_(own_), askingWindow_(askingWindow), keeper_(new Keeper(own_.kept_)) {}

SlowStep::SlowStep(TypedAhead& kept) : kept_(kept), keeper_(new Keeper(kept_.kept_)) {}

// The keys typed during the step may still wait in the program's queue: the keeper stays to take
// them, and they reach the asking window (or the one `kept` is typed into) as they come. It is
// told the step has ended before the keys kept go to the asking window: it would take them again.
SlowStep::~SlowStep() {
    if (!QCoreApplication::instance()) {
        delete keeper_;
        return;
    }
    keeper_->retireAfterQueuedKeys();
    if (askingWindow_) own_.typeInto(askingWindow_);
}

void TypedAhead::typeInto(QWidget* window) {
    kept_->destination = window;
    kept_->given = true;
    typeKeys(std::exchange(kept_->keys, {}), window);
}

void TypedAhead::typeKeys(const QList<Key>& keys, QWidget* window) {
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
