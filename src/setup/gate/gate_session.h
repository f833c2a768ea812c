#pragma once
// What the maintenance gate keeps for the whole run, in stored (hashed) form only, never the code
// itself. The program's composition owns the one session and hands it to each gate it opens.

#include <QString>

struct GateSession {
    QString gPass;      // the master code's stored form, read again at each File Maintenance
    QString gSavePass;  // the stored form an accepted entry unlocked, for the rest of the run
    // The stored form the last area click was made with, empty when the typed text did not
    // match: picks the layout of the gate's next showing.
    QString gLastCode;
};
