/*
 * Tests the window that deletes monthly activity files. The tests cover which file names
 * monthly::activityFiles accepts, deleting the checked files after Yes, keeping files and checks
 * after No, an empty folder, which folder is listed, and a file already gone when Delete runs.
 * Open starts the station, turns off both timers as the gate does, and shows frmDelAct. The tests
 * check that Timer1 is on again after the list reloads or the window closes, while Timer2 stays
 * off.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "setup/master/frm_del_act.h"
#include "setup/master/monthly_files.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// The check state of each row, in list order.
QList<Qt::CheckState> marks(const QListWidget* list) {
    QList<Qt::CheckState> out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->checkState();
    return out;
}

// Writes one activity line into each named file; a file that cannot be opened records a failure.
void touch(const QString& folder, const QStringList& names) {
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("14 00012345 Press Crew\r\n");
    }
}

}  // namespace

class TestDelAct : public QObject {
    Q_OBJECT

    // The station started on a fresh plant and the deletion window shown as the gate shows it.
    struct Open {
        explicit Open(const TestPlant& plant) : running(plant.programFolder()) {
            station.startUp();
            station.Timer1->setEnabled(false);  // the gate paused the station
            station.Timer2->setEnabled(false);
            window = ui::showWindow<frmDelAct>();
        }
        app::RunningStation running;
        Wexbury1& station = running.window();
        frmDelAct* window = nullptr;
    };

private Q_SLOTS:
    void onlyMonthlyFilesAreListed() {
        TestPlant plant(true);
        // Accepted: WX plus four characters plus .dat, regardless of case in prefix and suffix,
        // and the four need not be digits. Five or three characters, a trailing .bak, an extra
        // leading letter and a folder with a matching name are all rejected. The result is ordered
        // regardless of case.
        touch(plant.dataFolder(), {"WX2612.dat", "wx2611.DAT", "WXabcd.dat", "WX26123.dat",
                                   "WX261.dat", "WX2612.dat.bak", "XWX2612.dat"});
        QDir(plant.dataFolder()).mkdir(QStringLiteral("WX2610.dat"));
        QCOMPARE(monthly::activityFiles(plant.dataFolder()),
                 QStringList({"wx2611.DAT", "WX2612.dat", "WXabcd.dat"}));
        // An empty folder string yields an empty list.
        QCOMPARE(monthly::activityFiles(QString()), QStringList());
    }

    void checkedFilesAreDeletedAfterYes() {
        TestPlant plant(true);
        touch(plant.dataFolder(), {"WX2610.dat", "WX2611.dat", "WX2612.dat"});
        Open open(plant);
        frmDelAct* window = open.window;
        QCOMPARE(window->windowTitle(), QStringLiteral("Delete Monthly Activity Files"));
        QCOMPARE(listed(window->List1), QStringList({"WX2610.dat", "WX2611.dat", "WX2612.dat"}));
        QCOMPARE(marks(window->List1), QList<Qt::CheckState>(3, Qt::Unchecked));
        window->List1->item(0)->setCheckState(Qt::Checked);
        window->List1->item(2)->setCheckState(Qt::Checked);

        // Yes is answered ahead; the question must offer exactly Yes and No.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(window->cmdDel, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Do you wish to Delete File(s) Checked?"));
        QCOMPARE(MessageBox::shown().last().buttons, QMessageBox::Yes | QMessageBox::No);
        // Only the checked files are removed. The list reloads with the one that remains,
        // unchecked, and the reload restarts Timer1 but not Timer2.
        QVERIFY(!QFile::exists(plant.file("WX2610.dat")));
        QVERIFY(QFile::exists(plant.file("WX2611.dat")));
        QVERIFY(!QFile::exists(plant.file("WX2612.dat")));
        QCOMPARE(listed(window->List1), QStringList{"WX2611.dat"});
        QCOMPARE(marks(window->List1), QList<Qt::CheckState>{Qt::Unchecked});
        QVERIFY(open.station.Timer1->isEnabled());  // the reload resumed the station
        QVERIFY(!open.station.Timer2->isEnabled());
    }

    void noKeepsFilesAndMarks() {
        TestPlant plant(true);
        touch(plant.dataFolder(), {"WX2611.dat", "WX2612.dat"});
        Open open(plant);
        open.window->List1->item(1)->setCheckState(Qt::Checked);
        // After No, files and checks stay as they were and the station stays paused until the
        // window closes.
        MessageBox::setNextAnswer(QMessageBox::No);
        QTest::mouseClick(open.window->cmdDel, Qt::LeftButton);
        QVERIFY(QFile::exists(plant.file("WX2612.dat")));
        QCOMPARE(marks(open.window->List1), QList<Qt::CheckState>({Qt::Unchecked, Qt::Checked}));
        QVERIFY(!open.station.Timer1->isEnabled());

        open.window->close();
        QVERIFY(open.station.Timer1->isEnabled());
    }

    void emptyFolderAndNothingChecked() {
        TestPlant plant(true);
        Open open(plant);
        QCOMPARE(open.window->List1->count(), 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(open.window->cmdDel, Qt::LeftButton);
        QCOMPARE(open.window->List1->count(), 0);
        // With nothing listed, Yes leads to no further message.
        QCOMPARE(MessageBox::shown().size(), 1);  // the question only
    }

    void filesAreListedWhereTheStationWritesThem() {
        TestPlant plant(true);
        const QString local = QDir(plant.programFolder()).filePath(QStringLiteral("Local"));
        QDir().mkpath(local);
        touch(plant.dataFolder(), {"WX2612.dat"});
        touch(local, {"WX2601.dat"});
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        // Local data is pointed at another folder holding its own file, yet the window lists the
        // data folder only.
        programState().LocalDataPath = local;
        frmDelAct* window = ui::showWindow<frmDelAct>();
        QCOMPARE(window->folder(), programState().DataPath);
        QCOMPARE(listed(window->List1), QStringList{"WX2612.dat"});
    }

    void aFileThatCannotBeDeletedIsReported() {
        TestPlant plant(true);
        touch(plant.dataFolder(), {"WX2611.dat", "WX2612.dat"});
        Open open(plant);
        for (int i = 0; i < 2; ++i) open.window->List1->item(i)->setCheckState(Qt::Checked);
        // The first file is removed after being checked. Delete must warn with a second message
        // naming it, still delete the other file, and reload an empty list.
        QFile::remove(plant.file("WX2611.dat"));  // gone meanwhile, by another station
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(open.window->cmdDel, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("WX2611.dat")));
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        QVERIFY(!QFile::exists(plant.file("WX2612.dat")));
        QCOMPARE(open.window->List1->count(), 0);
    }
};

QTEST_MAIN(TestDelAct)
#include "test_del_act.moc"
