#pragma once
// Where the station's own windows open: over the station, where the user is looking.

#include <QWidget>

// Centres a top-level window over the station window, or on the screen when no station shows.
void centreOverStation(QWidget* window);
