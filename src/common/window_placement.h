#pragma once
// Where a window opens: over the window the user is looking at.

#include <QWidget>

// Centres a top-level window over `over`, kept whole on its screen; on the screen when `over` is
// missing or hidden.
void centreOver(QWidget* window, const QWidget* over);
