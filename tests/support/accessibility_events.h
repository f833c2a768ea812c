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

    // The words a screen reader speaks of the notices `window` showed, oldest first, read as Orca
    // reads them: an object shown, of the notification role, its name read when the reader
    // comes to the event (by then later messages may have been told).
    QStringList notified(const QWidget* window) const {
        QStringList out;
        for (const Told& told : told_) {
            auto* shown = qobject_cast<QWidget*>(told.object.data());
            if (told.type != QAccessible::ObjectShow || !shown || shown->window() != window)
                continue;
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(shown);
            if (read && read->role() == QAccessible::Notification)
                out << read->text(QAccessible::Name);
        }
        return out;
    }
    // How many events of `type` were told of `object`.
    qsizetype count(const QObject* object, QAccessible::Event type) const {
        return said(object, type).size();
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
        return read->text(QAccessible::Name);
    }

    QList<Told> told_;
};
