#pragma once
// Pictures of the help and about windows, drawn rather than shipped.

#include <QPixmap>

namespace art {

QPixmap scannerPicture(QSize size);   // a hand scanner reading a bar code
QPixmap aboutBackground(QSize size);  // the about window's backdrop

}  // namespace art
