#pragma once
// The employee badge window: up to six employees, a background and a logo, printed as a sheet
// of six badges with the employees' bar codes and names.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "common/print_run.h"
#include "setup/sheets/frm6_badge3d.h"

class frmBadge : public QWidget {
    Q_OBJECT
public:
    explicit frmBadge(QWidget* parent = nullptr);

    QLabel* lblBind;
    QLabel* Image3;  // the preview badge
    QLabel* Image1;
    BarCodeLabel* lblBarCode;
    QLabel* lblEmpl;
    QGroupBox* Frame3;
    std::array<QToolButton*, badges::kBackgrounds> Image4;  // background tiles
    QPushButton* Command2;
    QGroupBox* Frame2;
    QLabel* Label2;
    QListWidget* lstEmpl;
    QLabel* Label5;
    QListWidget* lstBadges;
    QCheckBox* Check1;
    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* drvBox;
    QListWidget* dirBox;  // the folders above and in the current folder
    QListWidget* File1;   // the current folder's pictures
    QLabel* Label3;       // hidden: the logo's path

    // The sheet that prints; it starts afresh with each opening, so print and preview agree.
    frm6Badge3D* sheet() const { return sheet_; }
    QString dirPath() const { return dirPath_; }
    QString filePattern() const { return pattern_; }

public Q_SLOTS:
    void lstEmpl_Click(QListWidgetItem* item);
    void lstBadges_Click(QListWidgetItem* item);
    void Check1_Click();
    void Image4_Click(int index);
    void drvBox_Change();
    void dirBox_Change(const QString& folder);
    void File1_Click(QListWidgetItem* item);
    void Command2_Click();
    // The next step of the sheet being printed (the slot of its timer, "tmrPrint").
    void tmrPrint_Timer() { printing_.tick(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPreview();
    void buildBackgrounds();
    void buildEmployees();
    void buildLogo();
    void load();
    void listFiles();

    frm6Badge3D* sheet_;
    QString dirPath_;
    QString pattern_ = QStringLiteral("*.bmp");
    PrintRun printing_{this};
};
