#pragma once
// The files stations share (the plant database and its journal, the monthly activity files, a
// station folder's files where several users run it) are made writable by their group: a plant
// folder given to a group of the stations' users passes its group on to each new file, and the
// next user's station can then write what the first one created.

#include <QIODevice>

class QFileDevice;

namespace sharedfiles {

// While it lives, every file and folder this process creates lets its group read and write it,
// whatever the user's umask says about the group; the others' part of the umask stays.
class GroupWritable {
public:
    GroupWritable();
    ~GroupWritable();
    GroupWritable(const GroupWritable&) = delete;
    GroupWritable& operator=(const GroupWritable&) = delete;

private:
    unsigned old_;
};

// Opens a file (QFile, QSaveFile); a file it creates is writable by its group.
bool open(QFileDevice& file, QIODevice::OpenMode mode);

}  // namespace sharedfiles
