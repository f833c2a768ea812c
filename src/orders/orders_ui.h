#pragma once
// What the order-entry windows share in building their controls.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "common/controls.h"

namespace ordersui {

using controls::make;
using controls::twips;

// A top-level window of fixed size without minimise or maximise button.
void prepareWindow(QWidget* window, const char* name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind = Qt::Dialog);

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry);

// Text and background colours of a control (or of a window, for its background).
void colour(QWidget* widget, const QColor& text, const QColor& background);
void background(QWidget* widget, const QColor& background);

}  // namespace ordersui
