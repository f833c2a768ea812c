/*
 * Installs a filter on a window, owned by that window, that calls the given steps on each Show
 * event and on each activation change that leaves it active; every event passes on unconsumed.
 */
#include "common/window_activation.h"

#include <QEvent>

namespace {

class ActivationWatcher : public QObject {
public:
    ActivationWatcher(QWidget* window, std::function<void()> steps)
        : QObject(window), window_(window), steps_(std::move(steps)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool activated =
            event->type() == QEvent::Show ||
            (event->type() == QEvent::ActivationChange && window_->isActiveWindow());
        if (watched == window_ && activated) steps_();
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> steps_;
};

}  // namespace

// Each call adds another filter, so steps given twice run twice.
void onActivation(QWidget* window, std::function<void()> steps) {
    window->installEventFilter(new ActivationWatcher(window, std::move(steps)));
}
