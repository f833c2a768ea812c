/*
 * Runs the window that replaces the master maintenance code. OK passes the three typed codes,
 * along with a CodeStore snapshot taken on the window's thread, to passwords::checkCodeChange off
 * that thread. codeChecked then acts on the step it returns, and only the Save step reaches
 * saveNewCode and SavePassword. CANCEL closes at once but first starts an off-thread read of the
 * master code, tied to the application object, so a failed read is still reported. checking_ and
 * busy_ allow one check at a time and keep the wait cursor up while it runs.
 */
#include "setup/gate/frm_passwords.h"

#include <QCloseEvent>

#include "common/controls.h"
#include "common/database.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/off_thread.h"
#include "common/program_state.h"
#include "common/slow_step.h"
#include "common/window_activation.h"
#include "common/window_fonts.h"
#include "common/window_parts.h"
#include "common/window_placement.h"
#include "setup/gate/password_store.h"

namespace {

const char* const kStoreTitle = "Quorvane Halvenor - Draymoor";
const char* const kWindowTitle = "Access Code Revision";  // the window's own caption

using parts::make;
using parts::twips;

// Shown without a parent, so it also works from CANCEL's reply after this window has closed. Its
// caption is kStoreTitle, not the window's own title.
void showStoreFailure(const char* lead, const DbError& error) {
    MessageBox::show(nullptr, passwords::errorMessage(QString::fromLatin1(lead), error),
                     QString::fromLatin1(kStoreTitle), QMessageBox::Warning);
}

// The "(0)" suffix matches key 0, under which the window keeps each box in its maps. Password echo
// hides what is typed.
QLineEdit* codeBox(QWidget* parent, const QString& name, int top) {
    auto* box = make<QLineEdit>(parent, name + QStringLiteral("(0)"), twips(1560, top, 1380, 300));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Puts the label in the left column at the box's height and ties it to that box through
// parts::buddyLabel.
QLabel* boxLabel(QWidget* parent, const char* name, const char* caption, int top, QWidget* box) {
    return parts::buddyLabel(parent, name, caption, twips(90, top, 1440, 300), box);
}

}  // namespace

namespace {

// What a read of the stored codes needs, taken on the window's thread for work off it.
struct CodeStore {
    // These initialisers run where CodeStore() appears in a capture list, so programState and the
    // settings file are read on the window's thread. Only the copied values travel to the worker.
    QString database = databaseFileIn(programState().DataPath);
    QString legacyList =
        files::inFolder(programState().DataPath, QString::fromLatin1(passwords::kLegacyListFile));
    passwords::SecuritySettings settings = passwords::SecuritySettings::current();
};

}  // namespace

// No digest is worked out here. The caller hands over the form that checkCodeChange already
// produced, and the result is true exactly when saveStoredForm reported no error.
bool SavePassword(int id, const QString& storedForm) {
    const DbError error =
        passwords::saveStoredForm(databaseFileIn(programState().DataPath), id, storedForm);
    if (error.isError())
        MessageBox::show(nullptr,
                         QStringLiteral("The new code could not be saved, so the code stays as it "
                                        "was.\r\n") +
                             plainWords(error),
                         QString::fromLatin1(kWindowTitle), QMessageBox::Warning);
    return !error.isError();
}

frmPasswords::frmPasswords(const QWidget* over) {
    parts::prepareWindow(this, "frmPasswords", kWindowTitle, Qt::Dialog);
    setFont(msSansSerif(8.25));
    Frame1 = make<QGroupBox>(this, "Frame1", twips(90, 90, 3030, 1440));
    Frame1->setTitle(QStringLiteral("Master Code"));
    txtOrig[0] = codeBox(Frame1, QStringLiteral("txtOrig"), 300);
    txtNew[0] = codeBox(Frame1, QStringLiteral("txtNew"), 660);
    txtRetype[0] = codeBox(Frame1, QStringLiteral("txtRetype"), 1020);
    Label1 = boxLabel(Frame1, "Label1", "O&riginal Code:", 300, txtOrig[0]);
    Label2 = boxLabel(Frame1, "Label2", "&New Code:", 660, txtNew[0]);
    Label3 = boxLabel(Frame1, "Label3", "R&etype New Code:", 1020, txtRetype[0]);
    // Each change to any of the three boxes re-runs boxChanged.
    for (QLineEdit* box : {txtOrig[0], txtNew[0], txtRetype[0]})
        connect(box, &QLineEdit::textChanged, this, &frmPasswords::boxChanged);
    const char* const captions[] = {"OK", "CANCEL"};
    // Index 0 is OK and index 1 is CANCEL. Both sit at top 1740, at left 330 and 1710, and each
    // passes its index to btnAction_Click.
    for (int index : {0, 1}) {
        auto* button = make<QPushButton>(this, QStringLiteral("btnAction(%1)").arg(index),
                                         twips(330 + 1380 * index, 1740, 1200, 420));
        button->setText(QString::fromLatin1(captions[index]));
        connect(button, &QPushButton::clicked, this, [this, index] { btnAction_Click(index); });
        btnAction[index] = button;
    }
    setFixedSize(parts::twipsSize(3210, 3120));
    centreOver(this, over);
    onActivation(this, [this] { Form_Activate(); });
}

// OK is enabled only while all three boxes hold text. For example, clearing the retype box
// disables it again.
void frmPasswords::boxChanged() {
    btnAction[0]->setEnabled(!txtOrig[0]->text().isEmpty() && !txtNew[0]->text().isEmpty() &&
                             !txtRetype[0]->text().isEmpty());
}

void frmPasswords::btnAction_Click(int index) {
    // Any index other than 0 is handled as CANCEL.
    if (index == 0) return checkCode();
    // Read afresh at every click, CANCEL included: a row gone since the gate is seeded again,
    // off the window's thread as every digest is; a failure is still told once the window is
    // gone.
    offthread::run(
        QCoreApplication::instance(),
        [store = CodeStore()] {
            const LockWaitBudget oneWait;
            return passwords::readPassword(store.database, store.legacyList,
                                           passwords::kMasterCodeId, store.settings);
        },
        [](const passwords::StoredCode& read) {
            // The read's stored code is not used here; only its error is shown.
            if (read.error.isError())
                showStoreFailure("Error while reading password file:  ", read.error);
        });
    // Closes without waiting for the read to finish.
    close();
}

// Checking a code and working out the new one take a second or two each by design: both run off
// the window's thread, the wait cursor shown, the window live and its boxes taking keys.
void frmPasswords::checkCode() {
    // A second OK while a check is running is ignored, so one window never has two checks in
    // flight.
    if (checking_) return;
    checking_ = true;
    busy_.emplace();
    offthread::run(
        this,
        [store = CodeStore(), current = txtOrig[0]->text(), newCode = txtNew[0]->text(),
         retyped = txtRetype[0]->text()] {
            const LockWaitBudget oneWait;
            return passwords::checkCodeChange(store.database, store.legacyList, store.settings,
                                              current, newCode, retyped);
        },
        [this](const passwords::CodeChange& change) { codeChecked(change); });
}

// A database held by another station is no wrong code: the user is told to try again, the
// typing kept.
void frmPasswords::codeChecked(const passwords::CodeChange& change) {
    // Cleared first so that a later OK works whatever this outcome was.
    checking_ = false;
    busy_.reset();
    if (!isVisible()) return;  // closed while the code was checked
    const QString title = QString::fromLatin1(kWindowTitle);
    // A busy read carries no meaningful step, because checkCodeChange returns before working one
    // out. That is why this branch returns before the switch.
    if (isBusy(change.read.error)) {
        MessageBox::show(this, passwords::readFailureMessage(change.read), title,
                         QMessageBox::Warning);
        return;
    }
    // Other read errors are reported but the switch still runs. With no stored code,
    // codeChangeStep gives WrongCurrentCode, or CloseUnchanged when a box was empty.
    if (change.read.error.isError())
        showStoreFailure("Error while reading password file:  ", change.read.error);
    switch (change.step) {
        // Reached when any of the three boxes was empty at the check.
        case passwords::CodeChangeStep::CloseUnchanged:
            close();
            break;
        case passwords::CodeChangeStep::WrongCurrentCode:
            MessageBox::show(this, QStringLiteral("Incorrect Password"), title,
                             QMessageBox::Warning);
            // All three boxes are cleared, since the new code must be typed again along with the
            // current one.
            for (QLineEdit* box : {txtOrig[0], txtNew[0], txtRetype[0]}) box->clear();
            txtOrig[0]->setFocus();
            break;
        case passwords::CodeChangeStep::NewCodesDiffer:
            MessageBox::show(this, QStringLiteral("New Password Don't Match"), title,
                             QMessageBox::Warning);
            // The typing is kept so that only the retyped code needs correcting.
            txtRetype[0]->setFocus();
            break;
        case passwords::CodeChangeStep::Save:
            saveNewCode(change.newStored);
            break;
    }
}

// Confirms only a save that happened; after a failure (already reported) the window stays open.
void frmPasswords::saveNewCode(const QString& newStored) {
    bool saved = false;
    {
        // The SlowStep lasts only for the save call, not for the message that follows.
        const parts::SlowStep step(this);
        saved = SavePassword(passwords::kMasterCodeId, newStored);
    }
    // SavePassword has already shown the failure; the window stays open for another try.
    if (!saved) return;
    MessageBox::show(this, QStringLiteral("Password Successfully Saved"),
                     QString::fromLatin1(kWindowTitle), QMessageBox::Information);
    close();
}

void frmPasswords::closeEvent(QCloseEvent* event) {
    // Drops the wait cursor even while a check is still running. When that check's reply arrives,
    // codeChecked finds the window hidden and returns.
    busy_.reset();
    event->accept();
}

void frmPasswords::Form_Activate() {
    // Reapplies the fixed size each time the window is activated.
    setFixedSize(parts::twipsSize(3210, 3120));
}
