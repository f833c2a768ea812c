#pragma once
// The operations window: the operations of one department at a time, the codes employees scan.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "common/record_form.h"
#include "setup/master/master_data.h"

class frmOper : public QWidget {
    Q_OBJECT
public:
    explicit frmOper(QWidget* parent = nullptr);
    ~frmOper() override;

    // 0 looking, 1 edit, 2 new, 3 while a delete runs.
    int gEditMode() const { return deleting_ ? 3 : static_cast<int>(form_->mode()); }

    QGroupBox *fraDept, *fraOper;
    QLabel *Label4, *Label8, *Label5, *Label6, *Label7, *Label1, *Label2, *Label14;
    QComboBox *cboDeptID, *cboName, *cboOperID3, *cboOper, *cboPct;
    QLineEdit *txtOpCode5, *txtOperID, *txtOper, *txtPct;
    QPushButton *cmdDelete, *cmdRefresh, *cmdEdit, *cmdNew, *cmdSave, *Command2;

    void BuildFileName(const QString& Code);
    void EnableNow();

public Q_SLOTS:
    void Form_Activate();
    void cboDeptID_Click();
    void cboName_Click();
    void cboOperID3_Click();
    void cboOper_Click(int index);
    void cmdEdit_Click();
    void cmdNew_Click();
    void txtOperID_LostFocus();
    void cboOperID3_LostFocus();
    void cboPct_GotFocus();
    void cboPct_Click(int index);
    void txtPct_LostFocus();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void showDepartment(const QString& id);
    void fillOperations(const QString& departmentId);
    void showOperation(const master::Operation& operation);
    void showNumber(const QString& number);
    int indexOfOperation(const QString& number) const;
    void takeTypedNumber();
    void showFirstOperation();
    void refillShownDepartment(const QString& number);
    void setEntryBoxesVisible(bool visible);
    bool entryRefused();
    // Asks before typing not saved is dropped; true to go on.
    bool mayDropEntry();
    void endAnyEntry();
    void endEntry();
    void storeNew(double percent);
    void storeEdit(const QString& code);
    void editExisting(const QString& code);
    void fillPercentChoices();

    QList<master::Operation> operations_;  // of the shown department, in the table's order
    // The name and percent of the operation an edit works on, as the entry boxes show them.
    std::optional<RecordForm> form_;
    bool deleting_ = false;
};
