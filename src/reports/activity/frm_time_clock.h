#pragma once
// The employee time card: one employee's attended and payable hours over a chosen range of days.

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "common/station_control.h"

class frmTimeClock : public QWidget {
    Q_OBJECT
public:
    // `breakCodes`: the station's lunch and break codes, read at each count; none, no codes.
    explicit frmTimeClock(station::BreakCodesSource breakCodes = {}, QWidget* parent = nullptr);

    QFrame* Picture1;
    QFrame* pnlHeader;
    QComboBox* cboEmplID;
    QLabel* Label1;
    QLabel* lblName;
    QLabel* lblPhone;
    QLabel* lblSSN;
    QComboBox* cmbDates;
    QLabel* lblDates;
    QLineEdit* txtDate[2];
    QToolButton* Image1[2];
    QLabel* lblTotals[2];
    QPushButton* cmdExit;
    QCalendarWidget* calDate;

    int gLoading = 0;
    int gCalIndex = 0;

public Q_SLOTS:
    void cboEmplID_Click();
    void cmbDates_Click();
    void cmdExit_Click();
    void Image1_Click(int index);
    void calDate_Click(const QDate& date);
    void RefreshTimeCard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildTotals();
    void FillTimeCardLists();
    void showEmployee();
    void showTotals();
    QLabel* tag(const QString& caption, QWidget* buddy);

    station::BreakCodesSource breakCodes_;
};
