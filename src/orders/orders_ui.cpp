/*
 * Builds the shared parts of the order-entry windows. prepareWindow sizes a top-level window from
 * twips, sets its title and flags, and centres it. label and button make named, captioned controls
 * at a given geometry. colour sets the text roles and then calls background, which sets the fill
 * roles and turns on auto-fill.
 */
#include "orders/orders_ui.h"

#include "common/text_rules.h"
#include "common/ui_services.h"

namespace ordersui {

void prepareWindow(QWidget* window, const char* name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind) {
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(caption);
    // These flags replace any set before; with CustomizeWindowHint and only the title and close
    // hints, no minimise or maximise button is shown.
    window->setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(text::twipsToPixels(twipsSize.width()),
                         text::twipsToPixels(twipsSize.height()));
    ui::centreOnScreen(window);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry,
              Qt::Alignment alignment) {
    auto* l = make<QLabel>(parent, QString::fromLatin1(name), geometry);
    l->setText(caption);
    l->setAlignment(alignment);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = make<QPushButton>(parent, QString::fromLatin1(name), geometry);
    b->setText(caption);
    return b;
}

void colour(QWidget* widget, const QColor& text, const QColor& back) {
    QPalette palette = widget->palette();
    // These three roles cover the text of edit boxes, labels and buttons alike.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, text);
    widget->setPalette(palette);
    background(widget, back);
}

void background(QWidget* widget, const QColor& back) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, back);
    widget->setPalette(palette);
    // Without auto-fill a plain QWidget does not paint its Window colour, so the background would
    // not show.
    widget->setAutoFillBackground(true);
}

}  // namespace ordersui
