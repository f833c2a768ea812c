#include "station/window/shift_dialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "common/art_palette.h"
#include "common/clock.h"
#include "common/controls.h"
#include "common/text_rules.h"
#include "station/station.h"

namespace {

constexpr int kPictureSide = 96;
constexpr int kStripHeight = 22;

using controls::make;

QFont sansSerif(qreal points, bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

ShiftDialog::ShiftDialog(station::Station& station, shift::Dialog kind, int widthTwips,
                         int heightTwips)
    : station_(station), kind_(kind) {
    setFixedSize(text::twipsToPixels(widthTwips), text::twipsToPixels(heightTwips));
    const int w = width(), h = height();

    lblStartTime = make<QLabel>(this, "lblStartTime", {0, 0, w, kStripHeight});
    lblStartTime->setText(QStringLiteral("Start Time = 00:00:00"));
    lblStartTime->setAlignment(Qt::AlignCenter);
    lblStartTime->setAutoFillBackground(true);
    QPalette strip = lblStartTime->palette();
    strip.setColor(QPalette::Window, artpalette::kNavy);  // the pictures' navy
    strip.setColor(QPalette::WindowText, Qt::white);
    lblStartTime->setPalette(strip);
    lblStartTime->setFont(sansSerif(9.75, true));

    // The sunken line between the picture and the entry.
    const int left = pictureArea().right() + 16;
    auto* separator = make<QFrame>(this, "Line1", {left - 8, kStripHeight + 8, 2, h - 40});
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);

    const int column = w - left - 12;
    Label1 = make<QLabel>(this, "Label1", {left, kStripHeight + 12, column, 28});
    Label1->setText(QStringLiteral("Employee Number"));
    Label1->setFont(sansSerif(13.5));
    txtEntry = make<QLineEdit>(this, "txtEntry", {left, kStripHeight + 46, 120, 34});
    txtEntry->setFont(sansSerif(13.5, true));
    txtEntry->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtEntry));
    txtEntry->installEventFilter(this);
    Label1->setBuddy(txtEntry);
    lblTimerCount = make<QLabel>(this, "lblTimerCount", {left, kStripHeight + 88, column, 22});
    lblTimerCount->setText(QStringLiteral("Timer Countdown:"));
    lblTimerCount->setFont(sansSerif(9.75, true));

    txtT = make<QLineEdit>(this, "txtT", {});
    txtT->setText(QStringLiteral("Text1"));
    txtT->hide();
    cmdOk = make<QPushButton>(this, "cmdOk", {});
    cmdOk->setText(QStringLiteral("OK"));
    cmdOk->setDefault(true);
    cmdOk->setEnabled(false);
    cmdOk->hide();
    connect(cmdOk, &QPushButton::clicked, this, &ShiftDialog::cmdOk_Click);

    Timer1 = new WindowTimer(QStringLiteral("Timer1"), shift::kTickMs, this);
    connect(Timer1, &WindowTimer::timeout, this, &ShiftDialog::Timer1_Timer);
}

QRect ShiftDialog::pictureArea() const {
    return {16, kStripHeight + 10, kPictureSide, kPictureSide};
}

QPixmap ShiftDialog::eventPicture(art::ShiftButton kind) {
    const int side = kPictureSide * 3 / 4;
    return art::shiftPicture(kind, side);
}

void ShiftDialog::load() {
    // The clock and the countdown show from the first moment; the countdown starts at the first
    // tick's 5, so it reads 5 down to 0 and never a 6.
    lblStartTime->setText(QStringLiteral("Start Time = ") +
                          Clock::now().toString(QStringLiteral("HH:mm:ss")));
    lblTimerCount->setText(shift::countdownText(shift::kTickMs));
    Timer1->setEnabled(true);
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void ShiftDialog::txtEntry_KeyPress(int& KeyAscii) {
    // Enter always closes the dialog: the station takes the number shown or refuses it on its
    // title. Left open after a refusal, the dialog would take the next person's badge.
    if (KeyAscii == 13) cmdOk_Click();
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digit && KeyAscii != 8) KeyAscii = 0;
}

// The number goes to the station, which posts the event at its next clock tick or refuses it.
void ShiftDialog::cmdOk_Click() {
    hide();
    Timer1->setEnabled(false);
    if (text::numericValue(txtEntry->text()) > 0)
        if (const auto event = shift::eventOf(kind_, windowTitle()))
            station_.shiftEntered(*event, txtEntry->text());
    close();
}

void ShiftDialog::Timer1_Timer() {
    lblStartTime->setText(QStringLiteral("Start Time = ") +
                          Clock::now().toString(QStringLiteral("HH:mm:ss")));
    const int elapsed = static_cast<int>(text::numericValue(txtT->text())) + shift::kTickMs;
    txtT->setText(QString::number(elapsed));
    lblTimerCount->setText(shift::countdownText(elapsed));
    if (shift::countdownRunOut(elapsed)) runOut();
}

// What the station does as the dialog closes is the dialog's row in the station's pauses.
void ShiftDialog::runOut() {
    setEnabled(false);
    Timer1->setEnabled(false);
    close();
}

void ShiftDialog::closeEvent(QCloseEvent* event) {
    Timer1->setEnabled(false);
    event->accept();
}

// Esc closes nothing here: the dialog ends by Enter, by its countdown or by its close box.
void ShiftDialog::reject() {}

bool ShiftDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtEntry || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    const int key = static_cast<QKeyEvent*>(event)->key();
    int keyAscii = (key == Qt::Key_Return || key == Qt::Key_Enter) ? 13
                   : typed.size() == 1                             ? typed[0].unicode()
                                                                   : -1;
    if (keyAscii < 0) return false;  // arrows, Delete and the like edit as usual
    txtEntry_KeyPress(keyAscii);
    return keyAscii == 0;
}
