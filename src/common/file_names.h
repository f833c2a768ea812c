#pragma once
// The plant's fixed file names are spelt in several cases; on a case-sensitive file system an
// existing file is found whatever its case.

#include <QIODevice>
#include <QString>

class QFile;

namespace files {

// The path of `name` in `folder`: the existing entry whose name matches without regard to case,
// or `name` as given when there is none.
QString inFolder(const QString& folder, const QString& name);

// Opens `name` in `folder` as inFolder() finds it (created under `name` when the mode allows and
// it is missing). The name as given is tried first: a file already there costs one look-up.
bool openInFolder(QFile& file, const QString& folder, const QString& name,
                  QIODevice::OpenMode mode);

// A name in `folder` that nothing uses yet, for a file moved aside: `stem`-`kind`-<the clock's
// date and time>.Dat, e.g. Pending-unread-20261215-054500.Dat.
QString asideName(const QString& folder, const QString& stem, const QString& kind);

// A usable data folder: an absolute path (a relative one would land wherever the process runs).
bool isUsableFolder(const QString& folder);

// A folder or file named on the command line, as the user typed it: made absolute against the
// folder the command runs in, once, where it enters the program.
QString fromCommandLine(const QString& typed);

}  // namespace files
