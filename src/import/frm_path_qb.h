#pragma once
// The import folder window: where the import keeps its work files and finds the exports,
// remembered in the folder check file.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

class frmPathQB : public QWidget {
    Q_OBJECT
public:
    explicit frmPathQB(QWidget* parent = nullptr);

    QLabel *Label2, *Label3, *Label4, *Label1;
    QComboBox* drvBox;
    QListWidget* dirBox;  // the folders inside the folder shown, ".." first
    QLineEdit* Text1;
    QRadioButton* Option2;
    QPushButton* cmdPath;

    // The check file: Data/qvQBCk.dat under the program folder.
    static QString checkFile();

public Q_SLOTS:
    void drvBox_Change(int index);
    void dirBox_DoubleClick(QListWidgetItem* item);
    void Option2_Click();
    void cmdPath_Click();

private:
    void buildControls();
    void Form_Load();
    void showFolder(const QString& folder);
    void listFolder(const QString& folder);

    QString shownFolder_;
};
