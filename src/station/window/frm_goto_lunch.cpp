/*
 * Builds the Lunch and Break dialog, which holds both pictures in one area and shows one of them
 * from the station's pressed shift event.
 */
#include "station/window/frm_goto_lunch.h"

#include "common/controls.h"
#include "station/station.h"

namespace {

QLabel* picture(QWidget* parent, const char* name, QRect area, art::ShiftButton kind) {
    auto* label = controls::make<QLabel>(parent, QString::fromLatin1(name), area);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(ShiftDialog::eventPicture(kind));
    // Hidden until showPicture picks one.
    label->hide();
    return label;
}

}  // namespace

frmGotoLunch::frmGotoLunch(station::Station& station)
    : ShiftDialog(station, shift::Dialog::GotoLunch, 6930, 3015) {
    setObjectName(QStringLiteral("frmGotoLunch"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    Picture1 = picture(this, "Picture1", pictureArea(), art::ShiftButton::Lunch);
    Picture2 = picture(this, "Picture2", pictureArea(), art::ShiftButton::Break);
    load();
    showPicture(station.pressedShiftEvent());
}

void frmGotoLunch::showPicture(const QString& gBreak) {
    // Only the exact text "Lunch" shows the lunch picture; anything else, empty included, shows
    // the break picture.
    const bool lunch = gBreak == QLatin1String("Lunch");
    Picture1->setVisible(lunch);
    Picture2->setVisible(!lunch);
}
