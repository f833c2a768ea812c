#pragma once
// The department/operation bar-code sheet window: choose a department, see its operations,
// print them as a sheet of bar codes.

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>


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

private:
    void load();
};
