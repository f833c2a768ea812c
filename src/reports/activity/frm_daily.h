#pragma once
// The daily posting activity: every posting of one day from the month's activity file, in the
// order they were made, and its printed report.

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "common/print_run.h"

class frmDaily : public QWidget {
    Q_OBJECT
public:
    explicit frmDaily(QWidget* parent = nullptr);

    QLabel* lblAcct;
    QGroupBox* Frame1;
    QLabel* Label4;
    QLineEdit* asStart;
    QToolButton* Image1;
    QTreeWidget* lvwList;
    QLabel* lblNoPostings;  // says so when the day chosen has no posting
    QPushButton* cmdReport;
    QPushButton* cmdDaily;
    QCalendarWidget* calDate;

public Q_SLOTS:
    void asStart_Change();
    void Image1_Click();
    void calDate_Click(const QDate& date);
    void LoadDailyListing();
    void PrintDailyReport();
    // The next step of the report being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Activate();
    void showReadingSign(const QDate& day);
    bool backFromDialog_ = false;
    PrintRun printing_{this};
};
