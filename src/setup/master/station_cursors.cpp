#include "setup/master/station_cursors.h"

namespace setupui {

Wexbury1* station() {
    return Wexbury1::instance();
}

Database bindCursor(DataCursor Wexbury1::*cursor, const QString& recordSource) {
    DataCursor unbound;  // without a station the rows are read all the same
    Wexbury1* s = station();
    return (s ? s->*cursor : unbound).bind(recordSource);
}

}  // namespace setupui
