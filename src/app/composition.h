#pragma once
// The composition of the program: which window each station menu item and each maintenance area
// opens. The subsystems offer the hooks (menu items, gate areas); only this folder knows the
// windows of more than one subsystem.

namespace app {

// Installs the wiring; the station built after it has every available item connected.
// Safe to call more than once.
void composeProgram();

}  // namespace app
