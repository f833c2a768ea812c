#pragma once
// Building a window's controls by hand: each one named as the code and the tests know it.

#include <QRect>
#include <QString>
#include <QWidget>

#include "common/text_rules.h"

namespace controls {

// A new control of type W in `parent`, with its object name and, when given, its geometry.
template <class W>
W* make(QWidget* parent, const QString& name, const QRect& geometry = {}) {
    auto* w = new W(parent);
    w->setObjectName(name);
    if (!geometry.isNull()) w->setGeometry(geometry);
    return w;
}

// A rectangle given in twips, in pixels.
inline QRect twips(int left, int top, int width, int height) {
    return {text::twipsToPixels(left), text::twipsToPixels(top), text::twipsToPixels(width),
            text::twipsToPixels(height)};
}

}  // namespace controls
