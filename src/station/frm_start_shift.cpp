#include "station/frm_start_shift.h"

// Builds the Start Shift dialog on the ShiftDialog base: a boxed frame over the base's picture
// area, with the start-shift picture centred in it. load() is called last, once the picture is in
// place.
frmStartShift::frmStartShift() : ShiftDialog(shift::Dialog::StartShift, 6990, 2475) {
    setObjectName(QStringLiteral("frmStartShift"));
    setWindowTitle(QStringLiteral("Start Shift"));
    // A tool window stays out of the task bar.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setGeometry(pictureArea());
    Picture2 = new QLabel(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // The label takes the frame's contents rect, inside the box border, so the picture does not
    // cover the line.
    Picture2->setGeometry(Picture1->contentsRect());
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setPixmap(eventPicture(art::ShiftButton::StartShift));
    load();
}
