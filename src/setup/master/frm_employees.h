#pragma once
// The employees window: the people who scan at the station, listed, added, edited and deleted.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "common/record_form.h"
#include "setup/master/master_data.h"

class frmEmployees : public QWidget {
    Q_OBJECT
public:
    explicit frmEmployees(QWidget* parent = nullptr);
    ~frmEmployees() override;

    // 0 none, 1 edit, 2 new.
    int gEditMode() const { return static_cast<int>(form_->mode()); }

    QLabel *Picture1, *Label5;
    QListWidget* lstEmployee;
    QLabel *Label1, *Label6, *Label2, *Label7, *Label3, *Label4, *Label9, *Label8, *Label11;
    QLineEdit *txtName, *txtPhone, *txtAddress, *txtSSN, *txtCity, *txtState, *txtZip, *txtHours,
        *txtCode;
    QPushButton *cmdDelete, *cmdNew, *cmdEdit, *cmdSave, *Command1;

    void ClearEmployeeFields();
    void LoadEmployeeList();

public Q_SLOTS:
    void lstEmployee_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Asks before typing not saved is dropped; true to go on.
    bool mayDropEntry();
    int shownLine() const;
    // The list back on the line of the entry the user kept.
    void keepEntryLine();
    void Form_Load();
    void showEmployee(const master::Employee& employee);
    master::Employee entry() const;
    bool codeRefused();
    void saveNew(const master::Employee& employee);
    void saveEdit();
    void reportRefusal(const DbError& error);
    bool codeTaken(const master::Employee& employee);
    bool nameTaken(const master::Employee& employee);
    void employeeGone();
    void reportSharedCodes();

    std::optional<RecordForm> form_;
    QList<master::Employee> listed_;  // the row each line of the list stands for
    // The employee the boxes show: an edit or a delete changes that row and no other.
    std::optional<master::Employee> shown_;
};
