#pragma once
// Runs a window's activation steps each time it is shown or becomes the active window again.
// Showing counts as activating: on some platforms activation comes late, or never.

#include <QWidget>
#include <functional>

void onActivation(QWidget* window, std::function<void()> steps);
