/*
 * Moves a top-level window so that it centres over the visible station window, pulled back wholly
 * onto the station's screen, or centres it on the screen when there is no visible station.
 */
#include "station/window_placement.h"

#include <QScreen>

#include "common/ui_services.h"
#include "station/window/wexbury1.h"

void centreOverStation(QWidget* window) {
    const Wexbury1* station = Wexbury1::instance();
    if (!station || !station->isVisible()) {
        ui::centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(station->frameGeometry().center());
    // Kept whole on the screen when the station stands near its edge.
    if (const QScreen* screen = station->screen()) {
        const QRect room = screen->availableGeometry();
        // With a room from 0 to 1919 and a frame 800 wide, a left of 1500 becomes 1119. The qMax
        // keeps a frame wider than the room at the room's left edge.
        frame.moveLeft(
            qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width())));
        frame.moveTop(
            qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height())));
    }
    window->move(frame.topLeft());
}
