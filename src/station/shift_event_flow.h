#pragma once
// A shift event on its way through the station: the button pressed, the event under way, the
// event its dialog handed over and its note in Pending.Dat. The rule that holds it together: an
// event handed over is its employee's and comes before anything the station does next, so every
// verb of the station settles it first (`settle`), and the display can only be changed through a
// step that settled it.

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "station/posting/pending_postings.h"

namespace station {

// A shift event its dialog handed over, waiting to be posted: the event ("Start", "End",
// "Lunch" or "Break"), the employee who confirmed it, the event's break code, and the time of
// its Enter, which its posting carries whenever it is recorded.
struct ShiftEvent {
    QString event, employeeCode, breakCode;
    QDateTime at;
    friend bool operator==(const ShiftEvent&, const ShiftEvent&) = default;
};

class ShiftEvents {
public:
    using Post = std::function<void(const ShiftEvent&)>;
    // `post` posts an event handed over, as if its employee had scanned it.
    explicit ShiftEvents(Post post) : post_(std::move(post)) {}

    // A shift button pressed: its dialog is about to open for `event`.
    void pressed(const QString& event);
    // The event of the shift button pressed last (gBreak).
    const QString& pressedEvent() const { return pressed_; }
    // From its button until it is posted or given up (gShiftFlag).
    bool underWay() const { return underWay_; }
    void markUnderWay() { underWay_ = true; }
    void endUnderWay() { underWay_ = false; }

    // The event confirmed in its dialog: it waits for the next clock tick, or for whatever the
    // station does next.
    void handOver(const ShiftEvent& event);
    const std::optional<ShiftEvent>& handedOver() const { return handedOver_; }
    // The dialog closed: an event not handed over is given up.
    void dialogClosed();
    // The event handed over is posted now, once; false when none waits. It is taken off before
    // it is posted, so that what its posting does finds nothing left to settle.
    bool settle();

    // Its note in Pending.Dat, from its Enter until its posting is recorded or refused.
    const std::optional<pending::Entry>& note() const { return note_; }
    void noted(const pending::Entry& note) { note_ = note; }
    std::optional<pending::Entry> takeNote();

private:
    Post post_;
    QString pressed_;
    bool underWay_ = false;
    std::optional<ShiftEvent> handedOver_;
    std::optional<pending::Entry> note_;
};

}  // namespace station
