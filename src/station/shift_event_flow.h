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

#include "common/found.h"
#include "station/posting/pending_postings.h"

namespace lookups {
struct Employee;
}

namespace station {

class StationLists;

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

    // What a number confirmed in the event's dialog is, by its form, and whether the event can
    // be posted at all: its break code and the shift job read. Anything but `Taken` ends the
    // event: none is under way.
    enum class Verdict {
        Nothing,        // no number (empty, or only zeros): the dialog closed
        NotAnEmployee,  // no employee's code by its form
        CodesUnread,    // the break codes are not read yet: nothing to post it with
        Taken,          // to be noted, then handed over once the number is known as an employee's
    };
    Verdict judge(const QString& entry, const QString& breakCode, const QString& shiftJob);
    // Whether the number `code` confirmed in an event's dialog is an employee's, as its badge
    // was looked up (`looked`): failed when nothing could say. A code the lists as last read lack
    // while the database is held (`databaseHeld`) is taken, as its badge would be: the event's
    // posting is checked by the database when it is recorded.
    static Found<Present> employeeConfirmed(const Found<lookups::Employee>& looked,
                                            bool databaseHeld, const QString& code);
    // An entry refused (`why`: no employee's, by its form or as the database says, or the break
    // codes not read) is never dropped in silence: the warning the title scrolls, and the line
    // the log keeps.
    struct Refusal {
        QString warning, logged;
    };
    static Refusal refusal(Verdict why, const QString& event, const QString& entry);
    // What the title asks for when a posting was not saved: its job scanned again, or for a shift
    // event (`event`), the event entered again in its dialog (its job is the time clock's, which
    // nobody scans).
    static QString notSavedWarning(const QString& job, const ShiftEvent* event);

    // The event confirmed in its dialog: it waits for the next clock tick, or for whatever the
    // station does next.
    void handOver(const ShiftEvent& event);
    const std::optional<ShiftEvent>& handedOver() const { return handedOver_; }
    // The dialog closed: an event not handed over is given up.
    void dialogClosed();
    // The event handed over is posted now, once; false when none waits. It is taken off before
    // it is posted, so that what its posting does finds nothing left to settle.
    bool settle();

    // The badge of the event's employee, scanned as the event is posted, was taken
    // (`employeeShown`) or refused. Refused, the event is given up and its note handed back to be
    // dropped: no posting may take another's name. While the database could not say whose the
    // number is (`databaseCouldNotSay`), a note stays, checked by the database when recorded.
    // True: the event goes on to be posted.
    bool badgeAnswered(bool employeeShown, bool databaseCouldNotSay,
                       std::optional<pending::Entry>& dropped);

    // The note of `event` in Pending.Dat: the posting the event will make, at the time of its
    // Enter, with the names the lists as read give (a later badge closes its record, as any kept
    // posting's), or those of a code taken without the database where they lack the employee or
    // the break code. Provisional: the database gives it its own names when it is recorded.
    static pending::Entry noteOf(const ShiftEvent& event, const StationLists& lists);
    // The note is the last posting kept, recorded with those before it: at once, waiting as a
    // scan's posting would, when none was kept before it (`keptBefore`) and the database was not
    // found held; otherwise tried without waiting, and kept as a scan's posting is.
    static bool recordsAtOnce(bool databaseHeld, int keptBefore);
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
