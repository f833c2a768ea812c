#pragma once
// The departments window: browses, adds, edits and deletes the plant's departments.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "common/record_form.h"
#include "setup/master/master_data.h"

class frmDepartments : public QWidget {
    Q_OBJECT
public:
    explicit frmDepartments(QWidget* parent = nullptr);
    ~frmDepartments() override;

    // Loads the window without showing it, as the operations window's name list does.
    static frmDepartments* loadHidden();

    // 0 browsing, 1 editing the shown department, 2 entering a new one.
    int gEditMode() const { return static_cast<int>(form_->mode()); }

    QGroupBox* Frame1;
    QLabel *Label1, *Label8, *Label2, *Label14, *Label15, *Label16;
    QComboBox* cboDeptID;
    QLineEdit *txtName, *txtCostHr, *txtMU, *txtHrsDay;
    QPushButton *cmdDelete, *cmdRefresh, *cmdEdit, *cmdNew, *cmdSave, *Command2;

public Q_SLOTS:
    void cboDeptID_Click();
    void cboDeptID_LostFocus();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Asks before typing not saved is dropped; true to go on.
    bool mayDropEntry();
    void Form_Load();
    void Reload();
    void fillIdList(master::DepartmentListing listing);
    void showFirstDepartment();
    void showDepartment(const QString& id);
    void followMode();
    void checkNewId();
    bool blankNameRefused();
    bool entryRefused();
    void storeNew();
    void storeEdit();

    std::optional<RecordForm> form_;
    // The department the boxes show: Edit and Delete act on it, whatever the ID box holds.
    std::optional<master::Department> shown_;
};
