#pragma once
// The step the user started: how long ago their press or key reached the program, while the
// program is still handling it. A sign that the program is waiting is owed within a tenth of a
// second of the click, not of the moment the step began to wait.

namespace userstep {

// Starts (or stops) noting the user's presses and keys on the program's thread. Between two
// steps the program's loop waits for the next event, and what was noted is forgotten there.
void watch(bool on);

// Milliseconds since the press or key the step in hand answers, on the program's thread; -1 when
// no user's press or key started it (a timer's step, another thread, nothing watched).
int ageMs();

}  // namespace userstep
