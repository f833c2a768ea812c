/*
 * Paints the label's text as Code 39 bars when its font is the bar-code font, and as plain text
 * otherwise.
 */
#include "common/code39_label.h"

#include <QPainter>

#include "common/code39.h"

void BarCodeLabel::paintEvent(QPaintEvent* event) {
    if (!code39::isBarCodeFont(font().family()) || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Points become pixels: 12 points at 96 dpi gives 16.
    const double size = font().pointSizeF() * logicalDpiY() / 72.0;
    code39::drawCentred(painter, QRectF(contentsRect()), text(), size);
}
