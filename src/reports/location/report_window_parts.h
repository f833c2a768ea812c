#pragma once
// Building blocks the location and CSR report windows share: captions, frames with red
// captions, the banner button and the black banner label.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/printer.h"

namespace reportui {

// A fixed tool window without minimise or maximise button, kept out of the task bar.
inline void prepareToolWindow(QWidget* window, const char* name, const char* caption,
                              const QFont& font) {
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QString::fromLatin1(caption));
    window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFont(font);
}

// Why a read failed, for the user.
inline QString databaseError(const Database& db) {
    return db.error().text.isEmpty() ? QStringLiteral("The database could not be opened.")
                                     : db.error().text;
}

// The warning of a location look-up that found a department or operation without a name.
inline void warnLookupFailed(QWidget* parent) {
    MessageBox::show(parent, QStringLiteral("No Operations and/or Departments Found."),
                     QStringLiteral("Warning"), QMessageBox::Critical);
}

inline QLabel* label(QWidget* parent, const char* name, const char* caption, QRect geometry,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = controls::make<QLabel>(parent, QString::fromLatin1(name), geometry);
    l->setText(QString::fromLatin1(caption));
    l->setAlignment(align);
    l->setFont(parent->window()->font());  // plain, even inside a frame with a bold caption
    return l;
}

inline QGroupBox* redFrame(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* f = controls::make<QGroupBox>(parent, QString::fromLatin1(name), geometry);
    f->setTitle(QString::fromLatin1(caption));
    f->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(255, 0, 0); font-weight: bold; }"));
    return f;
}

// A picture button across the window's top, with the program's name; it does nothing.
inline QPushButton* bannerButton(QWidget* parent, const char* name, const QString& caption,
                                 QRect geometry) {
    auto* b = controls::make<QPushButton>(parent, QString::fromLatin1(name), geometry);
    b->setText(caption);
    b->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 14, true));
    b->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(16, 119, 128),"
        " stop:1 rgb(51, 98, 115)); color: white; border: 2px solid rgb(40, 60, 70);"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The heading band under the banner: bold "Courier New" 12, highlight text on the button-text
// colour.
inline void makeBanner(QLabel* band) {
    band->setFont(fonts::named(QStringLiteral("Courier New"), 12, true));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ButtonText));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    band->setPalette(palette);
}

}  // namespace reportui
