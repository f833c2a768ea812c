/*
 * Tests the window the station's path menu opens for choosing the database folder and the
 * station's own folder. While the window is open, the station's Timer1 is stopped. Continue writes
 * both folders to qvhalck.dat as two CR LF ended lines and starts Timer1 again; the close box or
 * Escape starts it again without writing. The station takes the new folders, seen in
 * programState's DatabasePath and LocalDataPath, only after the window has gone, so those checks
 * wait with QTRY_. Cases cover mouse, keyboard and screen-reader presses, unreadable or unwritable
 * path files, focus while the timer runs, and folder names that toLatin1 cannot hold.
 */
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>

#include "app/running_station.h"
#include "common/event_log.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "database_holder.h"
#include "station/window/frm_path.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"

namespace {

// Expected bytes of the path file: each folder followed by CR LF, so "/a" and "/b" give
// "/a\r\n/b\r\n". toLatin1 turns letters outside Latin-1 into '?', so the test with such a folder
// never compares against this.
QByteArray twoLines(const QString& first, const QString& second) {
    return (first + "\r\n" + second + "\r\n").toLatin1();
}

// Triggers the menu action and returns the window found open; callers use the result without a
// null check, so the action must show the window before it returns.
frmPath* openPathWindow(Wexbury1& station) {
    station.mnuPath->trigger();
    return ui::findWindow<frmPath>();
}

}  // namespace

class TestFrmPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first opening shows the data folder in Text1; the second opening must show the stored
    // station folder in Text2 and raise no message box.
    void continueStoresTheChosenFoldersAndTheNextOpeningShowsThem() {
        TestPlant plant(true);
        const QString stationFolder = plant.programFolder() + "/Station";
        QDir().mkpath(stationFolder);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        frmPath* window = openPathWindow(station);
        // Opening the window stops Timer1; Continue must start it again.
        QVERIFY(!station.Timer1->isEnabled());
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Location of Halvenor Database and Job Tracking Folders (Data)"));
        QCOMPARE(window->Text1->toPlainText(), plant.dataFolder());
        window->Text2->setPlainText(stationFolder);
        window->cmdPath->click();
        QCOMPARE(plant.read("qvhalck.dat"), twoLines(plant.dataFolder(), stationFolder));
        QVERIFY(station.Timer1->isEnabled());
        // The window may go only once events are processed, so this waits instead of checking at
        // once.
        QTRY_VERIFY(!ui::findWindow<frmPath>());

        window = openPathWindow(station);
        QCOMPARE(window->Text2->toPlainText(), stationFolder);
        QCOMPARE(MessageBox::shown().size(), 0);
        QCOMPARE(plant.read("qvhalck.dat"), twoLines(plant.dataFolder(), stationFolder));
        // The running station keeps its own files in the chosen folder at once.
        QCOMPARE(programState().LocalDataPath, stationFolder);
        // The station's lblgA label is updated along with LocalDataPath.
        QCOMPARE(station.lblgA->text(), stationFolder);
    }

    // Continue closes the window before the station takes the folders: checking a plant another
    // program holds takes the station seconds, and the codes scanned meanwhile are the
    // station's, each answered and logged.
    void continueClosesTheWindowBeforeTheStationTakesTheFolders() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const int timeout = Database::busyTimeoutMs();
        // A 300 ms busy timeout keeps the held database from stalling the test for the full
        // default wait; the old value is restored after the scan.
        Database::setBusyTimeoutMs(300);
        const QString stationFolder = plant.programFolder() + "/Station";
        QDir().mkpath(stationFolder);
        // Holds the plant's database file for as long as this object lives, so the station's check
        // of the plant meets a busy database.
        const DatabaseHolder other(plant.databaseFile());
        frmPath* window = openPathWindow(station);
        window->Text2->setPlainText(stationFolder);
        QVERIFY(window->cmdPath->isVisible() && window->cmdPath->isEnabled());
        QTest::mouseClick(window->cmdPath, Qt::LeftButton);
        // Checked straight after the click: the window is already hidden while LocalDataPath still
        // names the old data folder.
        QVERIFY(!window->isVisible());
        QCOMPARE(programState().LocalDataPath, plant.dataFolder());  // not taken yet
        QTRY_COMPARE(programState().LocalDataPath, stationFolder);
        // A badge code scanned once the station has switched must be answered and written to the
        // event log in the new station folder, which is read below.
        scan(station, "77");
        Database::setBusyTimeoutMs(timeout);
        QFile log(QDir(stationFolder).filePath(eventlog::kFileName));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // Taken from the lists as read while the plant is held, and said so.
        QVERIFY2(logged.contains("employee 77 is not in it as the station reads it: taken"), qPrintable(logged.right(600)));
    }

    // Continue pressed as a screen reader presses it, through its accessibility action: the
    // folders are stored and the window closes, each time.
    void continuePressedByAScreenReaderClosesTheWindow() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString stationFolder = plant.programFolder() + "/Station";
        QDir().mkpath(stationFolder);
        // The station folder, then the data folder, then the station folder again, so each press
        // changes the stored folder and a stale file or path cannot pass; the window is reopened
        // for each press.
        for (const QString& folder : {stationFolder, plant.dataFolder(), stationFolder}) {
            frmPath* window = openPathWindow(station);
            window->Text2->setPlainText(folder);
            // The press goes through Qt's accessibility action interface, with no mouse or key
            // event at all.
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window->cmdPath);
            QVERIFY(button && button->actionInterface());
            const QString press = QAccessibleActionInterface::pressAction();
            QVERIFY(button->actionInterface()->actionNames().contains(press));
            button->actionInterface()->doAction(press);
            QTRY_VERIFY2(!ui::findWindow<frmPath>(), qPrintable("left open for " + folder));
            QCOMPARE(plant.read("qvhalck.dat"), twoLines(plant.dataFolder(), folder));
            QTRY_COMPARE(programState().LocalDataPath, folder);
        }
    }

    // From the keyboard: Enter on a folder of a tree chooses it, Enter in a box shows the folder
    // typed there in its tree; neither presses Continue, Enter on Continue does.
    void foldersChosenFromTheKeyboard() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString stationFolder = plant.programFolder() + "/Station";
        QDir().mkpath(stationFolder);
        const QByteArray before = plant.read("qvhalck.dat");
        frmPath* window = openPathWindow(station);
        // Ctrl+A selects the box's text, so the typed folder replaces it.
        QTest::keyClick(window->Text2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window->Text2, stationFolder);
        // Return in the box inserts no line break; it selects the typed folder in Dir1, which
        // happens later, hence QTRY_COMPARE.
        QTest::keyClick(window->Text2, Qt::Key_Return);
        QCOMPARE(window->Text2->toPlainText(), stationFolder);  // no line break typed
        QTRY_COMPARE(window->Dir1->currentIndex().data().toString(), QStringLiteral("Station"));

        window->Dir1->setFocus(Qt::TabFocusReason);
        // Left moves the tree from Station up to its parent, the plant's program folder, which
        // Return then copies into Text2.
        QTest::keyClick(window->Dir1, Qt::Key_Left);  // up to the plant folder
        QTest::keyClick(window->Dir1, Qt::Key_Return);
        QCOMPARE(window->Text2->toPlainText(), plant.programFolder());
        // Enter on the tree only chooses again: the window stays open and the path file is
        // unchanged.
        QTest::keyClick(window->Dir1, Qt::Key_Enter);
        QVERIFY(window->isVisible());
        QCOMPARE(plant.read("qvhalck.dat"), before);

        // Return on a folder that does not exist in Text1 gives exactly one beep; Text1 is then
        // reset so Continue has a valid database folder.
        const int beeps = ui::beepCount();
        QTest::keyClicks(window->Text1, "nowhere");
        QTest::keyClick(window->Text1, Qt::Key_Return);
        QCOMPARE(ui::beepCount(), beeps + 1);
        window->Text1->setPlainText(plant.dataFolder());

        window->cmdPath->setFocus(Qt::TabFocusReason);
        // Return on the focused Continue button stores the data folder and the program folder
        // chosen from the tree.
        QTest::keyClick(window->cmdPath, Qt::Key_Return);
        QCOMPARE(plant.read("qvhalck.dat"), twoLines(plant.dataFolder(), plant.programFolder()));
    }

    void continueWithoutADatabaseFolderStoresNothing() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QByteArray before = plant.read("qvhalck.dat");
        frmPath* window = openPathWindow(station);
        // "No Folder Selected" in Text1 counts as no folder chosen: nothing is written and
        // DatabasePath keeps the plant's database file.
        window->Text1->setPlainText("No Folder Selected");
        window->cmdPath->click();
        QCOMPARE(plant.read("qvhalck.dat"), before);
        QCOMPARE(programState().DatabasePath, plant.databaseFile());
    }

    void typedFoldersAreStoredAsTyped() {
        StartedStation started;
        auto& [plant, running, station] = started;
        frmPath* window = openPathWindow(station);
        // A typed folder need not exist: it is written verbatim, DatabasePath becomes that folder
        // plus the database file name, and the station's title changes to the one for Global &
        // Dedicated mode.
        window->Text1->setPlainText("/srv/shop");
        window->cmdPath->click();
        QCOMPARE(plant.read("qvhalck.dat"), twoLines("/srv/shop", plant.dataFolder()));
        QTRY_COMPARE(programState().DatabasePath, QStringLiteral("/srv/shop/DOVovu.dud"));
        QCOMPARE(station.windowTitle(),
                 QStringLiteral("Quorvane Job Tracking (Global & Dedicated)"));
    }

    void closeBoxChangesNoFileAndResumesTheStation() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QByteArray before = plant.read("qvhalck.dat");
        frmPath* window = openPathWindow(station);
        // The typed folder is dropped when the close box is used, yet Timer1 runs again.
        window->Text1->setPlainText("/elsewhere");
        window->close();
        QCOMPARE(plant.read("qvhalck.dat"), before);
        QVERIFY(station.Timer1->isEnabled());
    }

    void unreadablePathFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("messages");
        // An empty file raises two messages; a single line or folders that do not exist raise one.
        // Every row begins with the path-incorrect message and ends with the data folder written
        // on both lines.
        QTest::newRow("empty") << QByteArray() << 2;
        QTest::newRow("one line") << QByteArray("/somewhere\r\n") << 1;
        QTest::newRow("missing folder")
            << QByteArray("/no/such/folder\r\n/no/such/either\r\n") << 1;
    }
    void unreadablePathFile() {
        QFETCH(QByteArray, content);
        QFETCH(int, messages);
        TestPlant plant(true);
        programState().DataPath = plant.dataFolder();
        plant.write("qvhalck.dat", content);
        // The window is shown directly over a bare station::Station service with no parent, not
        // through the menu.
        station::Station service;
        ui::showWindow<frmPath>(service, nullptr);
        QCOMPARE(MessageBox::shown().size(), messages);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("The Current Path is Incorrect!!\r\n"));
        QCOMPARE(MessageBox::shown().first().title,
                 QStringLiteral("Quorvane's Halvenor Job Tracking"));
        QCOMPARE(plant.read("qvhalck.dat"), twoLines(plant.dataFolder(), plant.dataFolder()));
        QCOMPARE(programState().DatabasePath, plant.databaseFile());
    }

    // Start-up opens the window over a station in Global Dedicated mode whose clock runs on: the
    // clock must leave the window the focus, or it could not be used.
    void startUpWindowKeepsTheFocusFromTheRunningStation() {
        TestPlant plant(true);
        // With the database file removed, start-up opens the path window itself and leaves Timer1
        // running.
        QFile::remove(plant.databaseFile());
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        frmPath* window = ui::findWindow<frmPath>();
        QVERIFY(window && window->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        window->activateWindow();
        window->Text1->setFocus();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // A tick of Timer1, called directly, must leave the window active and Text1 focused; once
        // the window is closed, the next tick hands activation back to the station with txtEmpC
        // focused.
        station.Timer1_Timer();
        QApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), window);
        QCOMPARE(QApplication::focusWidget(), window->Text1);

        window->close();
        station.Timer1_Timer();
        QTRY_COMPARE(QApplication::activeWindow(), &station);
        QCOMPARE(QApplication::focusWidget(), station.txtEmpC);
    }

    void pathFileThatCannotBeWrittenKeepsTheWindowOpen() {
        StartedStation started;
        auto& [plant, running, station] = started;
        frmPath* window = openPathWindow(station);
        QFile::remove(plant.file("qvhalck.dat"));
        // A folder in place of the path file makes the write fail; the window stays open, shows
        // the message and keeps Timer1 stopped.
        QDir().mkpath(plant.file("qvhalck.dat"));  // a folder where the file should be
        window->Text1->setPlainText("/srv/shop");
        window->cmdPath->click();
        QVERIFY(MessageBox::shown().last().text.contains("could not be written"));
        QVERIFY(ui::findWindow<frmPath>() && window->isVisible());
        QVERIFY(!station.Timer1->isEnabled());  // the window keeps the focus for another try
    }

    void escapeClosesAsTheCloseBoxDoes() {
        StartedStation started;
        auto& [plant, running, station] = started;
        const QByteArray before = plant.read("qvhalck.dat");
        frmPath* window = openPathWindow(station);
        QVERIFY(!station.Timer1->isEnabled());
        window->Text1->setPlainText("/elsewhere");
        // Escape pressed in dirBox closes the window the same way the close box does.
        QTest::keyClick(window->dirBox, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(plant.read("qvhalck.dat"), before);
    }

    // A folder named with letters outside the code page is found again, by the window and by
    // the next start.
    void folderOutsideTheCodePageReadsBackWhole() {
        // A name with letters outside Latin-1, which the path file must store and read back whole.
        const QString name = QString::fromUtf8("Łódź Station");
        QString stationFolder;
        {
            StartedStation started;
            auto& [plant, running, station] = started;
            stationFolder = plant.programFolder() + "/" + name;
            QVERIFY(QDir().mkpath(stationFolder));
            frmPath* window = openPathWindow(station);
            window->Text2->setPlainText(stationFolder);
            window->cmdPath->click();
            QTRY_VERIFY(!ui::findWindow<frmPath>());
            window = openPathWindow(station);
            QCOMPARE(window->Text2->toPlainText(), stationFolder);
            window->close();

            // A second RunningStation on the same program folder reads the stored folders at
            // start-up, so the name must survive the file, not just the open window.
            app::RunningStation nextRun(plant.programFolder());
            Wexbury1& next = nextRun.window();
            next.startUp();
            QCOMPARE(programState().LocalDataPath, stationFolder);
            QCOMPARE(programState().DataPath, plant.dataFolder());
        }
    }
};

QTEST_MAIN(TestFrmPath)
#include "test_frm_path.moc"
