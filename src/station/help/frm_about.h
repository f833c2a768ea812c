#pragma once
// Help > "About": the program's version and, on request, the versions file.

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const QWidget* over = nullptr);  // centred over `over`

    QLabel *picIcon, *lblTitle, *lblVersion;
    std::map<int, QFrame*> Line1;
    QPlainTextEdit* txtVersions;
    QPushButton *Command1, *cmdVersions;

public Q_SLOTS:
    void Command1_Click();
    void cmdVersions_Click();
    void reject() override;  // Esc presses Exit

protected:
    void closeEvent(QCloseEvent* event) override;
};
