/*
 * Builds the Start Shift dialog on the shared shift dialog. A boxed frame in the picture area
 * holds a centred label, which shows the start or end picture for the event the station reports as
 * pressed. The shared load then starts the clock, the countdown and the entry focus.
 */
#include "station/window/frm_start_shift.h"

#include "common/controls.h"
#include "station/station.h"

frmStartShift::frmStartShift(station::Station& station)
    : ShiftDialog(station, shift::Dialog::StartShift, 6990, 2475) {
    setObjectName(QStringLiteral("frmStartShift"));
    setWindowTitle(QStringLiteral("Start Shift"));
    // A dialog: it stays out of the task bar and gets the focus back after a box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Picture1 = controls::make<QFrame>(this, QStringLiteral("Picture1"), pictureArea());
    Picture1->setFrameShape(QFrame::Box);
    Picture2 =
        controls::make<QLabel>(Picture1, QStringLiteral("Picture2"), Picture1->contentsRect());
    Picture2->setAlignment(Qt::AlignCenter);
    // The picture is set before load(), so every control stands before the timer starts.
    showPicture(station.pressedShiftEvent());
    load();
}

void frmStartShift::showPicture(const QString& gBreak) {
    // Only the exact text "End" gives the moon; any other text gives the start picture.
    Picture2->setPixmap(eventPicture(gBreak == QLatin1String("End")
                                         ? art::ShiftButton::EndShift
                                         : art::ShiftButton::StartShift));
}
