#pragma once
// A request to end the program from outside (SIGTERM as a session logs out, SIGHUP, SIGINT) is
// taken on the window's thread between two events of the program's own loop, as a closed window
// is: never in the middle of a posting or of a question's box, and never by the system's
// default, which ends the program at once and loses whatever the station holds.

#include <functional>

namespace endrequest {

// From now on each such signal runs `ending` once the program's own event loop is back; while a
// nested loop runs (a box waiting for its answer) `interrupt` is run to end it first. Installed
// once; a later call replaces both.
void onEndRequest(std::function<void()> ending, std::function<void()> interrupt = {});

}  // namespace endrequest
