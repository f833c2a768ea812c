/*
 * Draws the office windows' pictures onto transparent pixmaps of the size asked for, with every
 * shape scaled from that size so each picture keeps its proportions at any size. The three small
 * pictures go through drawn, which gives each drawing an antialiased painter and the whole canvas
 * as a rectangle. The banner sets up its own painter because a gradient fills its whole canvas
 * first. The helpers clock, cup and drawSheets paint around a point or inside a rectangle their
 * caller gives. They leave the painter's pen and brush changed, so each caller sets what it needs
 * after them.
 */
#include "common/office_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "common/art_palette.h"

namespace officeart {
namespace {

using namespace artpalette;

// A transparent canvas with smooth edges, painted by `draw`.
template <class Draw>
QPixmap drawn(QSize size, Draw draw) {
    QPixmap pixmap = transparentCanvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(pixmap.rect()));
    return pixmap;
}

// Two hands run from the centre: one up to 0.7 of the radius and one right to half of it. The y
// axis grows downward, so a negative y is up.
void clock(QPainter& p, QPointF centre, qreal radius) {
    p.setPen(QPen(kNavy, 2));
    p.setBrush(kPaper);
    p.drawEllipse(centre, radius, radius);
    p.drawLine(centre, centre + QPointF(0, -radius * 0.7));
    p.drawLine(centre, centre + QPointF(radius * 0.5, 0));
}

void cup(QPainter& p, QRectF box) {
    p.setPen(QPen(kNavy, 2));
    p.setBrush(kAmber);
    const QRectF body(box.left(), box.top() + box.height() * 0.25, box.width() * 0.72,
                      box.height() * 0.7);
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree. Starting at -90° and spanning 180°
    // counterclockwise through 0° draws the right half of an ellipse that straddles the body's
    // right edge, which forms the handle.
    p.drawArc(QRectF(body.right() - body.width() * 0.15, body.top() + body.height() * 0.2,
                     body.width() * 0.4, body.height() * 0.45),
              -90 * 16, 180 * 16);
    for (int i = 0; i < 2; ++i) {  // steam
        const qreal x = body.left() + body.width() * (0.35 + 0.3 * i);
        p.drawLine(QPointF(x, box.top()), QPointF(x, body.top() - 2));
    }
}

// Three stacked sheets: the plant's trade in one mark.
void drawSheets(QPainter& p, QRectF box) {
    const qreal step = box.width() * 0.12;
    // The sheets are drawn back to front. Sheet 2 goes first, at the right and top, and the amber
    // sheet 0 goes last, covering the others at the bottom left. At width 20 the step is 2.4 and
    // each sheet is 15.2 wide.
    for (int i = 2; i >= 0; --i) {
        const QRectF sheet(box.left() + i * step, box.top() + (2 - i) * step,
                           box.width() - 2 * step, box.height() - 2 * step);
        p.setPen(QPen(kNavy, 1.2));
        p.setBrush(i == 0 ? kAmber : kPaper);
        p.drawRoundedRect(sheet, 2, 2);
    }
}

}  // namespace

QPixmap breakCodes(QSize size) {
    return drawn(size, [](QPainter& p, const QRectF& area) {
        drawPanel(p, area);
        const qreal h = area.height();
        const qreal radius = h * 0.32;
        // The clocks' centres sit 0.6 of the height in from each end. At height 40 the radius is
        // 12.8 and the centres are 24 in, so each clock clears its edge by 11.2.
        const qreal left = h * 0.6, right = area.width() - h * 0.6;
        // The dashed time line is drawn first so the filled clocks hide its ends.
        p.setPen(QPen(kSteel, 1.5, Qt::DashLine));
        p.drawLine(QPointF(left, h / 2), QPointF(right, h / 2));
        clock(p, {left, h / 2}, radius);
        cup(p, QRectF(area.center().x() - radius, h * 0.15, radius * 2, h * 0.7));
        clock(p, {right, h / 2}, radius);
    });
}

