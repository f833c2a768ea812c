#pragma once
// What the set-up windows share: building their controls, reaching the station, its clocks and
// its shared cursors, and reacting to a control gaining or losing the focus.

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "common/controls.h"
#include "common/database.h"
#include "station/wexbury1.h"
#include "station/window_fonts.h"

namespace setupui {

using controls::make;
using controls::twips;

// A fixed-size top-level window without minimise or maximise button; `kind` Qt::Dialog or
// Qt::Tool (no task-bar button).
void prepareWindow(QWidget* window, const char* name, const char* caption, Qt::WindowType kind);

QLabel* label(QWidget* parent, const char* name, const char* caption, QRect geometry);
// `style` is a style sheet body such as "background-color: rgb(192, 255, 255)".
QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect geometry,
                    const char* style = "");
QLineEdit* box(QWidget* parent, const char* name, QRect geometry, int maxLength = 32767);
QComboBox* dropDown(QWidget* parent, const char* name, QRect geometry);
// A frame whose caption stands out in bold red.
QGroupBox* redFrame(QWidget* parent, const char* name, const char* caption, QRect geometry);

QSize twipsSize(int width, int height);

// The substitute faces run wider than the ones the windows were laid out for: shrinks the font
// of `buttons` together, a quarter point at a time, until every caption fits its button.
void fitCaptions(const QList<QAbstractButton*>& buttons, qreal smallestPoints = 7.0);

// The station, when one runs.
Wexbury1* station();
void switchTimer1(bool on);
// Both station clocks, Timer1 and Timer2.
void switchTimers(bool on);
// The station's own pause and resume (SetNoTimer, SetTimer), when a station runs.
void stationSetNoTimer();
void stationSetTimer();
// Resumes a station that a window paused and left without opening another: SetTimer, and in
// Global Dedicated mode the picker refresh, so the kiosk keeps time and focus.
void resumeStation();

// The wait cursor while a slow step (checking a code) runs.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A direct open of the database file the station names.
Database openDatabase();
// Binds one of the station's shared cursors to `recordSource` and opens its database.
Database bindCursor(DataCursor Wexbury1::*cursor, const QString& recordSource);

// Runs `handler` when `widget` loses (or gains) the keyboard focus, not when its own drop-down
// list opens.
void onFocusOut(QWidget* widget, std::function<void()> handler);
void onFocusIn(QWidget* widget, std::function<void()> handler);

// Entry boxes are enabled only while their window edits an entry.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled);

}  // namespace setupui
