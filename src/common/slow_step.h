#pragma once
// Steps that hold the program for a noticeable time: the wait cursor, and the keys typed
// meanwhile kept for the window that asked for the step.

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace parts {

// The wait cursor while a slow step runs.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Keys typed while the program could not take them, in the order typed.
class TypedAhead {
public:
    // Types the keys into `window`'s focused box (the window itself when none has the focus);
    // a window that is gone or hidden gets nothing. The keys are used up either way. Keys of
    // the step that the program is still to be handed go there too.
    void typeInto(QWidget* window);

private:
    friend class SlowStep;
    struct Key {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
    };
    struct Kept {
        QList<Key> keys;
        QPointer<QWidget> destination;  // once known, late keys go straight there
        bool given = false;             // a destination was named (it may have gone since)
    };
    static void typeKeys(const QList<Key>& keys, QWidget* window);
    std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

// A step that holds the program for a noticeable time (a code digest, a first seeding): the
// wait cursor shows while it runs, and the keys typed meanwhile are kept, so that they reach
// the window that asked for the step instead of whichever window is active when it ends (the
// station's scan box above all). No event is handled inside the step or at its end: the keys
// still queued when it ends are taken as the program's own loop hands them over. A step kept
// over turns of the loop (from File > Path's Continue until the station has the folders) keeps
// the keys handed over meanwhile too, whichever window they were sent to.
class SlowStep {
public:
    // The keys go to `askingWindow` when the step ends.
    explicit SlowStep(QWidget* askingWindow);
    // The keys go into `kept`, for a window the caller opens after the step.
    explicit SlowStep(TypedAhead& kept);
    ~SlowStep();
    SlowStep(const SlowStep&) = delete;
    SlowStep& operator=(const SlowStep&) = delete;

private:
    class Keeper;
    TypedAhead own_;
    TypedAhead& kept_;
    QPointer<QWidget> askingWindow_;
    Keeper* keeper_;  // outlives the step until the keys queued meanwhile are handed over
    BusyCursor busy_;
};

}  // namespace parts