QPixmap customers(QSize size) {
    return drawn(size, [](QPainter& p, const QRectF& area) {
        const qreal w = area.width() * 0.7, h = w * 0.62;
        const qreal step = area.height() * 0.09;
        // The stack starts one step up and left of centre, and each card is offset one more step,
        // so the middle of the three cards ends up centred.
        const QPointF start(area.center().x() - w / 2 - step, area.center().y() - h / 2 - step);
        for (int i = 0; i < 3; ++i) {
            const QRectF card(start + QPointF(i * step, i * step), QSizeF(w, h));
            p.setPen(QPen(kNavy, 1.5));
            p.setBrush(i == 2 ? kPaper : kCardBehind);
            p.drawRoundedRect(card, 4, 4);
            // Only the front card, which is drawn last, carries the figure and the address lines.
            if (i != 2) continue;
            // A head and shoulders, and the lines of an address.
            const qreal r = h * 0.16;
            const QPointF head(card.left() + h * 0.3, card.top() + h * 0.36);
            p.setBrush(kSteel);
            p.setPen(Qt::NoPen);
            p.drawEllipse(head, r, r);
            p.drawPie(QRectF(head.x() - r * 1.7, head.y() + r * 1.1, r * 3.4, r * 3), 0, 180 * 16);
            p.setPen(QPen(kAmber, 2));
            for (int line = 0; line < 3; ++line) {
                const qreal y = card.top() + h * (0.3 + 0.2 * line);
                p.drawLine(QPointF(card.left() + h * 0.62, y), QPointF(card.right() - h * 0.12, y));
            }
        }
    });
}

QPixmap archive(QSize size) {
    return drawn(size, [](QPainter& p, const QRectF& area) {
        const qreal h = area.height() * 0.86, w = h * 0.8;
        const QRectF cabinet(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
        p.setPen(QPen(kNavy, 2));
        p.setBrush(kSteel);
        p.drawRoundedRect(cabinet, 3, 3);
        const qreal drawer = h / 3;
        for (int i = 0; i < 3; ++i) {
            QRectF front(cabinet.left() + w * 0.08, cabinet.top() + i * drawer + drawer * 0.12,
                         w * 0.84, drawer * 0.76);
            // Pulled right by 0.22 of the width, this drawer front's right edge lands at 1.14 of
            // the width, past the cabinet's side.
            if (i == 0) front.translate(w * 0.22, 0);  // pulled out, folders showing
            p.setBrush(i == 0 ? kAmber : kPaper);
            p.drawRect(front);
            p.drawLine(QPointF(front.center().x() - w * 0.12, front.center().y()),
                       QPointF(front.center().x() + w * 0.12, front.center().y()));
        }
    });
}

// The banner is painted without drawn because a gradient covers the whole canvas before the mark
// goes on.
QPixmap banner(QSize size) {
    QPixmap pixmap = transparentCanvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), 0);
    sky.setColorAt(0, kNavy);
    sky.setColorAt(1, kSteel);
    p.fillRect(pixmap.rect(), sky);
    p.fillRect(QRect(0, size.height() - 3, size.width(), 3), kAmber);
    const int h = size.height();
    drawSheets(p, QRectF(10, h * 0.15, h * 0.7, h * 0.7));
    QFont title(QStringLiteral("Liberation Sans"));
    // The font size is floored at 10 pixels here and at 8 for the line below, so even a very short
    // banner gets text of a workable size.
    title.setPixelSize(qMax(10, int(h * 0.42)));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The text starts 12 pixels past the mark's right edge (10 + 0.7h). At height 60 the title is
    // 25 pixels tall in the top 62%, and the line below is 14 pixels tall, ending above the
    // 3-pixel amber strip.
    const int textLeft = int(h * 0.7) + 22;
    p.drawText(QRect(textLeft, 0, size.width(), int(h * 0.62)), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("QUORVANE"));
    QFont sub = title;
    sub.setBold(false);
    sub.setPixelSize(qMax(8, int(h * 0.24)));
    p.setFont(sub);
    p.setPen(kAmber);
    p.drawText(QRect(textLeft, int(h * 0.62), size.width(), int(h * 0.38) - 3),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Halvenor Job Tracking"));
    return pixmap;
}

}  // namespace officeart
