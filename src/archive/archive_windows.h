#pragma once
// The job archive's windows: the choice of archive, the temporary archive (status flags) and the
// permanent archive (moving jobs into the archive tables).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>

#include "archive/archive_job.h"
#include "archive/archive_lists.h"
#include "archive/archive_worker.h"
#include "archive/check_list.h"
#include "common/stepped_run.h"

// "Archive Selections": shown by the maintenance gate's area "Archive Jobs".
class ArchiveMenu : public QWidget {
    Q_OBJECT
public:
    explicit ArchiveMenu(QWidget* parent = nullptr);
    QPushButton* cmdAction[2];  // Temporary Archive, Permanent Archive
    QLabel* Image1;

private:
    void cmdAction_Click(int index);
};

// "Temporary Archive of Jobs (Flagged)": closes (invoiced) and re-opens jobs by their Status.
class frmArchiveT : public QWidget {
    Q_OBJECT
public:
    explicit frmArchiveT(QWidget* parent = nullptr);
    void JobLoad();

    QLabel* Label4;
    QPushButton* cmdHal;
    QLabel* Image1;
    QLabel* lblTitle;
    QLabel* Label1;
    QLineEdit* txtSearch;
    QPushButton* Command1;
    QRadioButton* optJob;
    QRadioButton* optArc;
    QGroupBox* fraLocation;
    CheckList* lstJobs;
    QPushButton* Command3;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void optArc_Click();
    void Command1_Click();
    void Command3_Click();
    bool writeStatus(const QStringList& jobs, int status);  // false: refused, the user told
    void warn(const QString& text);
    void fill(bool closed);
};

// "Permanent Archive of Job": moves the checked jobs into JOBARCH and JOBDETLARCH.
class frmArchive : public QWidget {
    Q_OBJECT
public:
    explicit frmArchive(QWidget* parent = nullptr);
    // `moved`: jobs a run moved since the lists were read, left out of the job list kept when
    // the lists cannot be read again.
    void LoadClientList(const QStringList& moved = {});
    void LoadJobList(const QStringList& moved = {});

    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* cboClientID;
    QLabel* Label2;
    QComboBox* cboJobNo;
    CheckList* lstJob;
    QPushButton* btnAction[4];  // Archive, Close, Select All, Deselect All
    QProgressBar* prgArchive;   // how many of the run's jobs are done, in the place of the
                                // selection buttons while a run works
    // How long one batch of a run may hold the database (tests: 0, one job a batch).
    int batchMs = archive::ArchiveRun::kBatchMs;
    // The run in progress, none between runs (tests wait for its batch in hand).
    archive::ArchiveWorker* archiveWork() const { return work_.get(); }

public Q_SLOTS:
    // The next batch of a run in progress, after the pause that lets the stations in (the slot
    // of its timer, "tmrArchive").
    void tmrArchive_Timer();
    // The lists read once the window is on the screen (the slot of its timer, "tmrFill").
    void tmrFill_Timer() { lists_.tick(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnAction_Click(int index);
    void archiveRun();
    void runEnded(bool stopped);
    void readListsAgain(const QStringList& moved, bool failed);
    void showRunning(bool running, int jobs = 0);
    QStringList checkedJobs() const;
    bool confirmRun(int jobs);
    bool askToStop();
    void reportRun(const QString& failure, int archived, int jobs, bool stopped);
    void checkAll(bool checked);
    bool typeAhead(QComboBox* box, bool beepWhenMissing);
    void showMessage(const QString& first);
    void showInformation(const QString& text);

    bool filling_ = false;
    // The archive run while it works: its batches on a thread and a connection of their own,
    // so that the window repaints and takes its close between its steps.
    std::unique_ptr<archive::ArchiveWorker> work_;
    bool closing_ = false;  // the run was stopped to close the window: no lists after it
    // The jobs listed, shared by the job box and the check list (which reads their descriptions
    // as they are shown); none when they could not be read.
    std::shared_ptr<archive::ArchiveListing> listing_;
    TextListModel* jobNumbers_ = nullptr;  // the job box's list: the jobs' numbers, trimmed
    FillAfterPaint lists_{this, QStringLiteral("tmrFill"), [this] { LoadClientList(); }};
};

// The message boxes' title and the support text after their first part.
inline constexpr const char* kArchiveMessageTitle = "Quorvane Halvenor - Draymoor";
QString archiveSupportText();
