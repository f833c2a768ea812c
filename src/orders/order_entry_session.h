#pragma once
// What the order-entry window keeps for the whole run: closed and opened again, the window finds
// it as it left it. The program's composition owns the one session and hands it to each
// order-entry window it opens.

#include "orders/job_entry.h"

struct OrderEntrySession {
    bool gRet = false;       // what the window shows counts as saved
    bool gNoChange = false;  // filling the account name is no change
    // What the window showed of the job last chosen or stored, taken after the look-ups filled
    // in the names: each box is compared with it when it loses the focus. A new job leaves it.
    JobEntry shown;
    int gCalIndex = 0;  // the date box the calendar serves
};
