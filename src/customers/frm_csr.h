#pragma once
// The list of customer service representatives: a grid of every CSR, the chosen one's boxes
// below it, and a toolbar that adds, edits, saves, deletes and reloads them.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QWidget>
#include <optional>

#include "common/record_form.h"
#include "common/row_edit.h"
#include "customers/csr_list_model.h"
#include "customers/csr_table.h"

class frmCSR : public QWidget {
    Q_OBJECT
public:
    explicit frmCSR(QWidget* parent = nullptr);
    ~frmCSR() override;

    // Opens the window on another database file, listing the CSRs by code. The window's
    // placement and help arguments are kept only.
    void Start(const QString& vsDataFile, qint16 vbCenter, qint16 vbFloatWindow,
               const QString& vsHelpFile, qint32 vlHelpTopic, qint32 vlParenthWnd);
    // The number of a grid cell when the cells are counted row by row from 0; none when it does
    // not fit 32 bits.
    static std::optional<qint32> faIndex(const QTableView* grd, qint16 row, qint16 col);

    QToolBar* tbMain;
    QAction *cmdAdd, *cmdEdit, *cmdDelete, *cmdRefresh, *cmdSave, *cmdCancel, *cmdSearch, *cmdPrint,
        *cmdHelp;
    QLabel* Title;
    QWidget* Background;
    QWidget* pnlCustomers;
    QWidget* pnlHeader;
    QTableView* grdCSR;
    CsrListModel* datCSR;
    QLineEdit *txtCSRCode1, *txtName1, *txtAddress1, *txtCity1, *txtState1, *txtZip1, *txtPhone1,
        *txtCommission1, *txtSSN1;

    bool adding() const { return form_->mode() == RecordEdit::Mode::Adding; }
    const QString& currentCode() const { return currentCode_; }

public Q_SLOTS:
    void tbMain_ToolClick(QAction* tool);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Asks before typing not saved is dropped; true to go on.
    bool mayDropEntry();
    void buildToolbar();
    void buildBoxes();
    void Form_Load();
    void InitCsrLayout();
    void FormatCsrGrid();
    int widestCell(int column) const;  // pixels the longest value of `column` needs
    void buildForm();
    void ShowCsr(const QString& code);
    void RefreshCsrList();
    bool SaveCsr();
    bool refusedSave(const RowEdit::Outcome& saved, const QString& saveError);
    void DeleteCsr(bool confirm);
    void grdCSR_EnterCell();

    bool reloadList(const QString& failureText);
    // Reloads the list and selects grid row `row` (the nearest one there is) and its CSR.
    void relistAndShow(int row);
    bool listHasRows() const;
    int currentGridRow() const;
    void selectGridRow(int row);
    void enableRowTools();
    void enterEditing(bool addingNew);
    // Refuses a blank, too long or taken code, and asks before a code that customers or jobs
    // name is changed; true to save.
    bool codeAccepted();
    bool ask(const QString& question);
    // Before a delete: how many customers and jobs still name `code`, as a sentence; empty
    // when none does.
    QString namingNote(const QString& code);
    void returnToBrowse();
    csr::Csr typedCsr() const;
    // `spaced`: a blank line before the support line.
    void showError(const QString& lead, const DbError& error, bool spaced = false);

    QString dataFile_;
    bool orderByCode_ = false;  // set by Start: the list comes ordered by code
    QString currentCode_;
    std::optional<RecordForm> form_;  // the boxes, the mode, the save of an edit
    bool busy_ = false;
    csr::Csr shown_;    // the CSR as the boxes last showed it, as read
    QString shownSsn_;  // the whole SSN of the CSR shown; the box shows it masked until edited
};
