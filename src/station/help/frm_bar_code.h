#pragma once
// Help > "Install Bar Code Font": why no bar code font is needed, and how to check that printed
// bar codes scan.

#include "station/help/help_window.h"

class frmBarCode : public HelpWindow {
    Q_OBJECT
public:
    explicit frmBarCode(const QWidget* over = nullptr);  // centred over `over`

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
};
