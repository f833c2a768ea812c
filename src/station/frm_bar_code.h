#pragma once
// Help > "Install Bar Code Font": installing the 3 of 9 font on each version of the platform.

#include "station/help_window.h"

class frmBarCode : public HelpWindow {
    Q_OBJECT
public:
    frmBarCode();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10;
};
