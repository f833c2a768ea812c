#include "common/window_placement.h"

#include <QScreen>

#include "common/ui_services.h"

void centreOver(QWidget* window, const QWidget* over) {
    if (!over || !over->isVisible()) {
        ui::centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    // Kept whole on the screen when `over` stands near its edge.
    if (const QScreen* screen = over->screen())
        frame.moveTopLeft(ui::keptOnScreen(frame, screen->availableGeometry()));
    window->move(frame.topLeft());
}
