/*
 * Paints the ten badge backgrounds into images of the badge's on-screen size and writes any a
 * folder lacks as BMP files. backgroundPicture hands a white image to draw, which picks one
 * painting routine by index. The routines share a gradient fill, edge bands and speckle; the
 * routines that use random numbers take fixed seeds, so a picture comes out the same on every run.
 * writeMissingBackgrounds takes each file name from backgroundFileName and skips files that
 * already exist.
 */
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

// Each picture's colours, named after the picture the badge window offers.
struct Wash {  // a gradient from top to bottom between edge bands
    QColor top, bottom, bands;
};
struct Grain {  // a plain face under speckles or wood grain, between edge bands
    QColor face, grain, bands;
};
const Wash kCompassSky{{214, 226, 238}, {242, 246, 250}, {70, 100, 140}};
const QColor kCompassRings(120, 145, 175, 110);
const QColor kCompassPoints(90, 120, 160);  // the long points stronger than the short ones
const Wash kPurple{{226, 214, 240}, {246, 240, 252}, {110, 60, 150}};
const Grain kTexture3{{238, 232, 220}, {120, 100, 70}, {150, 125, 90}};
const Grain kTexture{{236, 230, 218}, {170, 155, 130, 60}, {140, 120, 90}};  // its hatching
const Wash kLightGreen{{205, 238, 205}, {236, 250, 236}, {70, 150, 80}};
const QColor kWhiteFrame(190, 190, 190);
const Grain kCherry{{244, 222, 214}, {150, 60, 50}, {130, 35, 45}};
const Wash kYellow{{252, 240, 170}, {255, 250, 215}, {215, 175, 40}};
const QColor kPaperFace(250, 247, 238);
const QColor kPaperFibres(150, 140, 110);
const QColor kPaperRules(160, 185, 215, 70);
const QColor kPaperMargin(215, 120, 120, 90);
const Grain kConcrete{{222, 222, 218}, {110, 110, 106}, {120, 120, 116}};

void fillGradient(QPainter& p, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, kHeight);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(0, 0, kWidth, kHeight, gradient);
}

// Bands along the top and bottom edges in the picture's own colour, clear of the bar code.
void edgeBands(QPainter& p, const QColor& colour) {
    p.fillRect(0, 0, kWidth, 6, colour);
    // Six pixels each: rows 0 to 5 and 179 to 184.
    p.fillRect(0, kHeight - 6, kWidth, 6, colour);
}

// Fine grain of dots, always the same for the same seed.
void speckle(QPainter& p, quint32 seed, const QColor& dark, int dots) {
    // A fixed seed gives the same sequence, so the same dots every time; bounded(50) gives alpha
    // 20 to 69.
    QRandomGenerator random(seed);
    for (int i = 0; i < dots; ++i) {
        QColor dot = dark;
        dot.setAlpha(20 + random.bounded(50));
        p.setPen(dot);
        p.drawPoint(random.bounded(kWidth), random.bounded(kHeight));
    }
}

void washed(QPainter& p, const Wash& wash) {
    fillGradient(p, wash.top, wash.bottom);
    edgeBands(p, wash.bands);
}

void speckled(QPainter& p, const Grain& colours, quint32 seed, int dots) {
    p.fillRect(0, 0, kWidth, kHeight, colours.face);
    speckle(p, seed, colours.grain, dots);
    edgeBands(p, colours.bands);
}

