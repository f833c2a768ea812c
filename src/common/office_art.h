#pragma once
// Pictures of the office windows, drawn in the station's colours to the size of their place: the
// break-codes strip, the customer card and the archive cabinet.

#include <QPixmap>
#include <QSize>

namespace officeart {

QPixmap breakCodes(QSize size);  // a clock and a cup along a time line: shifts and breaks
QPixmap customers(QSize size);   // a stack of address cards
QPixmap archive(QSize size);     // a filing cabinet with a drawer pulled out

}  // namespace officeart
