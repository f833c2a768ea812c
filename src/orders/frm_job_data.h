#pragma once
// The job data browser: steps through every job and, for the job shown, through its activity
// rows, whose boxes correct a posting's employee, date, operation, times, material and quantity.
// A changed row is written when the activity cursor leaves it.

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "common/record_navigator.h"
#include "common/stepped_run.h"
#include "orders/job_data.h"

class frmJobData : public QWidget {
    Q_OBJECT
public:
    explicit frmJobData(QWidget* parent = nullptr);

    QLabel* lblJobNo;
    QLineEdit* txtJobNo;
    RecordNavigator* datJobNo;
    QLabel *lblClient, *lblDesc, *lblStock;
    QLineEdit* Text1;
    QLabel *lblStartDate, *lblProofDate, *lblDueDate, *lblQty0, *lblCost, *lblTotalJobs;

    RecordNavigator* datModa;
    QLabel* lblTotalActivity;
    QLineEdit *txtEmplID, *txtDate, *txtOpCode, *txtMatl, *txtStartTimeoLD, *txtEndTimeOld,
        *txtElapsed, *txtQty;
    QCalendarWidget* calDate;

public Q_SLOTS:
    // The jobs read once the window is on the screen (the slot of its timer, "tmrFill").
    void tmrFill_Timer() { filling_.tick(); }
    void datJobNo_Reposition(int row);
    void datModa_Reposition(int row);
    void txtDate_Click();
    void calDate_Click(QDate date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildJobBlock();
    void buildActivityBlock();
    void Form_Load();
    void showJob(int row);
    void openActivity();
    void showActivity(int row);
    void countActivity();
    // The write of a changed row as the cursor leaves it; false when it was refused.
    bool datModa_Validate();
    // Stores the changed boxes of the current row; empty when stored or nothing changed, else
    // why they were refused.
    QString storeChangedRow();
    void closeCalendar();
    QList<jobdata::Change> changedBoxes() const;
    QLineEdit* activityBox(jobdata::Field field) const;

    QList<qint64> jobs_;  // the row ids of the jobs, in the table's order
    QList<jobdata::Activity> activity_;
    QString shown_[jobdata::kFieldCount];  // what each box held when its row was shown
    bool changedElsewhere_ = false;  // the last store found the row changed or removed elsewhere
    FillAfterPaint filling_{this, QStringLiteral("tmrFill"), [this] { Form_Load(); }};
};
