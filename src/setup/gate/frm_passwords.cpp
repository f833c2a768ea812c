#include "setup/gate/frm_passwords.h"

#include "common/controls.h"
#include "common/database.h"
#include "common/file_names.h"
#include "common/message_box.h"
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

void showStoreFailure(const char* lead, const DbError& error) {
    MessageBox::show(nullptr, passwords::errorMessage(QString::fromLatin1(lead), error),
                     QString::fromLatin1(kStoreTitle), QMessageBox::Warning);
}

QLineEdit* codeBox(QWidget* parent, const QString& name, int top) {
    auto* box = make<QLineEdit>(parent, name + QStringLiteral("(0)"), twips(1560, top, 1380, 300));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QLabel* boxLabel(QWidget* parent, const char* name, const char* caption, int top, QWidget* box) {
    return parts::buddyLabel(parent, name, caption, twips(90, top, 1440, 300), box);
}

}  // namespace

namespace {

passwords::StoredCode readStored(int id) {
    const QString dataPath = programState().DataPath;
    return passwords::readPassword(
        databaseFileIn(dataPath),
        files::inFolder(dataPath, QString::fromLatin1(passwords::kLegacyListFile)), id,
        passwords::SecuritySettings::current());
}

}  // namespace

QString ReadPassword(int id) {
    const auto read = readStored(id);
    if (read.error.isError()) showStoreFailure("Error while reading password file:  ", read.error);
    return read.stored;
}

bool SavePassword(int id, const QString& code) {
    const DbError error = passwords::savePassword(databaseFileIn(programState().DataPath), id, code,
                                                  passwords::SecuritySettings::current());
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
    for (QLineEdit* box : {txtOrig[0], txtNew[0], txtRetype[0]})
        connect(box, &QLineEdit::textChanged, this, &frmPasswords::boxChanged);
    const char* const captions[] = {"OK", "CANCEL"};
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

void frmPasswords::boxChanged() {
    btnAction[0]->setEnabled(!txtOrig[0]->text().isEmpty() && !txtNew[0]->text().isEmpty() &&
                             !txtRetype[0]->text().isEmpty());
}

// Checking a code takes a second or two by design. A database held by another station is no
// wrong code: the user is told to try again, the typing kept (none: told so).
std::optional<passwords::CodeChangeStep> frmPasswords::checkedStep() {
    const parts::SlowStep step(this);
    const passwords::StoredCode read = readStored(passwords::kMasterCodeId);
    if (isBusy(read.error)) {
        MessageBox::show(this, passwords::readFailureMessage(read),
                         QString::fromLatin1(kWindowTitle), QMessageBox::Warning);
        return std::nullopt;
    }
    if (read.error.isError()) showStoreFailure("Error while reading password file:  ", read.error);
    return passwords::codeChangeStep(txtOrig[0]->text(), txtNew[0]->text(), txtRetype[0]->text(),
                                     read.stored, passwords::SecuritySettings::current().key);
}

void frmPasswords::btnAction_Click(int index) {
    // Read afresh at every click, CANCEL included: a row gone since the gate is seeded again.
    if (index == 1) {
        ReadPassword(passwords::kMasterCodeId);
        close();
        return;
    }
    const QString title = QString::fromLatin1(kWindowTitle);
    const std::optional<passwords::CodeChangeStep> checked = checkedStep();
    if (!checked) return;
    switch (*checked) {
        case passwords::CodeChangeStep::CloseUnchanged:
            close();
            break;
        case passwords::CodeChangeStep::WrongCurrentCode:
            MessageBox::show(this, QStringLiteral("Incorrect Password"), title,
                             QMessageBox::Warning);
            for (QLineEdit* box : {txtOrig[0], txtNew[0], txtRetype[0]}) box->clear();
            txtOrig[0]->setFocus();
            break;
        case passwords::CodeChangeStep::NewCodesDiffer:
            MessageBox::show(this, QStringLiteral("New Password Don't Match"), title,
                             QMessageBox::Warning);
            txtRetype[0]->setFocus();
            break;
        case passwords::CodeChangeStep::Save:
            saveNewCode(txtNew[0]->text());
            break;
    }
}

// Confirms only a save that happened; after a failure (already reported) the window stays open.
void frmPasswords::saveNewCode(const QString& newCode) {
    bool saved = false;
    {
        const parts::SlowStep step(this);
        saved = SavePassword(passwords::kMasterCodeId, passwords::normalized(newCode));
    }
    if (!saved) return;
    MessageBox::show(this, QStringLiteral("Password Successfully Saved"),
                     QString::fromLatin1(kWindowTitle), QMessageBox::Information);
    close();
}

void frmPasswords::Form_Activate() {
    setFixedSize(parts::twipsSize(3210, 3120));
}
