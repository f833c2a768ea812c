#pragma once
// The import window: the accounting program's version, the export file chosen, START (the
// customer rows copied to the work file) and STRIP (each row parsed and merged).

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "common/database.h"
#include "common/stepped_run.h"
#include "import/customer_import.h"
#include "import/iif_rows.h"

class frmQBCustImport : public QWidget {
    Q_OBJECT
public:
    explicit frmQBCustImport(QWidget* parent = nullptr);

    // The version code that picks the row layout: "0" to "3".
    QString gOpt = QStringLiteral("3");

    QMenuBar* menuBar;
    QAction *mnuPathNames, *mnuExit, *mnuAbout, *mnuExport;
    QLabel* Label1_0;
    QGroupBox* Frame1;
    QRadioButton *opt2000, *opt2002, *opt2004, *opt2012;
    QLabel *lblInstruct, *Label4, *Label5, *Label2, *Label3;
    QLineEdit *txtFile, *txtCustIIF;
    QPushButton *Command1, *cmdStart, *cmdStrip, *cmdExit;
    QListWidget* lstCust;
    // The run of STRIP: which encoding was read, how many customers are in, Cancel between
    // batches, and the customers not imported with the reason.
    QLabel *lblEncoding, *lblCount, *lblFailed;
    QPushButton* cmdCancel;
    QListWidget* lstFailed;
    // How long one batch of STRIP may hold the database (tests: 0, one row a batch).
    int batchMs = qbimport::CustomerImport::kBatchMs;
    QProgressBar* pb1;
    std::array<QLineEdit*, qbimport::ParsedCustomerRow::SlotCount> Text1{};

    // The folder of the work files now.
    static QString workFolder();

public Q_SLOTS:
    void Command1_Click();
    void cmdStart_Click();
    void cmdStrip_Click();
    void cmdExit_Click();
    void cmdCancel_Click();
    // The next batch of a running STRIP: the slot of its timer "tmrBatch".
    void tmrBatch_Timer();
    void optionClicked(const QString& code);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void Form_Load();
    void setHeight(int twips);
    void showFailureLayout();
    void showRefusedLayout();
    void forgetCopiedRows();
    void showRow(const qbimport::ParsedCustomerRow& row);
    void rememberChoice(const QString& text);
    void listFailed(int line, const QString& name, const QString& reason);
    void showCount();
    // One batch of a running STRIP; false once the run has ended.
    bool stripBatch();
    // Ends a STRIP run: `why` is said when it stopped early or customers were left out.
    void finishStrip(const QString& why);
    QString limitsLeftText() const;

    std::unique_ptr<qbimport::CustomerImport> import_;
    // The rows START copied in this window's run, until STRIP takes them.
    std::optional<QStringList> copiedRows_;
    QList<int> copiedLines_;  // the line of each in the export
    QList<int> failedLines_;  // the export's lines of the rows listed as not imported
    QStringList limitsLeft_;  // the customers imported without their unsound credit limits
    int refusedBatches_ = 0;  // batches in a row the database was too busy for
    QString stopReason_;      // why the run in hand ended early
    bool closing_ = false;    // a run cancelled by the window's close says nothing
    SteppedRun strip_;
};
