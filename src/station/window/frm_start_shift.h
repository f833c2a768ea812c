#pragma once
// The dialog of the Start Shift and End Shift events.

#include <QFrame>
#include <QLabel>

#include "station/window/shift_dialog.h"

class frmStartShift : public ShiftDialog {
    Q_OBJECT
public:
    explicit frmStartShift(station::Station& station);
    void showPicture(const QString& gBreak) override;

    QFrame* Picture1;  // frames the picture
    QLabel* Picture2;
};
