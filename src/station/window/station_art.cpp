/*
 * Draws the station's pictures in code onto transparent pixmaps: panels, a gradient backdrop, a
 * bar-code mode icon and the four shift-event pictures. shiftPicture draws each event on a 32 by
 * 32 grid that the painter scales to the side asked for. That lets shiftIcon hold the same drawing
 * at 32 and 96 pixels, and lets programIcon reuse the mode icon at 64.
 */
#include "station/window/station_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/art_palette.h"

namespace art {
namespace {

using namespace artpalette;

QPixmap blank(QSize size) {
    return transparentCanvas(size);
}

}  // namespace

QPixmap panel(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawPanel(p, QRectF(pixmap.rect()));
    return pixmap;
}

QPixmap background(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    // A vertical gradient: x stays fixed, so the colour changes only from top to bottom over the
    // full height.
    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0, kBackdropTop);
    wash.setColorAt(1, kBackdropBottom);
    p.fillRect(pixmap.rect(), wash);
    return pixmap;
}

QPixmap modeIcon(int side) {
    QPixmap pixmap = blank(QSize(side, side));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A scanner's beam over a bar code.
    p.setBrush(kNavy);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, side - 2, side - 2), 5, 5);
    const qreal left = side * 0.2, right = side * 0.8, top = side * 0.25, bottom = side * 0.75;
    // Bar widths and the 1.1 gap are in units of side/32.
    const qreal widths[] = {1.5, 0.8, 2.2, 0.8, 1.2, 2.0, 0.8, 1.6};
    qreal x = left;
    p.setBrush(Qt::white);
    for (qreal w : widths) {
        p.drawRect(QRectF(x, top, w * side / 32.0, bottom - top));
        x += (w + 1.1) * side / 32.0;
        // The check comes after drawing, so the bar that crosses right is still drawn. At side 33
        // all eight bars fit: the last starts at x of about 24.1, with right at 26.4.
        if (x > right) break;
    }
    p.setPen(QPen(kBeam, 2));
    p.drawLine(QPointF(side * 0.12, side * 0.5), QPointF(side * 0.88, side * 0.5));
    return pixmap;
}

QIcon programIcon() {
    return QIcon(modeIcon(64));
}

QIcon shiftIcon(ShiftButton kind) {
    QIcon icon(shiftPicture(kind, 32));
    icon.addPixmap(shiftPicture(kind, 96));
    return icon;
}

QPixmap shiftPicture(ShiftButton kind, int side) {
    QPixmap pixmap = blank(QSize(side, side));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen width scales too: at side 96 the factor is 3, so the 2.2 pen draws 6.6 pixels wide.
    p.scale(side / 32.0, side / 32.0);  // drawn on a 32 x 32 grid
    p.setPen(QPen(kNavy, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
        case ShiftButton::StartShift:  // a rising sun
            p.setBrush(kAmber);
            // Angles are in sixteenths of a degree. This is the upper half of a circle centred on
            // (16,22) with radius 10, sitting on the horizon line.
            p.drawPie(QRectF(6, 12, 20, 20), 0, 180 * 16);
            p.drawLine(QPointF(3, 22), QPointF(29, 22));
            // Rays at 30, 70, 110 and 150 degrees. Each starts 13 units from the sun's centre and
            // runs 4 further out, upward because Qt's y axis points down.
            for (int a = 30; a <= 150; a += 40) {
                QLineF ray = QLineF::fromPolar(13, a);
                ray.translate(16, 22);
                p.drawLine(QLineF::fromPolar(4, a).translated(ray.p2()));
            }
            break;
        case ShiftButton::EndShift: {  // a crescent moon
            QPainterPath moon;
            moon.addEllipse(QRectF(6, 5, 22, 22));
            QPainterPath bite;
            bite.addEllipse(QRectF(12, 2, 20, 20));
            p.setBrush(kMoon);
            // The bite circle, shifted up and right, leaves the crescent.
            p.drawPath(moon.subtracted(bite));
            break;
        }
        case ShiftButton::Lunch:  // a cup
            p.setBrush(kPaper);
            p.drawRoundedRect(QRectF(6, 11, 15, 16), 2, 2);
            p.setBrush(Qt::NoBrush);
            // From -90 to +90 degrees: the right half of a circle, drawn as the cup's handle.
            p.drawArc(QRectF(18, 14, 9, 9), -90 * 16, 180 * 16);
            p.drawLine(QPointF(10, 4), QPointF(10, 8));
            p.drawLine(QPointF(15, 4), QPointF(15, 8));
            break;
        case ShiftButton::Break:  // a pause sign
            p.setBrush(kAmber);
            p.drawEllipse(QRectF(3, 3, 26, 26));
            p.setBrush(kNavy);
            p.drawRect(QRectF(11, 10, 3, 12));
            p.drawRect(QRectF(18, 10, 3, 12));
            break;
    }
    return pixmap;
}

}  // namespace art
