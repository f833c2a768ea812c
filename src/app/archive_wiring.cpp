// The job archive: their menu items and gate areas.
#include "app/wiring.h"
#include "archive/archive_windows.h"
#include "station/window/wexbury1.h"

namespace app {

void wireArchive(Wexbury1& /*station*/) {
    offerArea<ArchiveMenu>(frmCode::ArchiveJobs);
}

}  // namespace app