void compass(QPainter& p) {
    fillGradient(p, kCompassSky.top, kCompassSky.bottom);
    // The centre sits at (255, 58); the outer ring of radius 44 keeps 14 pixels from the top edge
    // and the right edge.
    const QPointF centre(kWidth - 58, 58);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kCompassRings, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 44, 44);
    p.drawEllipse(centre, 30, 30);
    for (int i = 0; i < 8; ++i) {
        // Points run clockwise from straight up: x uses sine and y minus cosine because screen y
        // grows downward. Even points are 46 long at alpha 110, odd ones 24 at alpha 70. Each
        // point is a triangle from its tip to two corners 7 pixels from the centre at right angles
        // to it.
        const qreal angle = qDegreesToRadians(45.0 * i);
        const qreal length = i % 2 ? 24 : 46;
        QPainterPath point;
        point.moveTo(centre + QPointF(length * qSin(angle), -length * qCos(angle)));
        point.lineTo(centre + QPointF(7 * qSin(angle + M_PI / 2), -7 * qCos(angle + M_PI / 2)));
        point.lineTo(centre + QPointF(7 * qSin(angle - M_PI / 2), -7 * qCos(angle - M_PI / 2)));
        point.closeSubpath();
        QColor colour = kCompassPoints;
        colour.setAlpha(i % 2 ? 70 : 110);
        p.fillPath(point, colour);
    }
    edgeBands(p, kCompassSky.bands);
}

void woodGrain(QPainter& p, const QColor& base, const QColor& grain, quint32 seed) {
    p.fillRect(0, 0, kWidth, kHeight, base);
    QRandomGenerator random(seed);
    p.setRenderHint(QPainter::Antialiasing);
    for (int line = 0; line < 26; ++line) {
        QPainterPath path;
        // Twenty-six lines spaced 185/25 = 7.4 pixels apart, each nudged down 0 to 4, so the last
        // starts at or below the bottom edge; each waves 2 to 6 pixels with a period of about 232
        // pixels, sampled every 4.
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
    p.fillRect(0, 0, kWidth, kHeight, kTexture.face);
    p.setPen(QPen(kTexture.grain, 1));
    // Starting one picture height to the left lets diagonals that begin outside the picture still
    // cross its left part; each pass draws one line falling right and one falling left.
    for (int x = -kHeight; x < kWidth; x += 9) {
        p.drawLine(x, 0, x + kHeight, kHeight);
        p.drawLine(x + kHeight, 0, x, kHeight);
    }
    edgeBands(p, kTexture.bands);
}

void ruledPaper(QPainter& p) {
    p.fillRect(0, 0, kWidth, kHeight, kPaperFace);
    speckle(p, 8, kPaperFibres, 900);
    p.setPen(QPen(kPaperRules, 1));
    // Rules at y 22, 38 and so on to 182, eleven lines, with the margin at x 26; this picture has
    // no edge bands.
    for (int y = 22; y < kHeight; y += 16) p.drawLine(0, y, kWidth, y);
    p.setPen(QPen(kPaperMargin, 1));
    p.drawLine(26, 0, 26, kHeight);
}

void draw(QPainter& p, int index) {
    switch (index) {
        case 0:
            return compass(p);
        case 1:  // Purple
            return washed(p, kPurple);
        case 2:  // Texture3
            return speckled(p, kTexture3, 3, 6000);
        case 3:  // Texture
            return crossHatch(p);
        case 4:  // Light Green
            return washed(p, kLightGreen);
        case 5:  // White
            p.fillRect(0, 0, kWidth, kHeight, Qt::white);
            p.setPen(QPen(kWhiteFrame, 2));
            // A 2-pixel grey frame 3 pixels in from the edges.
            return p.drawRect(3, 3, kWidth - 7, kHeight - 7);
        case 6:  // Cherry
            woodGrain(p, kCherry.face, kCherry.grain, 6);
            return edgeBands(p, kCherry.bands);
        case 7:  // Yellow
            return washed(p, kYellow);
        case 8:  // Paper
            return ruledPaper(p);
        // Any index outside 0 to 8, negatives included, gets Concrete.
        default:  // Concrete
            return speckled(p, kConcrete, 9, 8000);
    }
}

}  // namespace

QImage backgroundPicture(int index) {
    // RGB32 has no alpha, and the white fill shows wherever a routine paints nothing.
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
        // An existing file is kept whatever it holds; a picture whose save fails is simply left
        // out of the returned list.
        if (QFileInfo::exists(dir.filePath(name))) continue;
        if (backgroundPicture(i).save(dir.filePath(name), "BMP")) written << name;
    }
    return written;
}

}  // namespace badges
