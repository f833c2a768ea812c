#pragma once
// The job listing: every job by status, client and date range, sorted on any column, and its
// printed report.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include "common/print_run.h"
#include "reports/activity/job_listing.h"

class frmListings : public QWidget {
    Q_OBJECT
public:
    explicit frmListings(QWidget* parent = nullptr);

    QLabel* lblClient;
    QComboBox* cboClient;
    QLabel* Label1;
    QComboBox* cboSort;
    QCheckBox* Check1;
    QRadioButton* Option1[3];
    QGroupBox* fraDates;
    QRadioButton* optDefault;
    QRadioButton* optToday;
    QRadioButton* optMonth;
    QLabel* Label4;
    QLineEdit* asStart;
    QLineEdit* asEnd;
    QToolButton* Image1[2];
    QCalendarWidget* calDate;
    QTreeView* lvwList;
    QLabel* lblLinesOfData;
    QProgressBar* pbarest;
    QPushButton* cmdReport;
    listing::Model model;

    QString gCust;
    activity::JobStatus gOption = activity::JobStatus::Open;
    bool gDate = false;
    int gDetCount = 0;  // the jobs listed

public Q_SLOTS:
    void LoadJobListing();
    void PrintJobListing();
    void Option1_Click();
    void cboClient_Click();
    void cboSort_Click();
    void Check1_Click();
    void Image1_Click(int index);
    void calDate_Click(const QDate& date);
    // The next step of the report being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildFilters();
    void buildDates();
    void loadClients();
    void setRange(const activity::DateRange& range, bool applies);
    QString statusWord() const;
    // The day a date box holds, written back in full; nullopt after telling the user.
    std::optional<QDate> readDate(QLineEdit* box, const QString& caption);
    // The client the box names: a typed name counts as if picked.
    QString typedClient();

    QString gDateGuard;
    // What the list was last built from: the report's subtitle names these, not later typing.
    struct Listed {
        QString status, client, start, end;
    } listed_;
    PrintRun printing_{this};
};
