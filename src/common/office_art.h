#pragma once
// Pictures of the office windows, drawn in the station's colours to the size of their place: the
// break-codes strip, the customer card, the archive cabinet, and the program's banner, which the
// station and the concurrency window both show.

#include <QPixmap>
#include <QSize>

namespace officeart {

QPixmap breakCodes(QSize size);  // a clock and a cup along a time line: shifts and breaks
QPixmap customers(QSize size);   // a stack of address cards
QPixmap archive(QSize size);     // a filing cabinet with a drawer pulled out
QPixmap banner(QSize size);      // the program's name on its strip, across the top of the station

}  // namespace officeart
