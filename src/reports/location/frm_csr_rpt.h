#pragma once
// The CSR morning report window: which jobs (open, closed, both), which form (portrait or
// landscape) and which CSR, then "Print Report". Its work lists show, on request, the job lines,
// the CSR lines and the jobs of the last CSR printed.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>

#include "common/print_run.h"
#include "common/text_list_model.h"
#include "reports/location/csr_report_pages.h"

// A work list: a line for each job of the plant, each line made as it is shown.
class WorkList : public QListView {
    Q_OBJECT
public:
    explicit WorkList(QWidget* parent = nullptr);
    void setLines(int count, std::function<QString(int row)> line);
    void clear() { setLines(0, {}); }
    int count() const { return lines_->rowCount(); }
    QString text(int row) const;

private:
    TextListModel* lines_;
};

class frmCSRrpt : public QWidget {
    Q_OBJECT
public:
    explicit frmCSRrpt(QWidget* parent = nullptr);

    // The location text of an operation code, as this report shows it.
    void GetDeptOperHal(QString& DP);
    void PrintLandscapeReport();

    QPushButton *cmdHal, *cmdLeg;
    QLabel* Label1;
    QGroupBox* fraSort;
    QLabel* Label2;
    QRadioButton *Option1, *Option2, *Option3;
    QGroupBox* Frame1;
    QLabel* Label3;
    QRadioButton *Option5, *Option4;
    QComboBox* cboCSR;
    QPushButton *cmdPrint, *cmdExit;
    QCheckBox* chkView;
    QLabel *lblJobs, *lblSales, *lblSort;
    WorkList *lstJobs, *lstSales, *lstSort;

public Q_SLOTS:
    void cmdPrint_Click();
    void cmdExit_Click();
    void chkView_Click();
    // The next page of a report being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void load();
    void setHeight(int twipsHigh);
    location::csr::Mode mode() const;
    // Collects the report into the work lists; nullopt after telling the user why not.
    std::optional<location::csr::CsrReport> collect(bool landscape);
    // The groups the CSR box asks for; none after telling the user that no job matched.
    QList<location::csr::CsrGroup> chosenGroups(const location::csr::CsrReport& report);
    void print(location::csr::Form form, const QList<location::csr::CsrGroup>& groups);

    // The report collected last, whose lines the work lists show.
    std::shared_ptr<const location::csr::CsrReport> shown_;
    // The report being printed: its groups, and its pages as they are drawn.
    PrintRun printing_{this};
    QList<location::csr::CsrGroup> printedGroups_;
    std::unique_ptr<location::csr::CsrReportPages> printedPages_;
};
