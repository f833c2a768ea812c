/*
 * Builds the maintenance gate: a password box and a frame of radio buttons, one for each
 * maintenance area numbered 1 to kAreaCount. Each button opens its area through an opener
 * registered in a map shared by every gate. Choosing a button calls Code, which either decides at
 * once or checks the typed code against session_.gPass off the window's thread. codeChecked then
 * records the result in the session, opens the chosen area or warns, and closes the gate. closing_
 * makes answers that arrive after the gate closes do nothing, and awaitStoredCode with
 * storedCodeKnown holds a choice until the stored code is known.
 */
#include "setup/gate/frm_code.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/art_palette.h"
#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/off_thread.h"
#include "common/slow_step.h"
#include "common/station_control.h"
#include "common/text_rules.h"
#include "common/window_activation.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "common/window_placement.h"
#include "setup/gate/password_store.h"

namespace {

// Sizes are in twips and pass through px; the short height is used once the session's last code
// already matched.
constexpr int kWidth = 3225;
constexpr int kFullHeight = 5865, kShortHeight = 4900;
constexpr int kFrameTopFull = 960, kFrameTopShort = 120;
constexpr int kCancelTopFull = 4920, kCancelTopShort = 3890;

// A function-local static, so openers can be registered before any gate exists and are shared by
// every gate.
std::map<int, frmCode::AreaOpener>& areaOpeners() {
    static std::map<int, frmCode::AreaOpener> openers;
    return openers;
}

using parts::make;
using parts::twips;

int px(int value) {
    return text::twipsToPixels(value);
}

// A small key beside the code box.
QPixmap keyPicture(int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(artpalette::kKey, side / 10.0, Qt::SolidLine, Qt::RoundCap));
    const qreal ring = side * 0.36;
    p.drawEllipse(QRectF(side * 0.08, side * 0.08, ring, ring));
    const QPointF shaftStart(side * 0.08 + ring * 0.85, side * 0.08 + ring * 0.85);
    const QPointF shaftEnd(side * 0.9, side * 0.9);
    p.drawLine(shaftStart, shaftEnd);
    p.drawLine(QPointF(side * 0.72, side * 0.72), QPointF(side * 0.84, side * 0.6));
    p.drawLine(QPointF(side * 0.82, side * 0.82), QPointF(side * 0.94, side * 0.7));
    return picture;
}

struct AreaButton {
    // The frmCode member that the built button is stored in.
    QRadioButton* frmCode::*member;
    const char* name;
    const char* caption;
};

// Position i is area number i + 1, so this order fixes the numbers openers are registered under;
// e.g. Modify Password is area 11.
const AreaButton kAreaButtons[frmCode::kAreaCount] = {
    {&frmCode::optDept, "optDept", "&Department Codes"},
    {&frmCode::optOper, "optOper", "&Operation Codes"},
    {&frmCode::optEmpl, "optEmpl", "&Employees"},
    {&frmCode::optBreak, "optBreak", "&Break Codes (Lunch, etc.)"},
    {&frmCode::optArch, "optArch", "&Archive Jobs"},
    {&frmCode::optProd, "optProd", "&Product Codes (Categories)"},
    {&frmCode::optJobNum, "optJobNum", "Change &Job Number Start"},
    {&frmCode::optOrder, "optOrder", "&Work Order Edit/Delete/New"},
    {&frmCode::optCust, "optCust", "&Customer Edit/Delete/New"},
    {&frmCode::optImport, "optImport", "&Import QuickBooks Customer"},
    {&frmCode::optPass, "optPass", "&Modify Password"},
    {&frmCode::optCSR, "optCSR", "Customer &Service Representative"},
    {&frmCode::optDelAct, "optDelAct", "De&lete Monthly Activity Files"},
    {&frmCode::optJobEdit, "optJobEdit", "Edi&t Jobs"},
};

// What the box shows while it stands for the remembered code: a fixed filler, so neither the
// code nor its length is ever put on screen.
const QString kRememberedFiller(8, u'*');

}  // namespace

frmCode::frmCode(GateSession& session, const QWidget* over) : session_(session), over_(over) {
    parts::prepareWindow(this, "frmCode", "Maintenance Code", Qt::Dialog);
    setFixedSize(px(kWidth), px(kFullHeight));
    setFont(msSansSerif(8.25));
    QPalette darkRed = palette();
    darkRed.setColor(QPalette::WindowText, parts::shades::kNoteText);

    Label1 = parts::label(this, "Label1",
                          "Please Enter Password Before Accessing Data Files Shown Below.",
                          twips(120, 120, kWidth - 240, 450));
    Label1->setWordWrap(true);
    Label1->setPalette(darkRed);

    txtCode = make<QLineEdit>(this, "txtCode", twips(120, 600, 2415, 330));
    txtCode->setEchoMode(QLineEdit::Password);
    parts::nameAfter(txtCode, QStringLiteral("Access Code"));
    txtCode->setToolTip(QStringLiteral("Access Code"));
    // textEdited fires only on the user's edits, not on setText. The filler put in by
    // useRememberedUnlock therefore keeps standing for the remembered code until the user types.
    connect(txtCode, &QLineEdit::textEdited, this, [this] { rememberedFor_.clear(); });

    Image1 = make<QLabel>(this, "Image1", twips(2640, 555, 420, 420));
    Image1->setPixmap(keyPicture(Image1->width()));

    fraMaint = make<QGroupBox>(this, "fraMaint", twips(120, kFrameTopFull, 3015, 3700));
    fraMaint->setTitle(QStringLiteral("Select Maintenance Area"));
    fraMaint->setAutoFillBackground(true);
    fraMaint->setPalette(darkRed);
    buildAreas();

    cmdCancel = parts::button(this, "cmdCancel", "Cancel", twips(960, kCancelTopFull, 1215, 375));
    connect(cmdCancel, &QPushButton::clicked, this, &frmCode::cmdCancel_Click);
    onActivation(this, [this] { Form_Activate(); });
    parts::widenForTitle(this);
    centreOver(this, over);
}

