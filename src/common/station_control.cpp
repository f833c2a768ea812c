/*
 * Sends a window its moment as an event of one Qt type, registered on first use and reused after.
 */
#include "common/station_control.h"

#include <QCoreApplication>
#include <QWidget>

namespace station {

QEvent::Type MomentEvent::kind() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void windowAt(QWidget* window, WindowMoment moment) {
    if (!window) return;
    MomentEvent said(moment);
    QCoreApplication::sendEvent(window, &said);
}

}  // namespace station
