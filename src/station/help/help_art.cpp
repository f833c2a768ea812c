/*
 * Draws the help and about pictures at run time with QPainter, at whatever size is asked.
 * scannerPicture places a bar code, a beam and a scanner by fractions of the width and height, so
 * it scales with its label. aboutBackground fills a diagonal gradient and lays thin sheen lines
 * over it.
 */
#include "station/help/help_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/art_palette.h"

namespace art {

namespace {

using namespace artpalette;

void drawBars(QPainter& p, QRectF area) {
    // Widths alternate between bar and space, starting and ending with a bar since there are 17 of
    // them. They sum to 28 units of width/40, so the code fills 70% of the area from its left.
    const int widths[] = {2, 1, 1, 3, 1, 2, 1, 1, 2, 3, 1, 1, 2, 1, 3, 1, 2};
    qreal x = area.left();
    const qreal unit = area.width() / 40.0;
    bool bar = true;
    for (int w : widths) {
        if (bar) p.fillRect(QRectF(x, area.top(), w * unit, area.height()), Qt::black);
        x += w * unit;
        bar = !bar;
    }
}

}  // namespace

QPixmap scannerPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // The code strip starts 10% in, is 80% wide, and runs from 72% to 92% of the height.
    drawBars(p, QRectF(w * 0.1, h * 0.72, w * 0.8, h * 0.2));

    p.setPen(Qt::NoPen);  // the red reading beam, from the scanner's window to the bars
    p.setBrush(kBeamGlow);
    // The beam widens from the scanner window at 42% of the height down to 80%, which lies inside
    // the bar strip.
    p.drawPolygon(QPolygonF{
        {w * 0.2, h * 0.42}, {w * 0.7, h * 0.42}, {w * 0.92, h * 0.8}, {w * 0.06, h * 0.8}});
    p.setPen(QPen(kBeamEdge, 2));
    p.drawLine(QPointF(w * 0.06, h * 0.8), QPointF(w * 0.92, h * 0.8));

    p.setPen(QPen(kScannerOutline, 2));
    p.setBrush(kScannerBody);
    // save and restore keep the translation and rotation to the handle alone.
    p.save();  // the handle, held above the head
    p.translate(w * 0.62, h * 0.3);
    p.rotate(35);
    p.drawRoundedRect(QRectF(-w * 0.08, -h * 0.3, w * 0.16, h * 0.32), w * 0.05, w * 0.05);
    p.restore();
    // The head is drawn after the handle, so it covers the handle's lower end.
    p.drawRoundedRect(QRectF(w * 0.16, h * 0.26, w * 0.58, h * 0.16), w * 0.04, w * 0.04);
    p.setPen(Qt::NoPen);
    p.setBrush(kScannerWindow);
    // The window strip spans 39% to 42% of the height, so its bottom meets the top of the beam.
    p.drawRect(QRectF(w * 0.2, h * 0.39, w * 0.5, h * 0.03));
    return picture;
}

QPixmap aboutBackground(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, kAboutTop);
    shade.setColorAt(1, kAboutBottom);
    // The gradient covers the whole rect, so the pixmap needs no fill first.
    p.fillRect(picture.rect(), shade);
    p.setPen(QPen(kAboutSheen, 1));
    // Starting at -height lets lines that begin left of the picture still cross its lower left
    // part. Each line rises at 45 degrees, and they sit 14 pixels apart.
    for (int x = -size.height(); x < size.width(); x += 14)
        p.drawLine(x, size.height(), x + size.height(), 0);
    return picture;
}

}  // namespace art
