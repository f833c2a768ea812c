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
#include "reports/location/location_names.h"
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
    // The steps of a print: the report read, then shown in the work lists with the groups the
    // CSR box asks for; each false after telling the user why nothing prints.
    struct Reading {
        std::optional<location::LocationNames> names;  // what the locations are read by
        std::unique_ptr<location::csr::CsrReportReader> reader;
    };
    PrintRun::Read readReport(location::csr::Mode mode, Reading& reading);
    PrintRun::Read listReport(bool landscape);
    void print(location::csr::Form form);
    // The groups chosen, to print; the last CSR's lines in the sort list.
    PagedReport printedReport(location::csr::Form form, location::csr::Mode mode);
    void askPrinterThenPrint(location::csr::Mode mode);

    // The report collected last, whose lines the work lists show.
    std::shared_ptr<const location::csr::CsrReport> shown_;
    // The report read by a print, and the groups it prints.
    std::optional<location::csr::CsrReport> read_;
    QList<location::csr::CsrGroup> printedGroups_;
    PrintRun printing_{this};
};
