#pragma once
// The window that changes the master maintenance code, reached through the gate.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <optional>

#include "common/slow_step.h"
#include "setup/gate/password_store.h"

// Stores the stored form of a code, worked out beforehand, for row `id`; a failure is shown to
// the user and gives false.
bool SavePassword(int id, const QString& storedForm);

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void boxChanged();
    void checkCode();
    void codeChecked(const passwords::CodeChange& change);
    void saveNewCode(const QString& newStored);

    bool checking_ = false;                  // OK's digests are being worked out
    std::optional<parts::BusyCursor> busy_;  // shown while they are
};
