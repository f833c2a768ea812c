/*
 * Builds the decorated controls a window draws: group-box frames with red captions, the title band
 * and inert picture button across a window's top, and a widget's colours set through its palette.
 * Both frame kinds share one helper that creates the box and applies a style sheet. The title band
 * is sized in twips, clamped to its parent's width and coloured through `colour`. `makeBanner`
 * restyles an existing label from colours its own palette already holds.
 */
#include "common/window_frames.h"

#include <QPalette>

#include "common/printer.h"
#include "common/window_parts.h"

namespace parts {
namespace {

QGroupBox* styledFrame(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& geometry, const QString& styleSheet) {
    auto* frame = make<QGroupBox>(parent, name, geometry);
    frame->setTitle(caption);
    frame->setStyleSheet(styleSheet);
    return frame;
}

}  // namespace

QGroupBox* redFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    // The selector names this frame by object name, so only its own caption gets the bold
    // 9.75-point red; the unqualified selector in `redCaptionFrame` also reaches frames nested
    // inside.
    return styledFrame(parent, name, caption, geometry,
                       QStringLiteral("QGroupBox#%1 { font-weight: bold; font-size: 9.75pt; }"
                                      "QGroupBox#%1::title { color: %2; }")
                           .arg(name, shades::kCaptionRed.name()));
}

QGroupBox* redCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry) {
    return styledFrame(parent, name, caption, geometry,
                       QStringLiteral("QGroupBox { color: %1; font-weight: bold; }")
                           .arg(shades::kCaptionRed.name()));
}

QString backgroundStyle(const QColor& face) {
    return QStringLiteral("background-color: %1").arg(face.name());
}

void colour(QWidget* widget, const Colours& colours) {
    QPalette palette = widget->palette();
    const auto set = [&palette](const std::optional<QColor>& colour,
                                std::initializer_list<QPalette::ColorRole> roles) {
        // An empty optional leaves those roles as the palette had them; one colour may fill
        // several roles.
        if (colour)
            for (QPalette::ColorRole role : roles) palette.setColor(role, *colour);
    };
    set(colours.text, {QPalette::WindowText});
    set(colours.face, {QPalette::Window});
    set(colours.boxText, {QPalette::Text, QPalette::ButtonText});
    set(colours.boxFace, {QPalette::Base, QPalette::Button});
    widget->setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window role, so a given face would not
    // show.
    if (colours.face) widget->setAutoFillBackground(true);
}

QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
               const QColor& back, const QColor& fore) {
    QRect band375 = twips(0, 0, widthTwips, 375);
    // For example, a width that comes to 600 pixels on a 500-pixel parent is cut to 500.
    band375.setWidth(qMin(band375.width(), parent->width()));  // the frame takes its share
    QLabel* band = wrappedLabel(parent, name, caption, band375);
    band->setAlignment(Qt::AlignCenter);
    band->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 13.5, true));
    colour(band, {.text = fore, .face = back});
    return band;
}

QPushButton* bannerButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry) {
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    b->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 14, true));
    b->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); "
                       "color: %3; border: 2px solid %4;")
            .arg(shades::kBannerButtonGlow.name(), shades::kBannerFace.name(),
                 shades::kBannerButtonText.name(), shades::kBannerButtonEdge.name()));
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("decoration", true);  // the keyboard passes it by
    return b;
}

void makeBanner(QLabel* band) {
    band->setFont(fonts::named(QStringLiteral("Courier New"), 12, true));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    // The background takes the button-text colour and the text the highlighted-text colour, both
    // read from the label's current palette.
    palette.setColor(QPalette::Window, palette.color(QPalette::ButtonText));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    band->setPalette(palette);
}

}  // namespace parts
