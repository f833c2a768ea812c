#include "station/window_placement.h"

#include "common/ui_services.h"
#include "station/wexbury1.h"

void centreOverStation(QWidget* window) {
    const Wexbury1* station = Wexbury1::instance();
    if (!station || !station->isVisible()) {
        ui::centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(station->frameGeometry().center());
    window->move(frame.topLeft());
}
