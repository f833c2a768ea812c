#pragma once
// The deletion of monthly activity files: every monthly file of the station's database folder
// with a check box; the checked ones are deleted after one confirmation.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

class frmDelAct : public QWidget {
    Q_OBJECT
public:
    explicit frmDelAct(QWidget* parent = nullptr);

    QLabel* lblAcct;  // lblAcct(3)
    QLabel* Label1;
    QListWidget* List1;
    QPushButton* cmdDel;

    // The folder listed: the database folder, where the station writes the monthly files.
    QString folder() const;

public Q_SLOTS:
    void cmdDel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
};
