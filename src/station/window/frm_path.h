#pragma once
// The data-folder window: where the database and the station's own files are.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

class QFileSystemModel;

class frmPath : public QDialog {
    Q_OBJECT
public:
    explicit frmPath(QWidget* parent = nullptr);

    void SetPath();

    QString gM;  // the database folder
    QString gA;  // the job-tracking folder

    QLabel* lblBind;
    QLabel *Label1, *Label3, *Label4, *Label5, *Label7;
    QTreeView* dirBox;  // database folder
    QPlainTextEdit* Text1;
    QTreeView* Dir1;  // job-tracking folder
    QPlainTextEdit* Text2;
    QPushButton* cmdPath;

public Q_SLOTS:
    void cmdPath_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void loadError();
    bool showFolder(QTreeView* tree, QPlainTextEdit* box, const QString& folder);
    bool showTypedFolder(QTreeView* tree, QPlainTextEdit* box);
    bool writePathCheckFile();
    void closeForTheStation(bool storing);
    // After the window closed: it may be gone by then.
    static void takeStoredFolders(const QString& database, const QString& jobTracking);

    QFileSystemModel* folders_;
};
