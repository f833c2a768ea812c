#pragma once
// The set-up windows read and write the shop tables through the station's own cursors, so the
// station's pickers see what they changed.

#include "common/database.h"
#include "station/window/wexbury1.h"

namespace setupui {

// The station, when one runs.
Wexbury1* station();
// Binds one of the station's shared cursors to `recordSource` and opens its database.
Database bindCursor(DataCursor Wexbury1::*cursor, const QString& recordSource);

}  // namespace setupui
