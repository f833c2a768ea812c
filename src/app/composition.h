#pragma once
// The composition of the program: which window each station menu item and each maintenance area
// opens. The subsystems offer the hooks (menu items, gate areas); only this folder knows the
// windows of more than one subsystem.

#include "orders/order_entry_session.h"
#include "setup/gate/gate_session.h"

class Wexbury1;

namespace app {

// Connects every menu item of a station window just built to the window it opens, and the gate's
// areas to theirs; the running station does it as it is made (app/running_station.h).
void wireAllMenus(Wexbury1& station);

// The maintenance gate's session for the run, handed to every gate the station opens.
GateSession& gateSession();

// Order entry's session for the run, handed to every order-entry window.
OrderEntrySession& orderEntrySession();

}  // namespace app
