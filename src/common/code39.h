#pragma once
// Code 39 bar codes in place of the "3 of 9 Barcode" font: a text between "*" marks printed in
// that font is drawn as the Code 39 symbol of the text, its bars taken from zint.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace code39 {

// The font name the pages and windows ask for.
inline constexpr const char* kFontName = "3 of 9 Barcode";
bool isBarCodeFont(const QString& fontName);

// A text as the bar code font takes it, "*" start and stop marks included; the marks around
// `content` are added.
QString starred(const QString& content);

// The symbol of a starred text in module units: bars from x 0, each one module-row high.
struct Symbol {
    QList<QRectF> bars;  // x and width in modules, y 0, height 1
    int modules = 0;     // the width a font would advance: 13 modules a character, gap included
    bool encoded = false;
};
// Letters are taken in upper case; a text with a character Code 39 cannot carry has no bars.
Symbol encode(const QString& starredText);

// How the bar code font lays out at a point size: the symbol's module width, its bars' place
// inside the line, and the line's height (all in the same unit as `size`).
struct Metrics {
    double module;
    double barTop;
    double barHeight;
    double lineHeight;
};
Metrics metricsAt(double size);

// The width of a starred text at a point size, as the font measures it.
double textWidth(const QString& starredText, double size);

// Draws a starred text with the top of its line at `topLeft`; units are the painter's.
void draw(QPainter& painter, QPointF topLeft, const QString& starredText, double size);

// Draws a starred text centred in `box`, the bars filling at most the box's height.
void drawCentred(QPainter& painter, const QRectF& box, const QString& starredText, double size);

}  // namespace code39
