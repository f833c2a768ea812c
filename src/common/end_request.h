#pragma once
// A request to end the program from outside (SIGTERM as a session logs out, SIGHUP, SIGINT) is
// taken on the window's thread between two events, as a closed window is: never in the middle
// of a posting, and never by the system's default, which ends the program at once and loses
// whatever the station holds.

#include <functional>

namespace endrequest {

// From now on each such signal runs `ending` once the event loop is back. Installed once; a later
// call replaces `ending`.
void onEndRequest(std::function<void()> ending);

}  // namespace endrequest
