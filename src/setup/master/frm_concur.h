#pragma once
// The break codes window: the operation codes posted for lunch, break, start and end of shift,
// and the shift-information code.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>

#include "common/database.h"
#include "setup/master/master_data.h"

class frmConcur : public QWidget {
    Q_OBJECT
public:
    explicit frmConcur(QWidget* parent = nullptr);

    QPushButton* cmdHal;
    QLabel *Label4, *lblTitle, *Image1;
    std::map<int, QLabel*> Label1;       // 0 Lunch .. 4 Shift Information
    std::map<int, QLineEdit*> txtBreak;  // the code of CONCUR row recnum = index + 1
    QPushButton* Command1;

public Q_SLOTS:
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    bool codesRefused(Database& db, const QStringList& codes);
    void tellRefusal(const master::BreakCodesSaved& saved);

    QList<master::BreakCodeRow> shown_;  // the rows as the boxes showed them
    bool stored_ = false;                // the boxes were saved: closing drops nothing
};
