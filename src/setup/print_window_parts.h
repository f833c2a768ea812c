#pragma once
// Building blocks of the sheet, badge and file windows: controls placed in twips under their
// names, the banner across the top, the tool-window frame they share, and the station's pause.

#include <QColor>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include "common/controls.h"
#include "common/printer.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "setup/master_ui.h"

namespace parts {

using controls::make;
using controls::twips;

inline QLabel* label(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(caption);
    l->setWordWrap(true);
    return l;
}

inline void setColours(QWidget* w, const QColor& back, const QColor& fore = Qt::black) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// The bold centred title band of the window's top edge.
inline QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
                      const QColor& back, const QColor& fore) {
    QRect band375 = twips(0, 0, widthTwips, 375);
    band375.setWidth(qMin(band375.width(), parent->width()));  // the frame takes its share
    QLabel* band = label(parent, name, caption, band375);
    band->setAlignment(Qt::AlignCenter);
    band->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 13.5, true));
    setColours(band, back, fore);
    return band;
}

// A fixed tool window without minimise and maximise buttons, kept out of the task bar; its outer
// size is given in twips, as the frame and title take their share of it.
inline void makeToolWindow(QWidget* window, const QString& name, const QString& caption,
                           int widthTwips, int heightTwips) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(text::twipsToPixels(widthTwips) - 6,
                         text::twipsToPixels(heightTwips) - 25);
    window->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 8.25));
    ui::centreOnScreen(window);
}

// Opening pauses the station: pending events run, its clock stops. Closing resumes it with
// setupui::stationSetTimer.
inline void pauseStation() {
    setupui::stationSetNoTimer();
    setupui::switchTimer1(false);
}

}  // namespace parts
