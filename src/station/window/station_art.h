#pragma once
// The station's pictures, drawn rather than shipped: crisp at any size and easy to read across a
// shop floor.

#include <QIcon>
#include <QPixmap>

namespace art {

QPixmap panel(QSize size);       // framed background of the log-in and display areas
QPixmap background(QSize size);  // the station's backdrop
QPixmap modeIcon(int side);      // the small icon that toggles the mode
QIcon programIcon();

enum class ShiftButton { StartShift, EndShift, Lunch, Break };
QIcon shiftIcon(ShiftButton kind);
QPixmap shiftPicture(ShiftButton kind, int side);

}  // namespace art
