#pragma once
// The department/operation bar-code sheet window: choose a department, see its operations,
// print them as a sheet of bar codes.

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "common/print_run.h"

class frmOpSheet : public QWidget {
    Q_OBJECT
public:
    explicit frmOpSheet(QWidget* parent = nullptr);

    QLabel* lblBind;
    QLabel* Label1;
    QComboBox* cboDept;
    QLabel* Label2;
    QListWidget* lstOper;
    QPushButton* Command1;

public Q_SLOTS:
    void cboDept_Click();
    void Command1_Click();
    // The next step of the sheet being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    PrintRun printing_{this};
};
