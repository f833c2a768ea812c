#include "setup/sheets/badge_backgrounds.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

#include "setup/sheets/badge_sheet.h"

namespace badges {
namespace {

constexpr int kWidth = 313, kHeight = 185;  // the badge's box on screen, in pixels

void fillGradient(QPainter& p, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, kHeight);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(0, 0, kWidth, kHeight, gradient);
}

// Bands along the top and bottom edges in the picture's own colour, clear of the bar code.
void edgeBands(QPainter& p, const QColor& colour) {
    p.fillRect(0, 0, kWidth, 6, colour);
    p.fillRect(0, kHeight - 6, kWidth, 6, colour);
}

// Fine grain of dots, always the same for the same seed.
void speckle(QPainter& p, quint32 seed, const QColor& dark, int dots) {
    QRandomGenerator random(seed);
    for (int i = 0; i < dots; ++i) {
        QColor dot = dark;
        dot.setAlpha(20 + random.bounded(50));
        p.setPen(dot);
        p.drawPoint(random.bounded(kWidth), random.bounded(kHeight));
    }
}

void compass(QPainter& p) {
    fillGradient(p, QColor(214, 226, 238), QColor(242, 246, 250));
    const QPointF centre(kWidth - 58, 58);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 145, 175, 110), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 44, 44);
    p.drawEllipse(centre, 30, 30);
    for (int i = 0; i < 8; ++i) {
        const qreal angle = qDegreesToRadians(45.0 * i);
        const qreal length = i % 2 ? 24 : 46;
        QPainterPath point;
        point.moveTo(centre + QPointF(length * qSin(angle), -length * qCos(angle)));
        point.lineTo(centre + QPointF(7 * qSin(angle + M_PI / 2), -7 * qCos(angle + M_PI / 2)));
        point.lineTo(centre + QPointF(7 * qSin(angle - M_PI / 2), -7 * qCos(angle - M_PI / 2)));
        point.closeSubpath();
        p.fillPath(point, QColor(90, 120, 160, i % 2 ? 70 : 110));
    }
    edgeBands(p, QColor(70, 100, 140));
}

void woodGrain(QPainter& p, const QColor& base, const QColor& grain, quint32 seed) {
    p.fillRect(0, 0, kWidth, kHeight, base);
    QRandomGenerator random(seed);
    p.setRenderHint(QPainter::Antialiasing);
    for (int line = 0; line < 26; ++line) {
        QPainterPath path;
        const qreal y0 = line * kHeight / 25.0 + random.bounded(4.0);
        const qreal wave = 2 + random.bounded(4.0);
        const qreal phase = random.bounded(6.28);
        path.moveTo(0, y0);
        for (int x = 4; x <= kWidth; x += 4) path.lineTo(x, y0 + wave * qSin(x / 37.0 + phase));
        QColor colour = grain;
        colour.setAlpha(35 + random.bounded(40));
        p.setPen(QPen(colour, 1 + random.bounded(1.5)));
        p.drawPath(path);
    }
}

void crossHatch(QPainter& p) {
    p.fillRect(0, 0, kWidth, kHeight, QColor(236, 230, 218));
    p.setPen(QPen(QColor(170, 155, 130, 60), 1));
    for (int x = -kHeight; x < kWidth; x += 9) {
        p.drawLine(x, 0, x + kHeight, kHeight);
        p.drawLine(x + kHeight, 0, x, kHeight);
    }
    edgeBands(p, QColor(140, 120, 90));
}

void ruledPaper(QPainter& p) {
    p.fillRect(0, 0, kWidth, kHeight, QColor(250, 247, 238));
    speckle(p, 8, QColor(150, 140, 110), 900);
    p.setPen(QPen(QColor(160, 185, 215, 70), 1));
    for (int y = 22; y < kHeight; y += 16) p.drawLine(0, y, kWidth, y);
    p.setPen(QPen(QColor(215, 120, 120, 90), 1));
    p.drawLine(26, 0, 26, kHeight);
}

void draw(QPainter& p, int index) {
    switch (index) {
        case 0:
            return compass(p);
        case 1:  // Purple
            fillGradient(p, QColor(226, 214, 240), QColor(246, 240, 252));
            return edgeBands(p, QColor(110, 60, 150));
        case 2:  // Texture3
            p.fillRect(0, 0, kWidth, kHeight, QColor(238, 232, 220));
            speckle(p, 3, QColor(120, 100, 70), 6000);
            return edgeBands(p, QColor(150, 125, 90));
        case 3:  // Texture
            return crossHatch(p);
        case 4:  // Light Green
            fillGradient(p, QColor(205, 238, 205), QColor(236, 250, 236));
            return edgeBands(p, QColor(70, 150, 80));
        case 5:  // White
            p.fillRect(0, 0, kWidth, kHeight, Qt::white);
            p.setPen(QPen(QColor(190, 190, 190), 2));
            return p.drawRect(3, 3, kWidth - 7, kHeight - 7);
        case 6:  // Cherry
            woodGrain(p, QColor(244, 222, 214), QColor(150, 60, 50), 6);
            return edgeBands(p, QColor(130, 35, 45));
        case 7:  // Yellow
            fillGradient(p, QColor(252, 240, 170), QColor(255, 250, 215));
            return edgeBands(p, QColor(215, 175, 40));
        case 8:  // Paper
            return ruledPaper(p);
        default:  // Concrete
            p.fillRect(0, 0, kWidth, kHeight, QColor(222, 222, 218));
            speckle(p, 9, QColor(110, 110, 106), 8000);
            return edgeBands(p, QColor(120, 120, 116));
    }
}

}  // namespace

QImage backgroundPicture(int index) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    draw(painter, index);
    return picture;
}

QStringList writeMissingBackgrounds(const QString& folder) {
    QStringList written;
    const QDir dir(folder);
    for (int i = 0; i < kBackgrounds; ++i) {
        const QString name = backgroundFileName(i);
        if (QFileInfo::exists(dir.filePath(name))) continue;
        if (backgroundPicture(i).save(dir.filePath(name), "BMP")) written << name;
    }
    return written;
}

}  // namespace badges
