#pragma once
// Help > "Job Location Help", also opened from the job location window.

#include "station/help/help_window.h"

class frmHelpLoc : public HelpWindow {
    Q_OBJECT
public:
    explicit frmHelpLoc(const QWidget* over = nullptr);  // centred over `over`
};
