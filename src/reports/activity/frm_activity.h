#pragma once
// The job activity report: pick a job by status and date range, see its time-clock rows, print
// them.

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/print_run.h"
#include "common/stepped_run.h"
#include "common/text_list_model.h"
#include "reports/activity/activity_rows.h"

class frmActivity : public QWidget {
    Q_OBJECT
public:
    explicit frmActivity(QWidget* parent = nullptr);

    QLabel* lblActivity;
    QGroupBox* fraDates;
    QRadioButton* optDefault;
    QRadioButton* optToday;
    QRadioButton* optMonth;
    QLineEdit* apStart;
    QLineEdit* apEnd;
    QToolButton* Image1[2];
    QCalendarWidget* calDate;
    QGroupBox* Frame1;
    QLabel* lblData;
    QLabel* lblApp;
    QLabel* lblJobsOpen;
    QRadioButton* Option1[3];
    QLabel* lblInstruct;
    QLabel* lblSelect;
    QComboBox* cboSearch;
    QTreeWidget* lvwAct;
    QLabel* lblLinesOfData;
    QPushButton* cmdReport;
    QProgressBar* pbarest;
    QLineEdit* txtSearch;

    int gDetCount = 0;
    QString gHead;
    int gCalIndex = 0;
    // How long one part of the job list is read before the window repaints (tests: 0, one job
    // a part). The first part is read as the window opens, a shorter one: its first jobs show at
    // once, and the window paints within its 100 ms on a busy machine too.
    static constexpr int kJobsPartMs = 40;
    static constexpr int kFirstJobsPartMs = 10;
    int jobsPartMs = kJobsPartMs;

public Q_SLOTS:
    void LoadActivityJobs();
    void LoadActivityRows();
    void PrintActivityReport();
    void Image1_Click(int index);
    void calDate_Click(const QDate& date);
    // The next step of the report being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }
    // The next part of the job list (the slot of its timer, "tmrJobs").
    void tmrJobs_Timer() { listing_.tick(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildDates();
    void buildPicker();
    void setRange(const activity::DateRange& range);
    activity::JobStatus status() const;
    void showRows();
    bool readJobsPart(int budgetMs);
    void jobsRead();

    // The shown job's rows, shared with a print of them.
    std::shared_ptr<const std::vector<activity::ActivityRow>> rows_ =
        std::make_shared<const std::vector<activity::ActivityRow>>();
    // The jobs the picker offers, made into its entries as they are shown.
    TextListModel* jobs_;
    // The job list read in parts, the first at once, the rest between repaints.
    std::unique_ptr<activity::ActivityJobsReader> reading_;
    QString jobsError_;  // why the job list could not be read, told once the part has returned
    SteppedRun listing_{this, QStringLiteral("tmrJobs"), 0,
                        [this] { return readJobsPart(jobsPartMs); },
                        [this](SteppedRun::Ending) { jobsRead(); }};
    PrintRun printing_{this};
};
