#pragma once
// The ten badge background pictures of the demo plant, drawn here rather than shipped as files:
// pale enough everywhere below the logo that the printed bar code and name stay readable.

#include <QImage>
#include <QString>
#include <QStringList>

namespace badges {

// Background picture `index` (the thumbnail's number, 0 to 9), in the badge's proportions.
QImage backgroundPicture(int index);

// Writes every background picture missing from `folder` as a BMP file under its own name;
// returns the names written. Pictures already there, the plant's own, are left alone.
QStringList writeMissingBackgrounds(const QString& folder);

}  // namespace badges
