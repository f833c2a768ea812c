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
#include <optional>

#include "common/print_run.h"
#include "common/slow_step.h"
#include "common/stepped_run.h"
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
    int gDetCount = 0;                       // the jobs listed
    int listPartMs = PrintRun::kReadPartMs;  // how long a step reads jobs (a test's 0: a part)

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
    // The next step of the list being built (the slot of its timer, "tmrList").
    void tmrList_Timer() { building_.tick(); }
    // The jobs listed sorted again by the column whose head was clicked.
    void lvwList_ColumnClick();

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
    // The entry of the client list the box names (typed or picked, an empty box <All>); -1: none.
    int clientNamed() const;

    // The list to be built from the choices made, under its signs; false when a date is wrong.
    bool prepareList();
    // A step of the list being built: the jobs read a part at a time, then listed in order.
    bool buildStep();
    void built(SteppedRun::Ending ending);
    bool printWhenListed_ = false;  // Print Report waits for the list of a client typed

    QString gDateGuard;
    // What the list was last built from: the report's subtitle names these, not later typing.
    struct Listed {
        QString status, client, start, end;
    } listed_;
    PrintRun printing_{this};
    // The list being built, what it is built from, and the wait cursor meanwhile.
    struct Building {
        listing::JobsReader reader;
        Listed listed;
        parts::BusyCursor busy;
    };
    std::optional<Building> list_;
    SteppedRun building_{this, QStringLiteral("tmrList"), 0, [this] { return buildStep(); },
                         [this](SteppedRun::Ending ending) { built(ending); }};
};
