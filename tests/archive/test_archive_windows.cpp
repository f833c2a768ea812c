// The archive's windows on the demo plant: the choice window, the temporary archive's listings,
// search and status round trip, the permanent archive's pickers, check list and runs.

#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <optional>

#include "archive/archive_windows.h"
#include "archive_fixture.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "end_requested.h"
#include "first_paint.h"
#include "held_save.h"
#include "setup/gate/frm_code.h"
#include "station_driver.h"
#include "widget_text.h"

namespace {

QStringList itemTexts(const CheckList* list, bool checkedOnly = false) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->isChecked(i)) texts << list->text(i);
    return texts;
}

// Checked as the user does it: the entry made current, and Space on it.
void check(CheckList* list, const QString& prefix) {
    for (int i = 0; i < list->count(); ++i) {
        if (!list->text(i).startsWith(prefix) || list->isChecked(i)) continue;
        list->setCurrentRow(i);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY2(list->isChecked(i), qPrintable(list->text(i)));
    }
}

// Typed into the box and ended with Enter, the keys sent where the keyboard sends them.
void pressEnter(QComboBox* box, const QString& typed) {
    box->clearEditText();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

// The confirmation of a run answered, then Archive clicked: the first batch works on the run's
// own thread when the click returns.
void archiveChecked(frmArchive* window, MessageBox::Button answer = QMessageBox::Yes) {
    MessageBox::setNextAnswer(answer);
    window->btnAction[0]->click();
}

// The batch in hand to its end, and its end told to the window as the window's event loop tells
// it (no timer runs meanwhile, so no other batch starts).
void batchToItsEnd(frmArchive* window) {
    window->archiveWork()->waitForBatch();
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
}

// The run's batches, each started as its timer would start it after the one before, until the
// run has ended.
void runToItsEnd(frmArchive* window) {
    while (window->archiveWork()) {
        batchToItsEnd(window);
        window->tmrArchive_Timer();
    }
}

// The permanent archive open over `jobs` jobs, their archive tables made, every job checked.
QPointer<frmArchive> everyJobChosen(StartedStation& started, int jobs) {
    archivetest::addJobs(started.plant, jobs, 100);
    Database db = Database::open(started.plant.databaseFile());
    if (!archive::CreateJobArchive(db) || !archive::CreateJobDetailArchive(db))
        qFatal("the archive's tables could not be made");
    QPointer<frmArchive> window = firstpaint::showFilled<frmArchive>();
    window->btnAction[2]->click();
    return window;
}

void archiveToTheEnd(frmArchive* window) {
    archiveChecked(window);
    runToItsEnd(window);
}

QStringList jobsIn(const TestPlant& plant, const char* table) {
    return plant.column(QStringLiteral("SELECT DISTINCT Job FROM %1 ORDER BY Job").arg(table));
}

// Each job is whole in one place: its header and location rows all live, or all archived.
void verifyEveryJobWhole(const TestPlant& plant, int headersBefore, int detailsBefore) {
    QCOMPARE(archivetest::headers(plant), headersBefore);
    QCOMPARE(archivetest::details(plant), detailsBefore);
    const QStringList archived = jobsIn(plant, "JOBARCH");
    const QStringList live = jobsIn(plant, "JOBLOG") + jobsIn(plant, "JOB");
    for (const QString& job : archived) QVERIFY2(!live.contains(job), qPrintable(job));
    for (const QString& job : jobsIn(plant, "JOBDETLARCH"))
        QVERIFY2(archived.contains(job), qPrintable(job));
}

QStringList pickerJobs(const Wexbury1& station) {
    QStringList jobs;
    for (int i = 0; i < station.cboJobs->count(); ++i) jobs << station.cboJobs->itemText(i);
    return jobs;
}

void letClosedWindowsGo() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The demo plant's December jobs and their five customers only, as these tests count them.
void keepDecemberJobs(const TestPlant& plant) {
    plant.exec("DELETE FROM JOBLOG WHERE Job < '00012340'");
    plant.exec("DELETE FROM CUSTOMERS WHERE CustomerID > 5");
    plant.exec("DELETE FROM CLIENT WHERE ClientID NOT IN (SELECT AcctNo FROM CUSTOMERS)");
}

}  // namespace

class TestArchiveWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        letClosedWindowsGo();
        MessageBox::clearShown();
    }

    void theGateOffersTheMenuWhichOpensBothArchives() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        QVERIFY(frmCode::hasAreaOpener(frmCode::ArchiveJobs));
        QPointer<ArchiveMenu> menu = ui::showWindow<ArchiveMenu>();
        QCOMPARE(menu->windowTitle(), QStringLiteral("Archive Selections"));
        menu->cmdAction[0]->click();
        QVERIFY(ui::findWindow<frmArchiveT>());
        menu->cmdAction[1]->click();
        QVERIFY(ui::findWindow<frmArchive>());
        QVERIFY(ui::findWindow<ArchiveMenu>()->isVisible());  // stays behind them

        started.station.Timer1->setEnabled(false);
        ui::findWindow<frmArchive>()->btnAction[1]->click();
        QVERIFY(!menu || !menu->isVisible());
        QVERIFY(started.station.Timer1->isEnabled());
        ui::findWindow<frmArchiveT>()->close();
    }

    // Marking refused as busy keeps the ticks, for the same press after the hold.
    void theTicksStayThroughABusyRefusal() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = ui::showWindow<frmArchiveT>();
        check(window->lstJobs, "00012346");
        heldsave::deleteWhileHeldLeavesTheWindow(started.plant.databaseFile(), window,
                                                 [window] { window->Command3->click(); });
        QCOMPARE(itemTexts(window->lstJobs, true).size(), 1);
        window->Command3->click();
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '00012346'"),
                 QStringList{"1"});
        window->close();
    }

    void temporaryArchiveRoundTrip() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = ui::showWindow<frmArchiveT>();
        QCOMPARE(window->fraLocation->title(), QStringLiteral("Jobs to Archive"));
        QCOMPARE(window->Command3->text(), QStringLiteral("Mark as Invoiced && Temporary Archive"));
        QCOMPARE(window->lstJobs->count(), 8);
        QCOMPARE(window->lstJobs->text(0), QStringLiteral("00012344,  Maple Street Realty"));

        // The search pads the number and checks its item, leaving other marks alone.
        check(window->lstJobs, "00012346");
        window->txtSearch->setText("12345");
        window->Command1->click();
        QCOMPARE(window->txtSearch->text(), QStringLiteral("00012345"));
        QCOMPARE(itemTexts(window->lstJobs, true).size(), 2);
        for (const char* typed : {"", "abc"}) {
            window->txtSearch->setText(typed);
            window->Command1->click();
            QCOMPARE(MessageBox::shown().last().text,
                     QStringLiteral("You Must Enter a Valid Job Number to Proceed."));
            QCOMPARE(window->txtSearch->text(), QString::fromLatin1(typed));
        }

        window->Command3->click();  // closes the two checked jobs, by job number
        QCOMPARE(started.plant.column("SELECT Job FROM JOBLOG WHERE Status = 1 AND Job > "
                                      "'00012343' ORDER BY Job"),
                 (QStringList{"00012345", "00012346"}));
        QCOMPARE(window->lstJobs->count(), 6);

        window->optArc->click();
        QCOMPARE(window->fraLocation->title(), QStringLiteral("Archived Jobs"));
        QCOMPARE(window->Command3->text(), QStringLiteral("Un-Archive Selected Items"));
        QCOMPARE(window->lstJobs->count(), 6);
        check(window->lstJobs, "00012345");
        window->Command3->click();
        QVERIFY(window->optJob->isChecked());
        QCOMPARE(window->lstJobs->count(), 7);
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '00012345'"),
                 QStringList{"0"});
        window->close();
    }

    void permanentArchivePickersAndChecks() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = firstpaint::showFilled<frmArchive>();
        QCOMPARE(window->cboClientID->count(), 6);
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("<All>"));
        QCOMPARE(window->lstJob->count(), 12);
        QCOMPARE(itemTexts(window->lstJob, true).size(), 4);  // the closed jobs
        QVERIFY(window->lstJob->text(0).startsWith("00012340 - Business cards"));

        pressEnter(window->cboClientID, "cobalt");
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("COBALTBR"));
        QCOMPARE(window->lstJob->count(), 3);
        window->cboClientID->setEditText("12");  // typed: an account number nobody has
        QCOMPARE(window->lstJob->count(), 0);
        window->cboClientID->clearEditText();
        QTest::keyClicks(window->cboClientID, "cobaltb");  // partly typed: never completed
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("cobaltb"));
        QCOMPARE(window->lstJob->count(), 0);
        window->cboClientID->setEditText("<All>");

        pressEnter(window->cboJobNo, "12345");
        QCOMPARE(window->cboJobNo->currentText(), QStringLiteral("00012345"));
        QCOMPARE(window->lstJob->currentRow(), 5);
        QVERIFY(!window->lstJob->isChecked(5));
        ui::resetBeepCount();
        pressEnter(window->cboJobNo, "99999");
        QCOMPARE(ui::beepCount(), 1);
        QCOMPARE(window->cboJobNo->currentText(), QString());

        window->btnAction[2]->click();
        QCOMPARE(itemTexts(window->lstJob, true).size(), 12);
        QTest::keyClick(window->lstJob, Qt::Key_Escape);
        QCOMPARE(itemTexts(window->lstJob, true).size(), 0);
        window->close();
    }

    // A list longer than the few entries shown at once: every entry, its mark and the job box's
    // entry at the same position are those of the job in that row of the plant.
    void aLongListShowsEveryJobAsStored_data() {
        QTest::addColumn<QString>("client");
        QTest::newRow("every client") << "<All>";
        QTest::newRow("one client") << "ACME";
    }
    void aLongListShowsEveryJobAsStored() {
        QFETCH(QString, client);
        StartedStation started;
        archivetest::addJobs(started.plant, 700, 100);
        started.plant.exec("UPDATE JOBLOG SET \"Desc\" = NULL WHERE Job = '00000500'");
        auto* window = firstpaint::showFilled<frmArchive>();
        window->cboClientID->setEditText(client);
        const QString rows = "FROM JOBLOG WHERE (? = '<All>' OR AcctNo = ?)";
        const QString entry = "SELECT Job || ' - ' || coalesce(\"Desc\", '') ";
        QCOMPARE(itemTexts(window->lstJob),
                 started.plant.column(entry + rows + " ORDER BY Job", {client, client}));
        QCOMPARE(
            itemTexts(window->lstJob, true),
            started.plant.column(entry + rows + " AND Status = 1 ORDER BY Job", {client, client}));
        QCOMPARE(
            items(window->cboJobNo),
            started.plant.column("SELECT trim(Job) " + rows + " ORDER BY Job", {client, client}));
        window->cboClientID->clearEditText();  // an empty account number: nobody's jobs
        QCOMPARE(window->lstJob->count(), 0);
        window->close();
    }

    void permanentArchiveRuns() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = firstpaint::showFilled<frmArchive>();
        window->btnAction[2]->click();
        window->lstJob->setChecked(11, false);
        // The database refuses the third job's location rows.
        started.plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code) "
            "VALUES ('00012342', '2026-11-10', '02', '08:00:00', '08:00:00', "
            "'02002')");
        started.plant.exec(
            "CREATE TABLE JOBDETLARCH (JOB TEXT, DATE TEXT, EMPLID TEXT, "
            "LOGINTIME TEXT, LOGOUTTIME TEXT, ELAPSED TEXT, CODE TEXT, "
            "ORDERBY INTEGER CHECK(ORDERBY IS NOT NULL))");
        archiveToTheEnd(window);
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Move 11 jobs to the archive for good?\r\n\r\nArchived jobs "
                                "leave the job list, and no station can post to them any more."));
        const auto shown = MessageBox::shown().last();
        QCOMPARE(shown.title, QStringLiteral("Quorvane Halvenor - Draymoor"));
        QVERIFY2(shown.text.startsWith("During archive of job 00012342 the following error was "
                                       "found:  19-The change was refused: a value does not fit "
                                       "its field"),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.endsWith("\r\n\r\n2 of 11 jobs were archived before it; the others "
                                     "were not tried.\r\n\r\nPlease Call Quorvane Technical "
                                     "Support\r\nat (555) 310-0100 for further assistance."),
                 qPrintable(shown.text));
        QVERIFY(window->isEnabled());
        // The two jobs before it moved; the lists no longer offer them.
        QCOMPARE(started.plant.column("SELECT JOB FROM JOBARCH ORDER BY JOB"),
                 (QStringList{"00012340", "00012341"}));
        QCOMPARE(window->lstJob->count(), 10);

        started.plant.exec("DELETE FROM JOB WHERE Job = '00012342'");
        MessageBox::clearShown();
        window->btnAction[2]->click();
        archiveToTheEnd(window);
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("10 jobs were archived."));
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Information);
        QCOMPARE(started.plant.rowCount("JOBLOG"), 0);
        QCOMPARE(started.plant.rowCount("JOBARCH"), 12);
        QCOMPARE(window->lstJob->count(), 0);
        QCOMPARE(window->cboClientID->currentText(), QStringLiteral("<All>"));
        window->btnAction[0]->click();  // an empty list: nothing at all
        QCOMPARE(MessageBox::shown().size(), 2);
        window->close();
    }

    void archiveTablesThatCannotBeMadeStopTheRun() {
        StartedStation started;
        started.plant.exec("CREATE INDEX JOBARCH_ACCTNO ON JOBLOG(AcctNo)");  // the name is taken
        const int jobs = started.plant.rowCount("JOBLOG");
        auto* window = firstpaint::showFilled<frmArchive>();
        window->btnAction[2]->click();
        archiveChecked(window);
        QVERIFY(MessageBox::shown().last().text.startsWith(
            "Could not create archive structures.\r\n\r\nPlease Call"));
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        QCOMPARE(started.plant.rowCount("JOBLOG"), jobs);
        window->close();
    }
    // A run is asked for first, shows how far it is, and says at its end how many jobs it moved;
    // the station's picker no longer offers them.
    void aRunIsConfirmedShowsItsProgressAndCounts() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = firstpaint::showFilled<frmArchive>();
        window->btnAction[2]->click();
        const int jobs = started.plant.rowCount("JOBLOG");
        const QStringList open =
            started.plant.column("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job");
        QVERIFY(!open.isEmpty());
        QVERIFY(pickerJobs(started.station).contains(open.first()));

        archiveChecked(window, QMessageBox::No);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Question);
        QCOMPARE(MessageBox::shown().last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(started.plant.rowCount("JOBLOG"), jobs);
        QVERIFY(!started.plant.column("SELECT name FROM sqlite_master").contains("JOBARCH"));

        // One job a batch: the progress shows after each batch, the run pauses for the stations
        // before the next, and only Close is offered.
        window->batchMs = 0;
        archiveChecked(window);
        QVERIFY(window->prgArchive->isVisible() && !window->btnAction[2]->isVisible());
        QVERIFY(!window->btnAction[0]->isEnabled() && !window->lstJob->isEnabled());
        QVERIFY(window->btnAction[1]->isEnabled());
        auto* timer = window->findChild<QTimer*>("tmrArchive");
        QCOMPARE(timer->interval(), archive::ArchiveRun::kPauseMs);
        QStringList seen;
        while (window->archiveWork()) {
            QVERIFY(!timer->isActive());  // no pause while a batch works
            batchToItsEnd(window);
            if (!window->archiveWork()) break;
            QVERIFY(timer->isActive());
            seen << window->prgArchive->text();
            window->tmrArchive_Timer();
        }
        QCOMPARE(seen.first(), QStringLiteral("1 of %1 jobs").arg(jobs));
        QCOMPARE(seen.last(), QStringLiteral("%1 of %2 jobs").arg(jobs - 1).arg(jobs));
        QCOMPARE(seen.size(), jobs - 1);
        QVERIFY(!window->prgArchive->isVisible());
        QVERIFY(window->btnAction[2]->isVisible() && window->btnAction[3]->isVisible());
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("%1 jobs were archived.").arg(jobs));
        QCOMPARE(started.plant.rowCount("JOBARCH"), jobs);
        // The run leaves no journal behind.
        QVERIFY(!QFile::exists(started.plant.databaseFile() + "-journal"));
        for (const QString& job : open)
            QVERIFY2(!pickerJobs(started.station).contains(job), qPrintable(job));
        window->close();
    }

    // Closing the window or the station while a run moves many jobs, with a batch working on
    // the run's thread or in the pause after one: the run stops after the job in hand (or goes
    // on, when the user says so), every job stays whole, nothing crashes.
    void closedDuringARun_data() {
        QTest::addColumn<bool>("station");
        QTest::addColumn<bool>("inPause");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stops");
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        QTest::newRow("the window in a batch, stopped") << false << false << yes << true;
        QTest::newRow("the window in a pause, stopped") << false << true << yes << true;
        QTest::newRow("the window in a batch, going on") << false << false << no << false;
        QTest::newRow("the station in a batch, stopped") << true << false << yes << true;
        QTest::newRow("the station in a pause, stopped") << true << true << yes << true;
        QTest::newRow("the station in a pause, going on") << true << true << no << false;
    }
    void closedDuringARun() {
        QFETCH(bool, station);
        QFETCH(bool, inPause);
        QFETCH(int, answer);
        QFETCH(bool, stops);
        StartedStation started;
        QPointer<frmArchive> window = everyJobChosen(started, 60);
        const int headersBefore = archivetest::headers(started.plant);
        const int detailsBefore = archivetest::details(started.plant);
        const int checked = window->lstJob->count();

        window->batchMs = 0;  // one job a batch
        archiveChecked(window);
        if (inPause) batchToItsEnd(window);
        MessageBox::setNextAnswer(MessageBox::Button(answer));  // stop it?
        QWidget* closing = station ? static_cast<QWidget*>(&started.station) : window.data();
        QCOMPARE(closing->close(), stops);
        QCOMPARE(MessageBox::shown().value(1).icon, QMessageBox::Question);
        if (!stops) runToItsEnd(window);

        QCOMPARE(started.plant.rowCount("JOBARCH"), stops ? 1 : checked);
        QCOMPARE(MessageBox::shown().last().text,
                 stops ? QStringLiteral("The archive run was stopped: 1 of %1 jobs were archived; "
                                        "the others are still in the job list.")
                             .arg(checked)
                       : QStringLiteral("%1 jobs were archived.").arg(checked));
        // The run's connection has gone with its thread, and left no journal behind.
        QVERIFY(!QFile::exists(started.plant.databaseFile() + "-journal"));
        letClosedWindowsGo();
        QCOMPARE(!window, stops);
        QCOMPARE(started.station.isVisible(), !stops || !station);
        if (!stops) {
            QVERIFY(window->isVisible() && window->lstJob->isEnabled());
            window->close();
        }
        verifyEveryJobWhole(started.plant, headersBefore, detailsBefore);
    }

    // The run ends while "Stop it?" is asked: the question goes, with nothing left to stop, and
    // the window stays to tell how the run went.
    void theRunEndingTakesBackTheStopQuestion() {
        StartedStation started;
        archivetest::addJobs(started.plant, 3, 100);
        Database db = Database::open(started.plant.databaseFile());
        QVERIFY(archive::CreateJobArchive(db) && archive::CreateJobDetailArchive(db));
        QPointer<frmArchive> window = firstpaint::showFilled<frmArchive>();
        window->btnAction[2]->click();
        const int checked = window->lstJob->count();
        archiveChecked(window);
        MessageBox::whenShown([&](const MessageBox::Shown& box) {
            if (box.icon == QMessageBox::Question) runToItsEnd(window);
        });
        QVERIFY(!window->close());
        MessageBox::whenShown({});
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("%1 jobs were archived.").arg(checked));
        QVERIFY(window && window->isVisible() && window->lstJob->isEnabled());
        window->close();
    }

    // Another station takes the database for longer than the run waits: the run stops, says so
    // first, and the list still offers every job but the one moved, though it cannot be read.
    void theDatabaseHeldMidRun() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        const int waited = Database::busyTimeoutMs();
        Database::setBusyTimeoutMs(50);
        auto* window = firstpaint::showFilled<frmArchive>();
        const QStringList listed = itemTexts(window->lstJob);
        window->btnAction[2]->click();
        window->batchMs = 0;
        archiveChecked(window);
        batchToItsEnd(window);
        std::optional<Database> otherStation(Database::open(started.plant.databaseFile()));
        QVERIFY(otherStation->execute("BEGIN EXCLUSIVE"));
        runToItsEnd(window);
        const QList<MessageBox::Shown> shown = MessageBox::shown().mid(1);
        otherStation.reset();
        Database::setBusyTimeoutMs(waited);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].text.startsWith("During archive of job " + listed[1].left(8)),
                 qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.contains(
                     QStringLiteral("1 of %1 jobs were archived before it").arg(listed.size())),
                 qPrintable(shown[0].text));
        QVERIFY2(shown[1].text.startsWith("The jobs could not be read: "),
                 qPrintable(shown[1].text));
        QCOMPARE(started.plant.rowCount("JOBARCH"), 1);
        QCOMPARE(window->lstJob->count(), listed.size() - 1);
        QCOMPARE(window->lstJob->text(0).left(8), listed[1].left(8));
        QVERIFY(window->lstJob->isEnabled());
        window->close();
    }

    // The window closed (the station closing, say) while the run's last message shows.
    void closedWhileTheLastMessageShows() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        QPointer<frmArchive> window = firstpaint::showFilled<frmArchive>();
        window->btnAction[2]->click();
        MessageBox::whenShown([&](const MessageBox::Shown& box) {
            if (box.text.endsWith(" were archived.")) started.station.close();
        });
        archiveToTheEnd(window);
        MessageBox::whenShown({});
        QVERIFY(MessageBox::shown().last().text.endsWith(" were archived."));
        letClosedWindowsGo();
        QVERIFY(!window);
        QVERIFY(!started.station.isVisible());
    }

    // Another process archived the job, or another station closed it, after this station filled
    // its picker: the scan is refused and nothing of it is written anywhere.
    void aJobThatLeftIsNotPostedTo_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("archived by another process") << "between";
        QTest::newRow("closed by another station") << "";
    }
    void aJobThatLeftIsNotPostedTo() {
        QFETCH(QString, how);
        const bool archived = !how.isEmpty();
        StartedStation started;
        auto& [plant, running, station] = started;
        const QString job = QStringLiteral("00012345");
        QVERIFY(pickerJobs(station).contains(job));
        scanAll(station, {"02", "03004"});
        const int rows = plant.rowCount("JOB") + plant.rowCount("MODA");
        const QByteArray openPostings = plant.read("LogFile.Dat");
        QProcess other;
        if (archived) {
            Database db = Database::open(plant.databaseFile());
            QVERIFY(archive::CreateJobArchive(db) && archive::CreateJobDetailArchive(db));
            other.start(ARCHIVE_WORKER, {plant.databaseFile(), how, job});
            QVERIFY(other.waitForReadyRead(30000));
            QCOMPARE(QString::fromLatin1(other.readLine()).trimmed(), "moved " + job);
            other.closeWriteChannel();
            QVERIFY(other.waitForFinished());
        } else {
            plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = ?", {job});
        }
        ui::resetBeepCount();
        scan(station, job);
        QCOMPARE(station.Label9->text(), "Sorry, " + job + " Is Not Active.");
        QCOMPARE(ui::beepCount(), 3);
        QCOMPARE(plant.rowCount("JOB") + plant.rowCount("MODA"), rows);
        QVERIFY(!QFile::exists(plant.file("WX2612.dat")));
        QCOMPARE(plant.read("LogFile.Dat"), openPostings);
        scan(station, "00012346");  // an open job still posts
        QCOMPARE(plant.rowCount("JOB") + plant.rowCount("MODA"), rows + 2);
    }

    // A job number shorter than eight characters is closed, re-opened and archived by its own
    // number; a job gone meanwhile is named.
    void shortJobNumbers() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        started.plant.exec(
            "INSERT INTO JOBLOG (Job, AcctNo, AcctName, \"Desc\", Status) VALUES "
            "('1234', 'ACME', 'Acme', 'Short number', 0)");
        auto* temporary = ui::showWindow<frmArchiveT>();
        check(temporary->lstJobs, "1234,  ");
        temporary->Command3->click();
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '1234'"),
                 QStringList{"1"});
        temporary->optArc->click();
        check(temporary->lstJobs, "1234,  ");
        temporary->Command3->click();
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '1234'"),
                 QStringList{"0"});
        QVERIFY(pickerJobs(started.station).contains("1234"));
        QVERIFY(MessageBox::shown().isEmpty());

        check(temporary->lstJobs, "1234,  ");
        check(temporary->lstJobs, "00012345");
        started.plant.exec("DELETE FROM JOBLOG WHERE Job = '1234'");  // another station
        temporary->Command3->click();
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("These jobs are no longer in the job list and were not changed: "
                                "1234"));
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '00012345'"),
                 QStringList{"1"});
        temporary->close();

        started.plant.exec(
            "INSERT INTO JOBLOG (Job, AcctNo, \"Desc\", Status) VALUES ('1234', 'ACME', "
            "'Short number', 0)");
        auto* permanent = firstpaint::showFilled<frmArchive>();
        permanent->btnAction[3]->click();
        check(permanent->lstJob, "1234 - ");
        archiveToTheEnd(permanent);
        QCOMPARE(started.plant.column("SELECT JOB FROM JOBARCH"), QStringList{"1234"});
        QVERIFY(!pickerJobs(started.station).contains("1234"));
        permanent->close();
    }

    // The temporary archive says why its change failed: the database's reason, or that another
    // station holds the database.
    void aFailedStatusChangeSaysWhy() {
        StartedStation started;
        keepDecemberJobs(started.plant);
        auto* window = ui::showWindow<frmArchiveT>();
        check(window->lstJobs, "00012345");
        started.plant.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON JOBLOG BEGIN "
            "SELECT RAISE(ABORT, 'closing is refused today'); END");
        window->Command3->click();
        QVERIFY2(MessageBox::shown().first().text.startsWith(
                     "The jobs could not be changed: The change was refused"),
                 qPrintable(MessageBox::shown().first().text));
        started.plant.exec("DROP TRIGGER refuse");

        check(window->lstJobs, "00012345");
        std::optional<Database> otherStation(Database::open(started.plant.databaseFile()));
        QVERIFY(otherStation->execute("BEGIN EXCLUSIVE"));
        const int shownBefore = MessageBox::shown().size();
        window->Command3->click();
        otherStation.reset();
        QCOMPARE(MessageBox::shown().value(shownBefore).text,
                 QStringLiteral("The jobs could not be changed: The database is in use by another "
                                "station: try again in a moment."));
        QCOMPARE(started.plant.column("SELECT Status FROM JOBLOG WHERE Job = '00012345'"),
                 QStringList{"0"});
        window->close();
    }

    // The station closed as the program was asked to end (last: the request holds for the rest
    // of the run): nobody is asked whether to stop the run; it stops after the step in hand, every
    // job whole, and what it would have said is logged.
    void aRunStopsUnaskedAsTheProgramEnds() {
        StartedStation started;
        QPointer<frmArchive> window = everyJobChosen(started, 60);
        const int headersBefore = archivetest::headers(started.plant);
        const int detailsBefore = archivetest::details(started.plant);
        window->batchMs = 0;  // one job a batch
        archiveChecked(window);
        requestEnd();
        QVERIFY(started.station.close());
        QCOMPARE(MessageBox::shown().size(), 1);  // the run's confirmation alone
        QVERIFY(started.plant.read("JobTracking.log")
                    .contains("Not shown, the program being asked to end: The archive run was "
                              "stopped:"));
        letClosedWindowsGo();
        QVERIFY(!window);
        verifyEveryJobWhole(started.plant, headersBefore, detailsBefore);
    }
};

QTEST_MAIN(TestArchiveWindows)
#include "test_archive_windows.moc"