void frmCode::buildAreas() {
    // Copies each group's window text colour into the buttons' palette, so they don't take the
    // frame's dark red.
    QPalette plain = QApplication::palette(this);  // the usual text colours in the red frame
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        plain.setColor(group, QPalette::WindowText, plain.color(group, QPalette::WindowText));
    for (int i = 0; i < kAreaCount; ++i) {
        const AreaButton& area = kAreaButtons[i];
        // As wide as the frame allows, so every caption stays whole in the substitute font.
        QRadioButton* button = parts::option(
            fraMaint, area.name, QString::fromLatin1(area.caption),
            QRect(px(240), px(240 + 240 * i), fraMaint->width() - px(240) - 2, px(255)));
        button->setPalette(plain);
        // Read once here, so an opener registered after the gate is built does not enable its
        // button.
        button->setEnabled(hasAreaOpener(i + 1));
        // Choosing a button by mouse or by the arrow keys both count as its click.
        connect(button, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen) Code();
        });
        this->*area.member = button;
        areaButtons[i + 1] = button;
    }
    QList<QAbstractButton*> captions;
    for (const auto& [area, button] : areaButtons) captions << button;
    parts::fitCaptions(captions);
}

void frmCode::setAreaOpener(int area, AreaOpener open) {
    areaOpeners()[area] = std::move(open);
}

bool frmCode::hasAreaOpener(int area) {
    const auto found = areaOpeners().find(area);
    // Needs both an entry and a non-empty function; an empty opener counts as none.
    return found != areaOpeners().end() && found->second;
}

void frmCode::useRememberedUnlock(const QString& unlockedStoredCode) {
    rememberedFor_ = unlockedStoredCode;
    txtCode->setText(kRememberedFiller);
}

int frmCode::chosenArea() const {
    // Returns 0 when no area is checked.
    for (const auto& [area, button] : areaButtons)
        if (button->isChecked()) return area;
    return 0;
}

// The typed code's digest takes about a second by design: it is worked out off the window's
// thread, the wait cursor shown at once and the gate painted and closable meanwhile. The area
// chosen last when the answer comes is the one opened.
void frmCode::Code() {
    // Ignored while a check or a wait for the stored code is under way; storedCodeKnown calls it
    // again for whatever area is chosen then.
    if (checking_ || awaitingCode_) return;
    const QString storedCode = session_.gPass;
    // No digest is worked out when there is no stored code, which codeChecked reports as
    // incorrect, or when the remembered unlock is for the current stored code.
    if (storedCode.isEmpty() || rememberedFor_ == storedCode)
        return codeChecked(storedCode, !storedCode.isEmpty());
    checking_ = true;
    busy_.emplace();
    offthread::run(
        this,
        [typed = txtCode->text(), storedCode, key = passwords::SecuritySettings::current().key] {
            return passwords::matches(typed, storedCode, key);
        },
        [this, storedCode](bool typedMatches) { codeChecked(storedCode, typedMatches); });
}

void frmCode::awaitStoredCode() {
    awaitingCode_ = true;
    busy_.emplace();
}

void frmCode::storedCodeKnown() {
    awaitingCode_ = false;
    busy_.reset();
    // Picks up a choice made during the wait, unless the gate is closing.
    if (!closing_ && chosenArea() != 0) Code();
}

// Opens the chosen area for a code that matched, says it did not otherwise, and closes the gate.
void frmCode::codeChecked(const QString& storedCode, bool typedMatches) {
    busy_.reset();
    checking_ = false;
    if (closing_) return;  // cancelled while the code was checked
    session_.gLastCode = typedMatches ? storedCode : QString();
    if (typedMatches) session_.gSavePass = storedCode;
    // Passes when gSavePass holds the stored code, whether it was set just above on a match or
    // kept from an earlier one in the session.
    if (storedCode.isEmpty() || session_.gSavePass != storedCode) {
        MessageBox::show(this, QStringLiteral("Incorrect Password!"));
    } else if (const int area = chosenArea(); area != 0 && hasAreaOpener(area)) {
        setProperty(station::kPauseHandedOver, true);  // the area's window keeps the pause
        // Opened over the window the gate was placed over; the gate closes right after.
        areaOpeners()[area](over_);
    }
    close();
}

void frmCode::cmdCancel_Click() {
    close();
}

void frmCode::Form_Activate() {
    if (closing_) return;  // a late activation of a closing gate lays nothing out
    // Every activation first restores the full layout, then shortens it when the session's last
    // code matched the stored one.
    fraMaint->move(fraMaint->x(), px(kFrameTopFull));
    setFixedHeight(px(kFullHeight));
    if (!session_.gPass.isEmpty() && session_.gLastCode == session_.gPass) {
        // The frame fills its own background and is built after the prompt and code box, so moving
        // it up lays it over them.
        fraMaint->move(fraMaint->x(), px(kFrameTopShort));
        cmdCancel->move(cmdCancel->x(), px(kCancelTopShort));
        setFixedHeight(px(kShortHeight));
    }
    txtCode->setFocus();
}

void frmCode::closeEvent(QCloseEvent* event) {
    station::windowAt(this, station::WindowMoment::WarningScrollStopped);
    event->accept();
    // Once this is set, a digest answer or stored-code notice that arrives later makes codeChecked
    // and storedCodeKnown do nothing; resetting busy_ drops the wait cursor.
    closing_ = true;
    busy_.reset();
}
