#pragma once
// A request to end the program from outside (SIGTERM as a session logs out, SIGHUP, SIGINT) is
// taken on the window's thread between two events of the program's own loop, as a closed window
// is: never in the middle of a posting or of a question's box, and never by the system's
// default, which ends the program at once and loses whatever the station holds. Nobody is at the
// window to answer a question then: from the request on, none is asked.

#include <functional>

namespace endrequest {

// From now on each such signal runs `ending` once the program's own event loop is back; while
// another loop runs (a box waiting for its answer, also one the start-up opened before the
// program's loop began) `interrupt` is run to end it first. Installed once; a later call replaces
// both.
void onEndRequest(std::function<void()> ending, std::function<void()> interrupt = {});

// Runs the program's own event loop (`exec`) and returns what it returns. Only there does a
// request end the program: one that came during the start-up is carried out as the loop begins.
int runProgramLoop(const std::function<int()>& exec);

// Whether the program was asked to end: a box or question then goes unasked.
bool requested();

}  // namespace endrequest
