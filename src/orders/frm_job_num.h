#pragma once
// The job-number counter window: shows the last job number handed out and sets it by hand, so
// numbering can start at a chosen value or be moved back (after a warning).

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>

class frmJobNum : public QWidget {
    Q_OBJECT
public:
    explicit frmJobNum(QWidget* parent = nullptr);

    std::map<int, QLabel*> lblBind;  // 10: the title band
    QLabel *Label1, *Label3;
    QLineEdit *Text1, *Text3;
    QPushButton *cmdSave, *cmdCancel;

public Q_SLOTS:
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool stored_ = false;  // the revised number was stored: closing drops nothing
};
