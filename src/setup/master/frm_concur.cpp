/*
 * Shows the five break codes, one box per CONCUR row, and saves the ones the user changed.
 * Form_Load fills shown_ with the rows as read and puts their text in the boxes; OK, closing and
 * the refusal report all compare against shown_. On OK, codesRefused checks each changed code
 * against OPN before master::storeBreakCodes writes. A refused store goes to tellRefusal, which
 * reloads the boxes when another station deleted or changed a row. stored_ lets a saved window
 * close without asking.
 */
#include "setup/master/frm_concur.h"

#include <QCloseEvent>

#include "common/controls.h"
#include "common/database.h"
#include "common/message_box.h"
#include "common/office_art.h"
#include "common/program_state.h"
#include "common/record_form.h"
#include "common/station_control.h"
#include "common/ui_services.h"
#include "common/window_database.h"
#include "common/window_fonts.h"
#include "common/window_parts.h"
#include "setup/master/master_data.h"

using namespace parts;

// The boxes must exist before Form_Load fills them.
frmConcur::frmConcur(QWidget* parent) : QWidget(parent) {
    prepareWindow(this, "frmConcur", "Break Codes", Qt::Dialog);
    setFixedSize(twipsSize(4200, 4950));
    setFont(msSansSerif(8.25));
    buildControls();
    Form_Load();
    ui::centreOnScreen(this);
}

void frmConcur::buildControls() {
    // A flat button that takes no focus serves as the banner; its icon is drawn at the button's
    // own size.
    cmdHal = make<QPushButton>(this, "cmdHal", twips(0, 0, 4200, 600));
    cmdHal->setFlat(true);
    cmdHal->setIcon(officeart::banner(cmdHal->size()));
    cmdHal->setIconSize(cmdHal->size());
    cmdHal->setFocusPolicy(Qt::NoFocus);

    Label4 = label(this, "Label4", "Break Codes", twips(0, 600, 4200, 360));
    Label4->setFont(courierNew(12, true));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setAutoFillBackground(true);
    // The palette is inverted: the button-text colour becomes the background and the
    // highlighted-text colour the text.
    QPalette colours = Label4->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ButtonText));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
    Label4->setPalette(colours);

    lblTitle = label(this, "lblTitle", "Generally these codes should not be changed!",
                     twips(120, 1050, 3960, 300));
    lblTitle->setFrameShape(QFrame::Box);
    lblTitle->setAlignment(Qt::AlignCenter);
    Image1 = make<QLabel>(this, "Image1", twips(120, 1440, 3960, 480));
    Image1->setPixmap(officeart::breakCodes(Image1->size()));
    Image1->setScaledContents(true);

    const char* const captions[] = {
        "Lunch:", "Break:", "Start Shift:", "End Shift:", "Shift Information:"};
    // Rows are 420 twips apart from 2100, so the last (i = 4) starts at 3780 and its box ends at
    // 4095, above the OK button at 4320; each label sits 45 twips lower to line up with its box's
    // text.
    for (int i = 0; i < 5; ++i) {
        const int top = 2100 + i * 420;
        Label1[i] = label(this, "", captions[i], twips(240, top + 45, 1800, 255));
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        txtBreak[i] = box(this, "", twips(2160, top, 1500, 315));
        txtBreak[i]->setObjectName(QStringLiteral("txtBreak(%1)").arg(i));
        Label1[i]->setBuddy(txtBreak[i]);
    }
    Command1 = button(this, "Command1", "OK", twips(1500, 4320, 1200, 420));
    parts::pressOnceShown({Command1});
    connect(Command1, &QPushButton::clicked, this, &frmConcur::Command1_Click);
}

namespace {

// Index i names box i and CONCUR row recnum i + 1; tellRefusal maps a recnum back the same way.
const char* const kEvents[] = {"Lunch", "Break", "Start Shift", "End Shift", "Shift Information"};

}  // namespace

// A table that cannot be read leaves the boxes empty, as an empty table does.
void frmConcur::Form_Load() {
    Database db = openDatabase();
    // QList::value returns a default row past the list's end, so a list shorter than five still
    // fills every box.
    shown_ = master::breakCodeRows(db).value_or(QList<master::BreakCodeRow>(5));
    for (int i = 0; i < 5; ++i) txtBreak[i]->setText(shown_.value(i).text());
}

