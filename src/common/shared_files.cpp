#include "common/shared_files.h"

#include <sys/stat.h>

#include <QFileDevice>

namespace sharedfiles {

// The umask is set for the creating call only: made at creation, the mode is right from the first
// moment another station can open the file (a mode changed afterwards leaves a gap).
GroupWritable::GroupWritable() : old_(::umask(0)) {
    ::umask(static_cast<mode_t>(old_) & ~static_cast<mode_t>(S_IRWXG));
}

GroupWritable::~GroupWritable() {
    ::umask(static_cast<mode_t>(old_));
}

bool open(QFileDevice& file, QIODevice::OpenMode mode) {
    const GroupWritable shared;
    return file.open(mode);
}

}  // namespace sharedfiles
