#pragma once
// Help > "How to Use Scanner": scanning badges, operations and jobs, and the two modes.

#include "station/help/help_window.h"

class frmScan : public HelpWindow {
    Q_OBJECT
public:
    explicit frmScan(const QWidget* over = nullptr);  // centred over `over`

    QLabel *lblScan, *lblScanText, *lblS, *lblS2;
    QLabel* Image1;
};
