/*
 * Shows the stored job number counter, read by `Form_Load` into the disabled `Text1`, and takes a
 * revised number in `Text3`. `cmdSave_Click` accepts only a valid number. It warns when the new
 * number is lower than the current one or is already held by a job, but stores it in both cases.
 * It then sets `stored_` and closes. `closeEvent` asks before dropping a revised number that was
 * typed and not stored.
 */
#include "orders/frm_job_num.h"

#include <QCloseEvent>

#include "common/message_box.h"
#include "common/program_state.h"
#include "common/record_form.h"
#include "common/text_rules.h"
#include "common/window_fonts.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "orders/job_numbers.h"

namespace {

using parts::twips;

// Each number box shares the same column (1920 twips) and size and differs only in top and text
// colour, in bold on the counter-box shade.
QLineEdit* numberBox(QWidget* parent, const char* name, int top, const QColor& text) {
    auto* box =
        parts::make<QLineEdit>(parent, QString::fromLatin1(name), twips(1920, top, 1215, 285));
    box->setFont(msSansSerif(8.25, true));
    parts::colour(box, {.text = text,
                        .face = parts::shades::kCounterBox,
                        .boxText = text,
                        .boxFace = parts::shades::kCounterBox});
    return box;
}

// Both buttons sit on one row at top 1440, 1215 twips wide, in bold on the sheet colour.
QPushButton* boldButton(QWidget* parent, const char* name, const char* caption, int left) {
    QPushButton* b =
        parts::button(parent, name, QString::fromLatin1(caption), twips(left, 1440, 1215, 375));
    b->setFont(msSansSerif(8.25, true));
    parts::colour(b, {.face = parts::shades::kSheetFace, .boxFace = parts::shades::kSheetFace});
    return b;
}

}  // namespace

frmJobNum::frmJobNum(QWidget* parent) : QWidget(parent) {
    parts::prepareWindow(this, "frmJobNum", QStringLiteral("Job Numbers"), {3420, 2415});
    setFont(msSansSerif(8.25));
    parts::colour(this, {.face = parts::shades::kSheetFace, .boxFace = parts::shades::kSheetFace});
    QLabel* band = parts::label(this, "lblBind(10)", QStringLiteral("Revise Job Numbers"),
                                twips(0, 120, 3420, 375), Qt::AlignCenter);
    band->setFont(msSansSerif(13.5, true));
    parts::colour(band, {.text = parts::shades::kBannerText,
                         .face = parts::shades::kBannerFace,
                         .boxText = parts::shades::kBannerText,
                         .boxFace = parts::shades::kBannerFace});
    // The title band is kept under key 10 of `lblBind`.
    lblBind[10] = band;
    // Black for the current number, caption red for the revised one.
    Text1 = numberBox(this, "Text1", 600, Qt::black);
    Text3 = numberBox(this, "Text3", 960, parts::shades::kCaptionRed);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Label1 = parts::label(this, "Label1", QStringLiteral("Current Job Number:"),
                          twips(120, 600, 1695, 255), right);
    Label3 = parts::label(this, "Label3", QStringLiteral("Revised Job Number:"),
                          twips(120, 960, 1695, 255), right);
    Label1->setBuddy(Text1);
    Label3->setBuddy(Text3);
    cmdSave = boldButton(this, "cmdSave", "Save && Exit", 240);
    cmdCancel = boldButton(this, "cmdCancel", "Exit", 1920);
    parts::pressOnceShown({cmdSave});
    connect(cmdSave, &QPushButton::clicked, this, &frmJobNum::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmJobNum::cmdCancel_Click);
    // Runs in the constructor, so the counter is read before the window is first shown.
    Form_Load();
}

void frmJobNum::Form_Load() {
    // A read error is reported, but the window still opens; the current box then shows whatever
    // was read, or nothing.
    const jobnumbers::Counter counter = jobnumbers::readCounter(programState().DatabasePath);
    if (counter.error.isError())
        MessageBox::show(this, QStringLiteral("The job number counter cannot be read: %1")
                                   .arg(plainWords(counter.error)));
    // The current number is only shown; it changes only through a stored revision.
    Text1->setEnabled(false);
    Text1->setText(counter.stored.value_or(QString()));
    Text3->setEnabled(true);
}

// Stores only a number written in digits that can be a job number, never a text read as far as
// it goes; a refused entry keeps the window open to be corrected.
void frmJobNum::cmdSave_Click() {
    // An empty result means the text is not all digits or lies outside 1 to 99999999, and focus
    // returns to the box for correction.
    const std::optional<qint64> revised = jobnumbers::revisedNumber(Text3->text());
    if (!revised) {
        MessageBox::show(this, QStringLiteral("The revised job number must be written in digits "
                                              "only, a number from 1 to 99999999."));
        Text3->setFocus();
        return;
    }
    // A lower number only warns: with current 500 and revised 450 the warning shows, and 450 is
    // still stored.
    if (text::numericValue(Text1->text()) > *revised)
        MessageBox::show(
            this, QStringLiteral("Warning: New Job Number is Lower Than Current Job Number"));
    // A number already held by a job is only noted; the store goes ahead.
    if (const auto held = jobnumbers::firstHeldAfter(programState().DatabasePath, *revised))
        MessageBox::show(this,
                         QStringLiteral("Job %1 and perhaps later numbers already belong to jobs. "
                                        "New jobs will skip every number that a job holds.")
                             .arg(*held));
    const DbError error = jobnumbers::storeCounter(programState().DatabasePath, *revised);
    // A failed store keeps the window open with `stored_` false, so closing it will still ask.
    if (error.isError()) {
        MessageBox::show(
            this, QStringLiteral("The job number could not be stored: %1").arg(plainWords(error)),
            {}, QMessageBox::Warning);
        return;
    }
    // Set before `close()`, so `closeEvent` lets the window go without asking.
    stored_ = true;
    close();
}

// Exit, Esc and the close box drop a number typed and not stored only when the user says so.
void frmJobNum::closeEvent(QCloseEvent* event) {
    // A blank or whitespace-only revised entry closes without asking.
    if (!stored_ && !Text3->text().trimmed().isEmpty() &&
        !mayDropChanges(this, QStringLiteral("the revised job number")))
        return event->ignore();
    QWidget::closeEvent(event);
}

void frmJobNum::cmdCancel_Click() {
    close();
}
