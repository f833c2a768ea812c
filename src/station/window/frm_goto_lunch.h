#pragma once
// The dialog of the Lunch and Break events.

#include <QLabel>

#include "station/window/shift_dialog.h"

class frmGotoLunch : public ShiftDialog {
    Q_OBJECT
public:
    explicit frmGotoLunch(station::Station& station);
    void showPicture(const QString& gBreak) override;

    QLabel* Picture1;  // lunch
    QLabel* Picture2;  // break
};
