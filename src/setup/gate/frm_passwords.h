#pragma once
// The window that changes the master maintenance code, reached through the gate.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <optional>

#include "setup/gate/password_store.h"

// The code of row `id` in its stored form, creating and seeding PWD in the database folder when
// needed; a failure is shown to the user and gives the empty text.
QString ReadPassword(int id);
// Stores `code` for row `id`; a failure is shown to the user and gives false.
bool SavePassword(int id, const QString& code);

class frmPasswords : public QWidget {
    Q_OBJECT
public:
    // Opens centred over `over` (the station), on the screen without one.
    explicit frmPasswords(const QWidget* over = nullptr);

    QGroupBox* Frame1;
    QLabel *Label1, *Label2, *Label3;
    std::map<int, QLineEdit*> txtOrig, txtNew, txtRetype;
    std::map<int, QPushButton*> btnAction;  // 0 OK, 1 CANCEL

public Q_SLOTS:
    void btnAction_Click(int index);

private:
    void Form_Activate();
    void boxChanged();
    std::optional<passwords::CodeChangeStep> checkedStep();
    void saveNewCode(const QString& newCode);
};
