#pragma once
// Frames with red captions, the title bands and picture buttons across a window's top, and a
// control's or window's colours by what each is for.

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "common/window_shades.h"

namespace parts {

// Frames

// A frame whose caption stands out in bold red (9.75 points).
QGroupBox* redFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry);
// A frame whose caption, and the captions of frames inside it, are bold red in the window's size.
QGroupBox* redCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry);

// Colours

// A control's or window's colours, by what each is for. A role left out keeps the colour the
// widget has (or inherits); a window's roles pass on to the controls inside it.
struct Colours {
    std::optional<QColor> text = std::nullopt;     // captions and labels
    std::optional<QColor> face = std::nullopt;     // the widget's own background, filled in
    std::optional<QColor> boxText = std::nullopt;  // what boxes, lists and buttons show
    std::optional<QColor> boxFace = std::nullopt;  // inside boxes and lists, buttons' face
};
void colour(QWidget* widget, const Colours& colours);
// A style sheet's "background-color: ..." for `face`.
QString backgroundStyle(const QColor& face);

// Banners

// The bold centred title band of the window's top edge.
QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
               const QColor& back, const QColor& fore);
// A picture button across the window's top, with the program's name; it does nothing.
QPushButton* bannerButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry);
// The heading band under the banner: bold "Courier New" 12, highlight text on the button-text
// colour.
void makeBanner(QLabel* band);

}  // namespace parts