// A break code that names no operation could never be posted: each code the user changed must
// be an Op Code of OPN. One left as it is stays, whatever it holds.
bool frmConcur::codesRefused(Database& db, const QStringList& codes) {
    // Stops at the first refused code, puts the focus on its box with the text selected, and
    // returns true so Command1_Click writes nothing.
    for (int i = 0; i < 5; ++i) {
        // The comparison is exact: a code left as shown skips the lookup, but one with an added
        // blank counts as changed and is looked up.
        if (codes[i] == shown_.value(i).text() || master::findOperation(db, codes[i])) continue;
        // A set database error means the lookup itself failed rather than found no operation, so
        // the user gets the error instead of "not an Op Code".
        MessageBox::show(
            this, db.error().isError()
                      ? master::refusedMessage(
                            QStringLiteral("The break codes could not be checked:"), db.error())
                      : QStringLiteral("%1: \"%2\" is not the Op Code of an operation. Enter an "
                                       "existing Op Code.")
                            .arg(QLatin1StringView(kEvents[i]), codes[i]));
        txtBreak[i]->setFocus();
        txtBreak[i]->selectAll();
        return true;
    }
    return false;
}

void frmConcur::Command1_Click() {
    QStringList codes;
    for (int i = 0; i < 5; ++i) codes << txtBreak[i]->text();
    Database db = openDatabase();
    // A database that did not open skips the check and becomes a Failed outcome with recnum 0
    // carrying the open error, which tellRefusal reports through its default branch.
    if (db.isOpen() && codesRefused(db, codes)) return;
    const master::BreakCodesSaved saved =
        db.isOpen() ? master::storeBreakCodes(db, shown_, codes)
                    : master::BreakCodesSaved{{RowEdit::Status::Failed, {}, db.error()}, 0};
    if (!saved.outcome.ok()) return tellRefusal(saved);
    station::windowAt(this, station::WindowMoment::BreakCodesStored);
    // Set before close() because shown_ still holds the old codes after a save, so closeEvent
    // would otherwise see the boxes as typed and ask.
    stored_ = true;
    close();
}

// Esc and the close box drop codes typed and not saved only when the user says so.
void frmConcur::closeEvent(QCloseEvent* event) {
    bool typed = false;
    // Any box differing from its shown row counts as unsaved typing.
    for (int i = 0; i < 5; ++i) typed = typed || txtBreak[i]->text() != shown_.value(i).text();
    if (!stored_ && typed && !mayDropChanges(this, QStringLiteral("the break codes")))
        return event->ignore();
    QWidget::closeEvent(event);
}

// Nothing was written; the boxes show the codes as stored now for the user to change again.
void frmConcur::tellRefusal(const master::BreakCodesSaved& saved) {
    // recnum is clamped to at least 1, so recnum 0 reports as Lunch; recnum 3 gives kEvents[2],
    // "Start Shift".
    const QString event = QLatin1StringView(kEvents[std::max(saved.recnum, 1) - 1]);
    switch (saved.outcome.status) {
        case RowEdit::Status::Gone:
            MessageBox::show(this, QStringLiteral("The %1 code is no longer on file: another "
                                                  "station deleted it. Nothing was saved.")
                                       .arg(event));
            break;
        case RowEdit::Status::ChangedElsewhere: {
            // Only the first conflict is reported; a null value shows as "(empty)".
            const QVariant now = saved.outcome.conflicts.value(0).now;
            MessageBox::show(
                this, QStringLiteral("The %1 code was changed at another station since the window "
                                     "showed it: it is now %2.\r\n\r\nNothing was saved. The "
                                     "boxes now show the codes as they are: make your changes "
                                     "again.")
                          .arg(event, now.isNull() ? QStringLiteral("(empty)") : now.toString()));
            break;
        }
        default:
            MessageBox::show(
                this, master::refusedMessage(QStringLiteral("The break codes could not be saved:"),
                                             saved.outcome.error));
            // Other failures return before Form_Load, so the boxes keep what the user typed for
            // another try.
            return;
    }
    // Form_Load also refreshes shown_, so the next OK compares against the rows as they are now.
    Form_Load();
}
