#pragma once
// Shift, lunch and break events: which button opens which dialog, what the dialog accepts as an
// employee number, the countdown it shows, and which break code it hands to the station.

#include <QString>
#include <functional>
#include <optional>

#include "common/found.h"

namespace shift {

enum class Dialog { StartShift, GotoLunch };

// One of the four shift buttons (cmdAction) and what pressing it sets up.
struct Button {
    int index;           // of cmdAction
    const char* gBreak;  // "Start", "End", "Lunch" or "Break"
    Dialog dialog;
    const char* caption;  // of the dialog
};

// The button of a cmdAction index; nullptr for an index no shift button has.
const Button* buttonAt(int index);

// The dialog closes by itself once more than this much time has passed without a confirmation.
inline constexpr int kCountdownMs = 6000;
inline constexpr int kTickMs = 1000;

// "Timer Countdown: " and the seconds left, with the sign position blank: "Timer Countdown:  5".
QString countdownText(int elapsedMs);
bool countdownRunOut(int elapsedMs);

// What Enter in the dialog does with the number typed.
enum class Entry {
    Nothing,   // no number (empty, or only zeros): the dialog closes and hands nothing over
    Refused,   // not the code of an employee: refused, with its reason, on the station's title
    HandOver,  // an employee's code: the event goes to the station
};
// `employee` looks a two-digit code up as a badge scan does. A code it cannot look up now (the
// database held, no list read yet) is handed over: the station's scan answers it, as it would the
// badge.
Entry judgeEntry(const QString& entry,
                 const std::function<Found<Present>(const QString&)>& employee);

// The event a dialog hands over for its caption ("Start", "End", "Lunch" or "Break"): the
// start-shift dialog reads "End" or "Start" in it, the lunch dialog "Lunch" (anything else there
// is a break). nullopt: none.
std::optional<QString> eventOf(Dialog dialog, const QString& caption);

}  // namespace shift
