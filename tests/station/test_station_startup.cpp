/*
 * Tests the station window's start-up on a test plant, driven as the program runs it: each test
 * builds a TestPlant, constructs app::RunningStation on its program folder, takes its Wexbury1
 * window and calls startUp(), or uses StartedStation for the plant, running station and window
 * together. The tests check the settings files written, repaired or left alone, the timers, title
 * and menus, the messages for a missing database or station folder, damaged lines and incomplete
 * set-up, the pickers' contents and reload, the scan box's focus, and closing. Messages are
 * checked through MessageBox::shown() and the settings files byte for byte.
 */
#include <QApplication>
#include <QDir>
#include <QTest>

#include "app/running_station.h"
#include "common/message_box.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "station/window/frm_path.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

// Pads text with spaces to the 62 characters a LogFile.Dat record takes here, so records written
// back to back line up as the list shows them; leftJustified without truncation leaves longer text
// whole.
QByteArray record(const QString& text) {
    return text.leftJustified(62, ' ').toLatin1();
}

// Inserts five CONCUR rows, recnum 1 to 5 with OpCode 01001 to 01005; the "no break codes" case
// below shows that start-up reports an empty CONCUR as set-up incomplete.
void seedBreakCodes(const TestPlant& plant) {
    for (int i = 1; i <= 5; ++i)
        plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (?, ?)",
                   {i, QStringLiteral("0100%1").arg(i)});
}

}  // namespace

class TestStationStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesSettingsAndRunsGlobalDedicated() {
        StartedStation started;
        auto& [plant, running, station] = started;

