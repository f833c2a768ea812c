#pragma once
// The maintenance gate: the one way into every maintenance area. A correct code opens the chosen
// area; once accepted, the gate stays unlocked for the rest of the run while the stored code
// stays the same.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "common/slow_step.h"
#include "setup/gate/gate_session.h"

class frmCode : public QWidget {
    Q_OBJECT
public:
    // The areas in the order of their buttons, which is also the order they are looked for in.
    enum Area {
        Departments = 1,
        Operations,
        Employees,
        BreakCodes,
        ArchiveJobs,
        ProductCodes,
        JobNumberStart,
        WorkOrders,
        Customers,
        QuickBooksImport,
        ModifyPassword,
        CustomerServiceReps,
        DeleteActivityFiles,
        EditJobs,
    };
    static constexpr int kAreaCount = 14;

    // Centred over `over`, the station's window.
    explicit frmCode(GateSession& session, const QWidget* over = nullptr);

    // How an area opens its window; it is handed the window the gate was opened over, for a
    // window that opens over it (the passwords'). An area without an opener cannot be chosen.
    using AreaOpener = std::function<void(const QWidget* over)>;
    static void setAreaOpener(int area, AreaOpener open);
    static bool hasAreaOpener(int area);

    // The station found the gate unlocked for the stored code it just read: the code box is
    // marked as holding that code, without the code itself ever being put into it.
    void useRememberedUnlock(const QString& unlockedStoredCode);

    // The master code is being stored for the plant's first time, off the window's thread: the
    // gate shows the wait cursor, and an area chosen meanwhile is taken once the code is known.
    void awaitStoredCode();
    bool awaitingStoredCode() const { return awaitingCode_; }
    // The session's stored code is as the seeding left it.
    void storedCodeKnown();

    // Checks the code, opens the chosen area, closes the gate.
    void Code();

    QLabel* Label1;
    QLineEdit* txtCode;
    QLabel* Image1;
    QGroupBox* fraMaint;
    QRadioButton *optDept, *optOper, *optEmpl, *optBreak, *optArch, *optProd, *optJobNum, *optOrder,
        *optCust, *optImport, *optPass, *optCSR, *optDelAct, *optJobEdit;
    std::map<int, QRadioButton*> areaButtons;  // by area number
    QPushButton* cmdCancel;

public Q_SLOTS:
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAreas();
    void Form_Activate();
    void codeChecked(const QString& storedCode, bool typedMatches);
    int chosenArea() const;

    GateSession& session_;
    QPointer<const QWidget> over_;
    QString rememberedFor_;  // the stored code the box stands for while untouched
    bool closing_ = false;
    bool checking_ = false;                  // the typed code's digest is being worked out
    bool awaitingCode_ = false;              // the master code is being stored
    std::optional<parts::BusyCursor> busy_;  // shown while either is
};
