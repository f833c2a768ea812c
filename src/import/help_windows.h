#pragma once
// The import's two help windows: how to export the customers (printable) and about the import.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class frmExport : public QWidget {
    Q_OBJECT
public:
    explicit frmExport(QWidget* parent = nullptr);

    QLabel *lblAcct3, *lblInstruct2, *lblInstruct;
    QPushButton* cmdPrint;

    static QString instructionText();
    static QString warningText();

public Q_SLOTS:
    void cmdPrint_Click();
};

class frmAboutImport : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutImport(QWidget* parent = nullptr);

    QLabel *picIcon, *lblTitle, *lblVersion, *lblDescription, *lblMaker, *lblNotice;
    QPushButton* cmdOK;

    static QString versionText();
};
