#pragma once
// The data-folder window: where the database and the station's own files are.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

class QFileSystemModel;

namespace station {
class Station;
}

class frmPath : public QDialog {
    Q_OBJECT
public:
    // `station` moves to the folders chosen once the window has gone, on the event loop of
    // `stationWindow`: with that window gone, the station it shows may be gone too.
    frmPath(station::Station& station, QWidget* stationWindow);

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

    station::Station& station_;
    QPointer<QWidget> stationWindow_;
    QFileSystemModel* folders_;
};
