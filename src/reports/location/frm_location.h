#pragma once
// The job location window: pick a customer or a job, see its dates, stock and activity rows one
// at a time with their schedule progress; its Reports menu prints the location and past-due
// reports of every job.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <optional>

#include "common/print_run.h"
#include "reports/location/location_names.h"
#include "reports/location/location_report_pages.h"
#include "reports/location/location_window_data.h"

class frmLocation : public QMainWindow {
    Q_OBJECT
public:
    explicit frmLocation(QWidget* parent = nullptr);

    // The composition tells the window how to open the station's location help, over this window.
    using HelpOpener = std::function<void(const QWidget* over)>;
    static void setHelpOpener(HelpOpener opener);

    void Options();
    void CustHalvPop();
    void EraseData();
    void GetLocation();
    void SearchHalv(int j);
    // Replaces an operation code with its location text (unchanged when nothing matches) and
    // shows the department and operation found.
    void GetDeptOperHal(QString& DP);

    QPushButton* cmdHal;
    QLabel* Label4;
    QGroupBox* fraLocation;
    QLabel *lblCustomer, *lblJob;
    QComboBox *cboCustomer, *cboJob;
    QPushButton* cmdRefresh;
    QGroupBox* lblProof;
    QLabel *lblDate, *Label6, *lblDue, *Label5, *Label8;
    QLineEdit *txtDate, *txtProof, *txtDue, *txtDesc, *txtStock;
    QGroupBox* Frame1;
    QLabel *lblRecord, *lblStart, *lblDept, *lblTime, *lblOper, *lblCode, *lblStock;
    QLineEdit *txtRecord, *txtStart, *txtDept, *txtTime, *txtOper, *txtCode;
    QLabel *lblStartDate, *lblPercent, *lblEndDate;
    QProgressBar* pbDate;
    QScrollBar* vsJob;
    QComboBox *cboStart, *cboTime, *cboCode;  // the shown job's rows, never on view
    QAction *mnuHelpLoc, *mnuRep, *mnuPast, *mnuLoc;

public Q_SLOTS:
    void cboCustomer_Click();
    void cboJob_Click();
    void cmdRefresh_Click();
    void vsJob_Change(int value);
    void mnuLoc_Click();
    void mnuPast_Click();
    // The next page of a report being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls(QWidget* body);
    void buildMenus();
    void clearLocationFrame();
    void showJob(const location::JobView& view);
    void printReport(location::ReportKind kind);
    // The steps that read the report's jobs into `jobs`, a part a step.
    PrintRun::Read readReportJobs(location::ReportKind kind, location::ReportJobsReader& reader,
                                  location::ReportJobs& jobs);
    PrintRun::Read nameLocations(location::ReportJobs& jobs);
    const location::LocationNames* names();
    bool reportFailure(const QString& what, const QString& error);

    QList<location::ActivityRow> rows_;  // the shown job's activity, in stored order
    QDate shownStart_, shownDue_;
    std::optional<location::LocationNames> names_;
    bool pickerFailureShown_ = false;
    QString listedStamp_;  // the open jobs as the pickers were filled (openJobsStamp)
    PrintRun printing_{this};
};