        QCOMPARE(MessageBox::shown().size(), 0);
        const QByteArray folders = plant.dataFolder().toLatin1();
        // qvhalck.dat holds two CRLF lines, the data folder and then the station folder; on a
        // first start both are the data folder.
        QCOMPARE(plant.read("qvhalck.dat"), folders + "\r\n" + folders + "\r\n");
        // Interval.dat's first line is the interval box, its second the chkClosed flag; a first
        // start writes 1 and ticked.
        QCOMPARE(plant.read("Interval.dat"), QByteArray("1\r\n1\r\n"));
        QCOMPARE(station.txtInterval->text(), QStringLiteral("1"));
        QVERIFY(station.chkClosed->isChecked());
        // Ticked, Timer2 runs every interval × 60000 ms: 1 gives 60000, as the interval cases
        // below also show.
        QCOMPARE(station.Timer2->interval(), 60000);
        QVERIFY(station.Timer2->isEnabled());
        QVERIFY(station.Timer1->isEnabled());
        QCOMPARE(station.Timer1->interval(), 1000);
        QVERIFY(QFile::exists(plant.file("LogFile.Dat")));
        QCOMPARE(station.lstJob->count(), 0);
        QCOMPARE(station.windowTitle(),
                 QStringLiteral("Quorvane Job Tracking (Global & Dedicated)"));
        QCOMPARE(station.lblScan->text(), QStringLiteral("Use Bar Code Scanner, If Available"));
        QCOMPARE(station.txtDate->text(), QStringLiteral("12/14/26"));
        QVERIFY(station.mnuFile->isEnabled());
        // At start-up only File is enabled; Reports, Default, File Maintenance and H stay off.
        for (QAction* menu :
             {station.mnuReports, station.mnuDefault, station.mnuFileM, station.mnuH})
            QVERIFY(!menu->isEnabled());
        QCOMPARE(programState().DatabasePath, plant.databaseFile());
        QCOMPARE(station.lblgM->text(), plant.dataFolder());
        QCOMPARE(station.size(), QSize(492, 424));
        QVERIFY(station.cboJobs->findText("00012345") >= 0);
        QCOMPARE(station.service().shiftJob(), QStringLiteral("00009005"));
    }

    // How a stored Interval.dat is read and repaired. Unticked, Timer2 stays at 60000 whatever the
    // box says, and the file is kept as stored. Ticked, 0.5 gives 30000 and .25 gives 15000, while
    // 2 is reset to 1 and written back. Letters, binary bytes or a lone line fall back to 1 and
    // ticked, rewritten in full. A comma ends the number, so ".25,9" is read as .25 and saved
    // without the rest.
    void intervalFile_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("timer2");
        QTest::addColumn<QByteArray>("afterwards");
        QTest::newRow("half, unticked")
            << QByteArray("0.5\r\n0\r\n") << "0.5" << false << 60000 << QByteArray("0.5\r\n0\r\n");
        QTest::newRow("half, ticked")
            << QByteArray("0.5\r\n1\r\n") << "0.5" << true << 30000 << QByteArray("0.5\r\n1\r\n");
        QTest::newRow("out of range, unticked")
            << QByteArray("2\r\n0\r\n") << "2" << false << 60000 << QByteArray("2\r\n0\r\n");
        QTest::newRow("out of range, ticked")
            << QByteArray("2\r\n1\r\n") << "1" << true << 60000 << QByteArray("1\r\n1\r\n");
        QTest::newRow("letters") << QByteArray("abc\r\n") << "1" << true << 60000
                                 << QByteArray("1\r\n1\r\n");
        QTest::newRow("binary") << QByteArray("\x00\xff\x01\x02", 4) << "1" << true << 60000
                                << QByteArray("1\r\n1\r\n");
        QTest::newRow("one line of 1")
            << QByteArray("1\r\n") << "1" << true << 60000 << QByteArray("1\r\n1\r\n");
        QTest::newRow("comma cuts")
            << QByteArray(".25,9\r\n1\r\n") << ".25" << true << 15000 << QByteArray(".25\r\n1\r\n");
        // A flag padded with spaces still reads as 0, and the file is left byte for byte as it
        // was.
        QTest::newRow("print-form flag") << QByteArray("0.5\r\n 0 \r\n") << "0.5" << false << 60000
                                         << QByteArray("0.5\r\n 0 \r\n");
    }
    void intervalFile() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, box);
        QFETCH(bool, ticked);
        QFETCH(int, timer2);
        QFETCH(QByteArray, afterwards);
        TestPlant plant(true);
        plant.write("Interval.dat", stored);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        QCOMPARE(station.txtInterval->text(), box);
        QCOMPARE(station.chkClosed->isChecked(), ticked);
        QCOMPARE(station.Timer2->interval(), timer2);
        QCOMPARE(plant.read("Interval.dat"), afterwards);
    }

    void intervalSavedIsTheOneReadNextTime() {
        TestPlant plant(true);
        // The station folder differs from the data folder here, so it shows where Interval.dat is
        // saved.
        const QString stationFolder = plant.programFolder() + "/Station";
        QDir().mkpath(stationFolder);
        plant.write("qvhalck.dat",
                    (plant.dataFolder() + "\r\n" + stationFolder + "\r\n").toLatin1());
        {
            app::RunningStation running(plant.programFolder());
            Wexbury1& station = running.window();
            station.startUp();
            station.txtInterval->setText("0.5");
            // Leaving the interval box is what saves it: 0.5 with chkClosed ticked gives Timer2
            // 30000 at the next start.
            station.txtInterval_LostFocus();
        }
        app::RunningStation running(plant.programFolder());
        Wexbury1& again = running.window();
        again.startUp();
        QCOMPARE(again.txtInterval->text(), QStringLiteral("0.5"));
        QVERIFY(again.chkClosed->isChecked());
        QCOMPARE(again.Timer2->interval(), 30000);
        // Interval.dat was saved in the station folder, the second line of qvhalck.dat; none
        // appears in the data folder.
        QVERIFY(!QFile::exists(plant.file("Interval.dat")));
    }

    void missingDatabaseIsNamedAndOpensTheFolderWindow() {
        TestPlant plant;
        QFile::remove(plant.databaseFile());
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        // The message names the full database path and points to File > Path. It does not wait,
        // and the database is not created. Timer1 keeps running while Reports stays off and the
        // job picker stays empty.
        QCOMPARE(messages(),
                 QStringList{"The plant database " + plant.databaseFile() +
                             " does not exist.\r\n\r\nChoose the folder that holds the plant's "
                             "database under File > Path."});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Quorvane Plant Database"));
        QVERIFY(!MessageBox::shown().first().waits);
        QVERIFY(!QFile::exists(plant.databaseFile()));
        QVERIFY(ui::findWindow<frmPath>());
        QVERIFY(station.Timer1->isEnabled());
        QVERIFY(!station.mnuReports->isEnabled());
        QCOMPARE(station.cboJobs->count(), 0);
    }

    void missingStationFolderFallsBackToTheDefault() {
        TestPlant plant(true);
        // The second line names a station folder that is never created.
        plant.write("qvhalck.dat",
                    (plant.dataFolder() + "\r\n" + plant.programFolder() + "/gone\r\n").toLatin1());
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        // The folder window finds the stored folder gone too and stores the default instead; the
        // steps that fail after the first message say nothing more.
        QCOMPARE(messages(), QStringList({"Path not set or Error # 76 in Line 179.\r\n\r\n",
                                          "The Current Path is Incorrect!!\r\n"}));
        const QByteArray folders = plant.dataFolder().toLatin1();
        // Both lines of qvhalck.dat are rewritten to the data folder, and the stored folder is not
        // created.
        QCOMPARE(plant.read("qvhalck.dat"), folders + "\r\n" + folders + "\r\n");
        QCOMPARE(programState().LocalDataPath, plant.dataFolder());
        QVERIFY(!QFile::exists(plant.programFolder() + "/gone"));
        QVERIFY(ui::findWindow<frmPath>());
    }

    // What start-up finds is said in a message that waits for nobody and in the title: the
    // first badge scanned after it is the station's, and its posting is saved. The title then
    // names what is still left for a person: the damaged lines' file.
    void startUpWaitsForNobody_data() {
        // damage is either LogFile.Dat, written with a bad line between two records, or SQL run on
        // the plant.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("after");
        QTest::newRow("a damaged open posting")
            << "LogFile.Dat"
            << "1 damaged line of LogFile.Dat set aside"
            << "Damaged lines of LogFile.Dat set aside: see LogFile-damaged-" +
                   TestPlant::kNow.toString("yyyyMMdd-HHmmss") + ".txt";
        QTest::newRow("no break codes")
            << "DELETE FROM CONCUR" << "Plant set-up incomplete: see File Maintenance"
            << QString::fromLatin1(kStationTitle);
    }
    void startUpWaitsForNobody() {
        QFETCH(QString, damage);
        QFETCH(QString, title);
        QFETCH(QString, after);
        TestPlant plant(true);
        const QString first = "00012346 Ann Lee       Press, Running       09:05:00     02002";
        const QString second = "00012350 Tom Becker    Bindery, Cutting     08:10:00     03001";
        if (damage == "LogFile.Dat")
            plant.write("LogFile.Dat",
                        record(first) + "Total hours, all departments: 41.5 \x01" + record(second));
        else
            plant.exec(damage);
        const QString postings = "SELECT count(*) FROM JOB WHERE Job = '00012345'";
        const QStringList before = plant.column(postings);
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        // Start-up shows exactly one message, and that message does not wait; the folder window
        // stays closed.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(!MessageBox::shown().first().waits);
        QCOMPARE(station.Label9->text(), title);
        QVERIFY(!ui::findWindow<frmPath>());
        if (damage == "LogFile.Dat")
            QCOMPARE(listed(station.lstJob),
                     QStringList({first.leftJustified(62), second.leftJustified(62)}));

        scanAll(station, {"02", "03004", "00012345"});
        // The first badge after start-up posts: the job's JOB rows grow by one from the count
        // taken before.
        QCOMPARE(plant.column(postings), QStringList{QString::number(before.value(0).toInt() + 1)});
        // After the posting, the title names the file of damaged lines, stamped with the fixed
        // clock's time; with no break codes it returns to the station's own title.
        QCOMPARE(station.Label9->text(), after);
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void pickersListOpenJobsDepartmentsAndEmployees() {
        TestPlant plant;
        seedBreakCodes(plant);
        plant.exec(
            "INSERT INTO JOBLOG (Job, Status) VALUES ('00000012', 0), ('00000007', 0), "
            "('00000009', 1)");
        plant.exec(
            "INSERT INTO DEPTS (DeptID, Dept) VALUES ('01', 'Prepress'), ('02', NULL), "
            "('03', 'Bindery')");
        plant.exec(
            "INSERT INTO EMPLOYEES (EmplID, Name) VALUES ('05', 'Zed'), ('06', NULL), "
            "('02', 'Ann')");
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        // Only jobs with Status 0 are listed, ordered by job number; departments and employees
        // with a NULL name are left out. Zed comes before Ann, which is neither name order nor
        // code order.
        QCOMPARE(items(station.cboJobs), QStringList({"00000007", "00000012"}));
        QCOMPARE(items(station.cboDept), QStringList({"Prepress", "Bindery"}));
        QCOMPARE(items(station.cboEmpl), QStringList({"Zed", "Ann"}));
        QCOMPARE(
            station.service().employees().at(0).code + station.service().employees().at(1).code,
            QStringLiteral("0502"));

        openDefaults(station);
        QVERIFY(choose(station.cboDept, "Bindery"));
        station.cboEmpl->setEditText("Ann");
        plant.exec("DELETE FROM DEPTS WHERE DeptID = '03'");
        plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = '00000007'");
        station.chkClosed->setChecked(!station.chkClosed->isChecked());
        station.cmdReload->click();
        // After the reload, the department chosen stays shown although its row is gone, and the
        // employee only typed as "Ann" is cleared. Job 00000007, closed in the meantime, leaves
        // the job list.
        QCOMPARE(station.cboDept->currentText(), QStringLiteral("Bindery"));
        QCOMPARE(station.cboEmpl->currentText(), QString());
        QCOMPARE(items(station.cboJobs), QStringList({"00000012"}));
    }

    void scanBoxHoldsTheFocusOutsideTheVisiblePart() {
        StartedStation started;
        auto& [plant, running, station] = started;
        // The scan box lies beyond the window's width, so it cannot be seen, yet the tick hands it
        // back the focus.
        QVERIFY(station.txtEmpC->x() >= station.width());
        station.cboJobs->setFocus();
        station.Timer1_Timer();
        // The tick runs no events: the window's activation arrives as the program's loop turns.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), station.txtEmpC);
        QTest::keyClicks(QApplication::focusWidget(), "02");
        QCOMPARE(station.txtEmpC->text(), QStringLiteral("02"));
        // Typing a badge into it fills the time box with the fixed clock's time.
        QCOMPARE(station.txtTime->text(), QStringLiteral("09:30:15"));
    }

    void closingTheStationClosesEveryWindow() {
        StartedStation started;
        auto& [plant, running, station] = started;
        station.mnuPath->trigger();
        QPointer<frmPath> path = ui::findWindow<frmPath>();
        QVERIFY(path && path->isVisible());
        station.close();
        // The folder window is either deleted, so the QPointer is null, or hidden once the station
        // closes.
        QVERIFY(!path || !path->isVisible());
    }
};

QTEST_MAIN(TestStationStartup)
#include "test_station_startup.moc"
