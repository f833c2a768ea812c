#pragma once
// The data-folder window: where the database and the station's own files are.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <memory>

class QFileSystemModel;

namespace parts {
class SlowStep;
}
namespace station {
class Station;
struct Folders;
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
    class KeysHandedOver;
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

// The window's part once Continue is pressed: the keyboard moves to the station, the window
// goes, the station moves to the folders chosen, and the keys typed meanwhile reach its scan box
// (see closeForTheStation). Lives on the station window.
class frmPath::KeysHandedOver : public QObject {
public:
    // The longest the window waits for the keyboard to move to the station.
    static constexpr int kKeyboardMoveMs = 500;

    KeysHandedOver(frmPath* path, station::Station& station, station::Folders chosen,
                   QWidget* stationWindow);
    ~KeysHandedOver() override;

private:
    void closeWindowThenMove();

    QPointer<frmPath> path_;
    std::unique_ptr<parts::SlowStep> keys_;
    std::function<void()> moveStation_;  // empty once under way
};
