#pragma once
// The plant's fixed file names are spelt in several cases; on a case-sensitive file system an
// existing file is found whatever its case.

#include <QString>

namespace files {

// The path of `name` in `folder`: the existing entry whose name matches without regard to case,
// or `name` as given when there is none.
QString inFolder(const QString& folder, const QString& name);

// A usable data folder: an absolute path (a relative one would land wherever the process runs).
bool isUsableFolder(const QString& folder);

}  // namespace files
