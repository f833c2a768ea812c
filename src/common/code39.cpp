#include "common/code39.h"

#include <zint.h>

#include <QPainter>
#include <algorithm>
#include <memory>
#include <optional>

namespace code39 {
namespace {

// Wide bars and spaces are three narrow ones: at the 2:1 ratio zint draws, a 24-point code
// rasterised at 150 dots per inch blurs narrow into wide and no scanner reads it.
constexpr int kModulesPerCharacter = 16;  // 3 wide (3 modules) + 6 narrow bars and spaces + gap
// The width of a character is kept as it was at the 2:1 ratio (13 of those modules).
constexpr double kModuleOfSize = 13.0 / 16.0 / 24.0;  // a module, as a part of the point size

// The stop-and-start character "*", which zint cannot be asked for alone: bars as (x, width),
// at the 2:1 ratio.
constexpr std::pair<int, int> kStarBars[] = {{0, 1}, {3, 1}, {5, 2}, {8, 2}, {11, 1}};

// Bars at the 2:1 ratio, each wide bar and wide space made three modules.
QList<QRectF> widened(QList<QRectF> bars) {
    std::sort(bars.begin(), bars.end(),
              [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    const auto wide = [](double units) { return units > 1.5 ? 3.0 : units; };
    QList<QRectF> out;
    double oldEnd = 0, newEnd = 0;
    for (const QRectF& bar : bars) {
        const double x = newEnd + wide(bar.x() - oldEnd);
        out << QRectF(x, 0, wide(bar.width()), 1);
        oldEnd = bar.x() + bar.width();
        newEnd = x + out.last().width();
    }
    return out;
}

// A text without its one leading and one trailing "*".
QString contentOf(const QString& starredText) {
    QString content = starredText;
    if (content.startsWith(u'*')) content.remove(0, 1);
    if (content.endsWith(u'*')) content.chop(1);
    return content;
}

QList<QRectF> starsOnly() {
    QList<QRectF> bars;
    for (int star : {0, 1})
        for (auto [x, width] : kStarBars) bars << QRectF(star * 13 + x, 0, width, 1);
    return widened(bars);
}

struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

std::optional<QList<QRectF>> zintBars(const QString& content) {
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) return std::nullopt;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    const QByteArray data = content.toLatin1();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
        static_cast<int>(data.size()), 0);
    if (result >= ZINT_ERROR || !symbol->vector || symbol->width <= 0) return std::nullopt;
    const double unitsPerModule = symbol->vector->width / symbol->width;
    QList<QRectF> bars;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        bars << QRectF(r->x / unitsPerModule, 0, r->width / unitsPerModule, 1);
    return widened(bars);
}

void fillBars(QPainter& painter, const Symbol& symbol, QPointF origin, double module,
              double height) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF& bar : symbol.bars)
        painter.drawRect(
            QRectF(origin.x() + bar.x() * module, origin.y(), bar.width() * module, height));
    painter.restore();
}

}  // namespace

bool isBarCodeFont(const QString& fontName) {
    return fontName.trimmed().compare(QLatin1String(kFontName), Qt::CaseInsensitive) == 0;
}

QString starred(const QString& content) {
    return u'*' + content + u'*';
}

Symbol encode(const QString& starredText) {
    Symbol symbol;
    symbol.modules = static_cast<int>(starredText.size()) * kModulesPerCharacter;
    const QString content = contentOf(starredText);
    if (content.isEmpty()) {
        symbol.bars = starsOnly();
        symbol.encoded = true;
        return symbol;
    }
    if (auto bars = zintBars(content)) {
        symbol.bars = *bars;
        symbol.encoded = true;
    }
    return symbol;
}

// A 24-point code has narrow bars of 13/16 point and wide ones of 2.4 points: it reads well from
// paper at any usual scanner resolution.
Metrics metricsAt(double size) {
    return {size * kModuleOfSize, size * 0.1, size * 0.8, size};
}

double textWidth(const QString& starredText, double size) {
    return static_cast<int>(starredText.size()) * kModulesPerCharacter * metricsAt(size).module;
}

void draw(QPainter& painter, QPointF topLeft, const QString& starredText, double size) {
    const Metrics m = metricsAt(size);
    fillBars(painter, encode(starredText), {topLeft.x(), topLeft.y() + m.barTop}, m.module,
             m.barHeight);
}

void drawCentred(QPainter& painter, const QRectF& box, const QString& starredText, double size) {
    const Metrics m = metricsAt(size);
    const Symbol symbol = encode(starredText);
    const double height = std::min(m.barHeight, box.height() * 0.9);
    const double width = (symbol.modules - 1) * m.module;  // the trailing gap is not ink
    const QPointF origin(box.center().x() - width / 2, box.center().y() - height / 2);
    fillBars(painter, symbol, origin, m.module, height);
}

}  // namespace code39
