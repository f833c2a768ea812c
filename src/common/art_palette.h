#pragma once
// The colours and the canvas the program's own pictures share, so that the station's and the
// office windows' pictures look like one set, each colour named once by what it paints.

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace artpalette {

inline const QColor kNavy(0x1B, 0x2A, 0x41);
inline const QColor kSteel(0x32, 0x4A, 0x5F);
inline const QColor kAmber(0xF2, 0xA5, 0x41);
inline const QColor kPaper(0xEE, 0xEF, 0xE9);

inline const QColor kPanelTop(0xFA, 0xFA, 0xF6);     // a panel's face, lighter at the top
inline const QColor kPanelBottom(0xE3, 0xE6, 0xE0);  // ... and at its foot
inline const QColor kBackdropTop(0xD5, 0xDB, 0xE0);  // the station's backdrop wash
inline const QColor kBackdropBottom(0xB9, 0xC3, 0xCB);
inline const QColor kCardBehind(0xC8, 0xD2, 0xDA);  // the address cards under the top one
inline const QColor kMoon(0x8F, 0xA8, 0xC8);        // the end of a shift
inline const QColor kBeam(0xE5, 0x3E, 0x3E);        // a scanner's beam across the mode icon

// The bar-code scanner of the scanner help.
inline const QColor kBeamGlow(0xFF, 0x20, 0x20, 90);  // its light falling on the bars
inline const QColor kBeamEdge(0xE0, 0x00, 0x00);
inline const QColor kScannerOutline(0x30, 0x30, 0x30);
inline const QColor kScannerBody(0x4A, 0x5A, 0x6A);
inline const QColor kScannerWindow(0xFF, 0x50, 0x50);

// The calendar page beside a date box: a red head over a page edged and dotted in grey.
inline const QColor kCalendarHead(160, 0, 0);
inline const QColor kCalendarLines(Qt::darkGray);
inline const QColor kCalendarPage(Qt::white);

// The key beside the maintenance code box.
inline const QColor kKey(0x80, 0x00, 0x00);

// The badge's background until one is chosen: a sky lighter towards its foot.
inline const QColor kBadgeSkyTop(222, 233, 242);
inline const QColor kBadgeSkyBottom(250, 252, 255);

// The About window's face: a wash from sand to sky, with a white sheen of fine lines.
inline const QColor kAboutTop(0xDD, 0xDB, 0xCD);
inline const QColor kAboutBottom(0xC4, 0xCF, 0xD6);
inline const QColor kAboutSheen(255, 255, 255, 90);

// A transparent picture of `size`, ready to paint on.
inline QPixmap transparentCanvas(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A rounded panel filling `area`, its face lighter at the top, edged in steel.
inline void drawPanel(QPainter& p, const QRectF& area) {
    QLinearGradient face(0, 0, 0, area.height());
    face.setColorAt(0, kPanelTop);
    face.setColorAt(1, kPanelBottom);
    p.setBrush(face);
    p.setPen(QPen(kSteel, 1.5));
    p.drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);
}

}  // namespace artpalette
