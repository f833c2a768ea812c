#pragma once
// Help > "General Help": how one or several employees use a station.

#include "station/help/help_window.h"

class frmGen : public HelpWindow {
    Q_OBJECT
public:
    explicit frmGen(const QWidget* over = nullptr);  // centred over `over`

    QLabel* Label9;  // the default-data text
};
