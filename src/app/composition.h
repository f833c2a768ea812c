#pragma once
// The composition of the program: which window each station menu item and each maintenance area
// opens. The subsystems offer the hooks (menu items, gate areas); only this folder knows the
// windows of more than one subsystem.

#include "orders/order_entry_session.h"
#include "setup/gate/gate_session.h"

namespace app {

// Installs the wiring; the station built after it has every available item connected.
// Safe to call more than once.
void composeProgram();

// The maintenance gate's session for the run, handed to every gate the station opens.
GateSession& gateSession();

// Order entry's session for the run, handed to every order-entry window.
OrderEntrySession& orderEntrySession();

}  // namespace app
