#pragma once
// Help > "File Structure": what the codes the station takes are made of.

#include "station/help/help_window.h"

class frmHelp : public HelpWindow {
    Q_OBJECT
public:
    explicit frmHelp(const QWidget* over = nullptr);  // centred over `over`
};
