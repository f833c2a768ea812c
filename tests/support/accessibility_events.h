#pragma once
// The accessibility events the program sends of its own, recorded as a screen reader would
// receive them, with what the reader would say of each at that moment.

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "common/window_parts.h"

class AccessibilityEvents {
public:
    struct Told {
        QPointer<QObject> object;
        QAccessible::Event type;
        QString said;  // the new value, name or description the event carries
    };

    AccessibilityEvents() {
        current() = this;
        parts::listenAsReader(&AccessibilityEvents::record);
    }
    ~AccessibilityEvents() {
        parts::listenAsReader(nullptr);
        current() = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // What was said of `object` through events of `type`, oldest first.
    QStringList said(const QObject* object, QAccessible::Event type) const {
        QStringList out;
        for (const Told& told : told_)
            if (told.object == object && told.type == type) out << told.said;
        return out;
    }
    // The last value a reader was told for `object`.
    QString lastValue(const QObject* object) const {
        const QStringList values = said(object, QAccessible::ValueChanged);
        return values.isEmpty() ? QString() : values.last();
    }
    void clear() { told_.clear(); }

    // The control of `window` that has the keyboard focus (the window itself without one): a
    // reader speaks what is told of it alone.
    static QWidget* focused(QWidget* window) {
        QWidget* control = window->focusWidget();
        return control ? control : window;
    }
    // The description a reader reads of it, through the accessibility interface.
    static QString focusedDescription(QWidget* window) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(focused(window));
        return read ? read->text(QAccessible::Description) : QString();
    }
    // What was told of the focused control through description changes, oldest first.
    QStringList toldFocused(QWidget* window) const {
        return said(focused(window), QAccessible::DescriptionChanged);
    }

private:
    static AccessibilityEvents*& current() {
        static AccessibilityEvents* recorder = nullptr;
        return recorder;
    }

    static void record(QAccessibleEvent* event) {
        AccessibilityEvents* self = current();
        if (!self) return;
        self->told_.append({event->object(), event->type(), saidBy(event)});
    }

    static QString saidBy(QAccessibleEvent* event) {
        if (event->type() == QAccessible::ValueChanged)
            return static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        QAccessibleInterface* read = event->accessibleInterface();
        if (!read) return {};
        return read->text(event->type() == QAccessible::DescriptionChanged
                              ? QAccessible::Description
                              : QAccessible::Name);
    }

    QList<Told> told_;
};
