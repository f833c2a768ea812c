#pragma once
// The colours and the canvas the program's own pictures share, so that the station's and the
// office windows' pictures look like one set.

#include <QColor>
#include <QPixmap>

namespace artpalette {

inline const QColor kNavy(0x1B, 0x2A, 0x41);
inline const QColor kSteel(0x32, 0x4A, 0x5F);
inline const QColor kAmber(0xF2, 0xA5, 0x41);
inline const QColor kPaper(0xEE, 0xEF, 0xE9);

// A transparent picture of `size`, ready to paint on.
inline QPixmap transparentCanvas(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace artpalette
