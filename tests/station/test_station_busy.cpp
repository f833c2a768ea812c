// Another station (another process) holds the plant database longer than the busy timeout while
// this station scans: no scan is lost. Postings are kept in the station's pending-postings file
// and recorded in order, once, as soon as the database is free again.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QKeyEvent>
#include <QProcess>
#include <QStringEncoder>
#include <QTest>

#include "acting_as.h"
#include "app/running_station.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/event_log.h"
#include "common/message_box.h"
#include "common/plant_schema.h"
#include "common/ui_services.h"
#include "database_holder.h"
#include "posting_columns.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/posting/posting_rows.h"
#include "station/window/frm_path.h"
#include "station/window/shift_dialog.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "whole_reads.h"
#include "widget_text.h"

namespace {

const char* const kTitle = "J O B   T R A C K I N G";

// Another station holding the database's write lock until released.
using OtherStation = DatabaseHolder;

QStringList openJobs(const TestPlant& plant) {
    return plant.column("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job");
}

// The demo plant, its open jobs and its station: started at once, or by the test after it has
// left in the plant what the station finds at its start (kept postings, a stopped station's rows).
struct DemoStation {
    enum class Start { Now, Later };
    explicit DemoStation(Start start = Start::Now) {
        if (start == Start::Now) station.startUp();
    }
    TestPlant plant{true};
    const QStringList jobs = openJobs(plant);
    app::RunningStation running{plant.programFolder()};
    Wexbury1& station = running.window();
};

// Scans each group of codes while another station holds the database: their postings are kept.
void scanWhileHeld(Wexbury1& station, const TestPlant& plant,
                   std::initializer_list<QStringList> scans) {
    OtherStation other(plant.databaseFile());
    for (const QStringList& codes : scans) scanAll(station, codes);
}

// The postings as the database holds them: job, employee, operation (JOB's code the same).
QStringList databasePostings(const TestPlant& plant) {
    return plant.column(
        "SELECT m.JOB || ' ' || m.EMPLID || ' ' || m.OPCODE || ' ' || j.Code FROM MODA m "
        "JOIN JOB j ON j.rowid = m.rowid ORDER BY m.rowid");
}

// Job and operation of each posting, from the database and from the monthly file.
QStringList databaseJobsAndCodes(const TestPlant& plant) {
    return plant.column("SELECT JOB || ' ' || OPCODE FROM MODA ORDER BY rowid");
}
QStringList monthlyJobsAndCodes(const TestPlant& plant) {
    QStringList out;
    const QString text = QString::fromLatin1(plant.read(monthly::fileName(TestPlant::kNow.date())));
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
        out << PostingLine::jobOf(line.mid(3)) + ' ' + PostingLine::operationCodeOf(line.mid(3));
    return out;
}

// Watches the events the application delivers while the station shows its busy sign: only the
// sign's own painting may run inside a wait for the database.
// `whenShown` runs as the sign first shows, inside the wait.
class EventsDuringBusySign : public QObject {
public:
    explicit EventsDuringBusySign(const Wexbury1& station, std::function<void()> whenShown = {})
        : station_(station), whenShown_(std::move(whenShown)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool signShown = false;
    QList<QEvent::Type> othersDelivered;

    bool eventFilter(QObject*, QEvent* event) override {
        if (station_.Label9->text() != QLatin1String("Database busy: please wait...")) return false;
        const bool first = !signShown;
        signShown = true;
        if (first && whenShown_) whenShown_();
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall ||
            event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            othersDelivered << event->type();
        return false;
    }

private:
    const Wexbury1& station_;
    std::function<void()> whenShown_;
};

// A posting kept as the station keeps it, by Maria Lopez (04) at Cutting, at the test's clock.
pending::Entry keptPosting(const QString& job, const QString& employeeCode = "04") {
    const QString name = employeeCode == "04" ? "Maria Lopez" : "Press Crew";
    return {PostingLine::build({job, name, "Bindery", "Cutting", TestPlant::kNow.time(), "03001"}),
            TestPlant::kNow, employeeCode};
}

QStringList refusedJobs(const TestPlant& plant) {
    QStringList jobs;
    for (const pending::Entry& entry : pending::entries(plant.read(pending::kRefusedFileName)))
        jobs << PostingLine::jobOf(entry.line);
    return jobs;
}

QStringList loggedLines(const TestPlant& plant) {
    return QString::fromUtf8(plant.read(eventlog::kFileName))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

pending::Plant plantOf(const TestPlant& plant) {
    return wholereads::plantOf(plant.databaseFile());
}

// Pending.Dat as the station writes it for the test's plant.
QByteArray keptFile(const TestPlant& plant, const QList<pending::Entry>& entries) {
    return pending::fileContent(plantOf(plant), entries);
}

qsizetype keptCount(const TestPlant& plant) {
    return PendingPostingsFile(plant.dataFolder(), plantOf(plant))
        .read()
        .value_or(QList<pending::Entry>{})
        .size();
}

}  // namespace

class TestStationBusy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Started while another program holds the database (an autostart during a backup): busy is
    // no wrong folder. No message and no Path window wait for a person; what start-up could not
    // read or do (an older plant's upgrade, and the plant check that waits for it) is done at the
    // clock tick once the database is free, and a job and a lunch post.
    void startedWhileTheDatabaseIsHeld_data() {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("olderPlant");
        QTest::newRow("exclusive") << QByteArray("EXCLUSIVE") << false;
        QTest::newRow("immediate") << QByteArray("IMMEDIATE") << false;
        QTest::newRow("exclusive, older plant") << QByteArray("EXCLUSIVE") << true;
        QTest::newRow("immediate, older plant") << QByteArray("IMMEDIATE") << true;
    }
    void startedWhileTheDatabaseIsHeld() {
        QFETCH(QByteArray, lock);
        QFETCH(bool, olderPlant);
        DemoStation demo(DemoStation::Start::Later);
        auto& [plant, jobs, running, station] = demo;
        if (olderPlant) {  // made before the table of maintenance codes was added
            plant.exec("DROP TABLE PWD");
            plant.exec("PRAGMA user_version = 5");
        }
        MessageBox::clearShown();
        Database::setBusyTimeoutMs(300);  // the start's waits, short
        {
            OtherStation other(plant.databaseFile(), "BEGIN " + lock);
            station.startUp();
            QCOMPARE(messages(), QStringList{});
            const frmPath* path = ui::findWindow<frmPath>();
            QVERIFY(!path || !path->isVisible());
            QCOMPARE(station.service().hasUnread(), lock == "EXCLUSIVE");
            if (lock == "EXCLUSIVE") {
                // Lists never read give no answer: a badge or an operation is told busy, never
                // "Not Found" nor a box a person must answer; each is named to scan again.
                for (const QString code : {"02", "03004"}) {
                    scan(station, code);
                    QVERIFY2(station.Label9->text().contains(code + " Again In A Moment"),
                             qPrintable(station.Label9->text()));
                }
                QVERIFY2(station.Label9->text().contains("Busy: Scan 02, 03004 Again"),
                         qPrintable(station.Label9->text()));
                QCOMPARE(messages(), QStringList{});
            }
            station.Timer1_Timer();  // a tick while the lock lasts changes nothing
            QCOMPARE(messages(), QStringList{});
        }
        Database::setBusyTimeoutMs(5000);
        station.Timer1_Timer();
        QVERIFY(!station.service().hasUnread());
        QCOMPARE(plant.column("PRAGMA user_version"),
                 QStringList{QString::number(schema::latestVersion())});
        QCOMPARE(plant.column("SELECT count(*) FROM sqlite_master WHERE name = 'PWD'"),
                 QStringList{"1"});
        QCOMPARE(items(station.cboJobs), openJobs(plant));
        scanAll(station, {"02", "03004", jobs.first()});
        confirmShiftEvent(station, 0, "04");  // Lunch
        station.Timer1_Timer();
        QCOMPARE(postingcolumns::jobsPosted(plant),
                 (QStringList{jobs.first() + " 02 03004", "00009005 04 09001"}));
        QCOMPARE(messages(), QStringList{});
        const QString logged = QString::fromUtf8(plant.read(eventlog::kFileName));
        if (lock == "EXCLUSIVE") QVERIFY(logged.contains("read again when it is free"));
        // Only a version read and found older is said to be refused; one that could not be read
        // waits for the database.
        QCOMPARE(logged.count("could not be brought up to this version of the program (error "
                              "5): The database is in use by another station"),
                 olderPlant && lock == "IMMEDIATE" ? 1 : 0);
        QCOMPARE(logged.count("The version check of the plant database"),
                 lock == "EXCLUSIVE" ? 1 : 0);
    }

    // Restarted during another program's lock (an autostart after a crash): the station answers
    // badges and operations from the lists it kept at its last run, keeps the postings, and
    // records them once the database is free.
    void restartedWhileTheDatabaseIsHeldTakesScans() {
        TestPlant plant(true);
        const QStringList jobs = openJobs(plant);
        {
            app::RunningStation running(plant.programFolder());
            Wexbury1& lastRun = running.window();
            lastRun.startUp();
        }
        MessageBox::clearShown();
        Database::setBusyTimeoutMs(300);
        OtherStation other(plant.databaseFile());
        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        QVERIFY(station.service().hasUnread());
        scanAll(station, {"02", "03004"});
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Press Crew"));
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
        scanAll(station, {jobs[0], "04", "03001", jobs[1]});
        QCOMPARE(keptCount(plant), 2);

        other.release();
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QVERIFY(!station.service().hasUnread());
        QCOMPARE(postingcolumns::jobsPosted(plant),
                 (QStringList{jobs[0] + " 02 03004", jobs[1] + " 04 03001"}));
        QCOMPARE(messages(), QStringList{});
    }

    // A lunch confirmed while another program holds the database: its employee is checked
    // against the employees as last read (by the running station, or kept by its last run for a
    // station restarted during the lock), and the event is kept as a scan's posting is, then
    // recorded once when the database is free.
    void shiftEventConfirmedWhileTheDatabaseIsHeldIsKept_data() {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("running") << false;
        QTest::newRow("restarted during the lock") << true;
    }
    void shiftEventConfirmedWhileTheDatabaseIsHeldIsKept() {
        QFETCH(bool, restarted);
        TestPlant plant(true);
        Database::setBusyTimeoutMs(300);
        auto running = std::make_unique<app::RunningStation>(plant.programFolder());
        running->window().startUp();
        MessageBox::clearShown();
        OtherStation other(plant.databaseFile());
        if (restarted) {
            running.reset();
            running = std::make_unique<app::RunningStation>(plant.programFolder());
            running->window().startUp();
        }
        Wexbury1& station = running->window();
        ui::resetBeepCount();
        confirmShiftEvent(station, 0, "777");  // no employee's code: refused, the dialog closes
        QVERIFY(!openShiftDialog());
        QCOMPARE(ui::beepCount(), 3);
        QCOMPARE(station.service().warning(), "Sorry, Employee 777 Not Found.");
        confirmShiftEvent(station, 0, "04");
        QVERIFY(!openShiftDialog());

        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 1);
        QVERIFY2(station.Label9->text().contains("Database busy: 1 posting kept"),
                 qPrintable(station.Label9->text()));
        station.Timer1_Timer();  // neither handed over again nor kept twice
        QCOMPARE(keptCount(plant), 1);
        QCOMPARE(plant.rowCount("MODA"), 0);

        other.release();
        station.Timer1_Timer();
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(plant.column("SELECT Job || ' ' || Emplid || ' ' || Code FROM JOB"),
                 QStringList{"00009005 04 09001"});
        QCOMPARE(plant.column("SELECT JOB || ' ' || EMPLID || ' ' || OPCODE FROM MODA"),
                 QStringList{"00009005 04 09001"});
        QCOMPARE(station.Label9->text(), kTitle);
        QCOMPARE(messages(), QStringList{});
    }

    void postingsWaitForTheDatabaseAndAreRecordedInOrder() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        QVERIFY(jobs.size() >= 3);
        scanAll(station, {"02", "03004", jobs[0]});
        ui::resetBeepCount();
        MessageBox::clearShown();

        OtherStation other(plant.databaseFile());
        // Employee and operation come from what the station read with its pickers; the keys of
        // the next scans arrive while the posting waits for the lock.
        scanAll(station, {"04", "03001"});
        typeWhileBusy(station.txtEmpC, "02\r");
        typeWhileBusy(station.txtEmpC, "03004\r");
        typeWhileBusy(station.txtEmpC, jobs[2] + '\r');
        scan(station, jobs[1]);
        QTRY_COMPARE(keptCount(plant), 2);

        QCOMPARE(messages(), QStringList());
        QVERIFY2(station.Label9->text().contains("Database busy: 2 postings kept"),
                 qPrintable(station.Label9->text()));
        // A tick while the lock lasts changes nothing and does not wait for it.
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 2);

        other.release();
        station.Timer1_Timer();
        QVERIFY(!QFile::exists(plant.file(pending::kFileName)));
        const QStringList recorded = databasePostings(plant);
        QCOMPARE(recorded, (QStringList{jobs[0] + " 02 03004 03004", jobs[1] + " 04 03001 03001",
                                        jobs[2] + " 02 03004 03004"}));
        QCOMPARE(monthlyJobsAndCodes(plant), databaseJobsAndCodes(plant));
        const auto open = OpenPostingsFile(plant.dataFolder()).read();
        QVERIFY(open);
        QCOMPARE(open->size(), 2);
        QCOMPARE(PostingLine::jobOf(open->at(0)), jobs[1]);
        QCOMPARE(PostingLine::jobOf(open->at(1)), jobs[2]);
        QCOMPARE(listed(station.lstJob), *open);
        QCOMPARE(station.Label9->text(), kTitle);
        QCOMPARE(messages(), QStringList());
    }

    // The clock tick falls due while a scan waits for another station's lock. Run inside the wait,
    // its replay of the kept postings failed and freed the connection the scan was waiting on.
    void clockTickDueDuringALockWaitRunsAfterTheWait() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanAll(station, {"04", "03001"});
        OtherStation other(plant.databaseFile());
        Database::setBusyTimeoutMs(1000);  // long enough for the busy sign
        station.Timer1->setInterval(1);    // due at once, inside the wait
        {
            // The posting is noted before anything waits: a kill during the wait loses nothing.
            qsizetype notedWhenWaiting = -1;
            const EventsDuringBusySign watch(station, [&] { notedWhenWaiting = keptCount(plant); });
            scan(station, jobs[0]);
            QVERIFY(watch.signShown);
            QCOMPARE(notedWhenWaiting, 1);
            QCOMPARE(watch.othersDelivered, QList<QEvent::Type>());
        }
        QCOMPARE(keptCount(plant), 1);
        QTRY_COMPARE(station.Timer1->interval(), 1000);  // the tick ran, after the scan
        scanAll(station, {"02", "03004", jobs[1]});
        QCOMPARE(keptCount(plant), 2);

        other.release();
        QTRY_COMPARE(keptCount(plant), 0);
        QCOMPARE(databaseJobsAndCodes(plant),
                 (QStringList{jobs[0] + " 03001", jobs[1] + " 03004"}));
        QCOMPARE(monthlyJobsAndCodes(plant), databaseJobsAndCodes(plant));
    }

    // A kept posting whose job another station closed or archived while the database was held is
    // set aside, never written; the postings after it are recorded.
    void keptPostingOfAJobThatLeftIsSetAside() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanWhileHeld(station, plant,
                      {{"04", "03001", jobs[0], "02", "03004", jobs[1]}, {"04", "03001", jobs[2]}});
        QCOMPARE(keptCount(plant), 3);
        plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = ?", {jobs[0]});
        plant.exec("DELETE FROM JOBLOG WHERE Job = ?", {jobs[1]});

        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(databaseJobsAndCodes(plant), QStringList{jobs[2] + " 03001"});
        QCOMPARE(monthlyJobsAndCodes(plant), databaseJobsAndCodes(plant));
        QCOMPARE(refusedJobs(plant), (QStringList{jobs[0], jobs[1]}));
        QCOMPARE(station.Label9->text(),
                 QStringLiteral("2 postings could not be saved: see Refused.Dat"));
    }

    // Another program closes the job in a short lock while its posting waits for that lock: the
    // posting is refused in the station's own words, never recorded, never kept.
    void jobClosedWhileItsPostingWaitsIsNotActive() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanAll(station, {"02", "03004"});
        ui::resetBeepCount();
        Database::setBusyTimeoutMs(5000);
        // Its own wait for a reader: the commit comes while the station tries the lock again.
        OtherStation office(plant.databaseFile(),
                            ".timeout 5000\nBEGIN IMMEDIATE;\nUPDATE JOBLOG SET Status = 1 WHERE "
                            "Job = '" +
                                jobs[0].toLatin1() + "'");
        {
            const EventsDuringBusySign watch(station, [&] { office.release(); });
            scan(station, jobs[0]);
            QVERIFY(watch.signShown);
        }
        const QString refusal = "Sorry, " + jobs[0] + " Is Not Active.";
        QCOMPARE(station.Label9->text(), refusal);
        QCOMPARE(station.Label9->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(ui::beepCount(), 3);
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(messages(), QStringList{});
        QVERIFY(QString::fromUtf8(plant.read(eventlog::kFileName)).contains(refusal));
    }

    // A kept posting whose rows were committed when the station stopped, before its monthly line
    // or its open-postings record were written, gets what it lacks when it is recorded again.
    void keptPostingIsCompletedWhereItStopped_data() {
        QTest::addColumn<bool>("monthlyLineWritten");
        QTest::addColumn<bool>("recordWritten");
        QTest::newRow("rows only") << false << false;
        QTest::newRow("rows and record") << false << true;
        QTest::newRow("rows and monthly line") << true << false;
    }
    void keptPostingIsCompletedWhereItStopped() {
        QFETCH(bool, monthlyLineWritten);
        QFETCH(bool, recordWritten);
        DemoStation demo(DemoStation::Start::Later);
        auto& [plant, jobs, running, station] = demo;
        const QString job = jobs.first();
        const QString monthlyFile = monthly::fileName(TestPlant::kNow.date());
        const QByteArray monthlyBefore = plant.read(monthlyFile);
        const pending::Entry kept = keptPosting(job);
        plant.write(pending::kFileName, keptFile(plant, {kept}));
        {
            Database db = Database::open(plant.databaseFile());
            Transaction rows(db);
            QVERIFY(postingrows::PostHal(db, postingrows::valuesFor(kept.line, kept.at, "04")));
            QVERIFY(rows.commit());
        }
        const int modaRows = plant.rowCount("MODA");
        if (monthlyLineWritten)
            QVERIFY(monthly::PostFile(plant.dataFolder(), kept.at, kept.line).ok);
        if (recordWritten) plant.write(openpostings::kFileName, openpostings::content({kept.line}));

        station.startUp();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(plant.rowCount("MODA"), modaRows);
        QCOMPARE(plant.read(monthlyFile),
                 monthlyBefore + monthly::lineBytes(kept.at.date(), kept.line));
        QCOMPARE(listed(station.lstJob), QStringList{kept.line});
        QCOMPARE(station.Label9->text(), kTitle);
    }

    // Pending.Dat damaged by an editor, a copy or a disk: what reads back as whole postings is
    // recorded, every other line is set aside as it stands, a file that is no text is moved
    // aside, and the title never says "busy" while the database is free.
    void damagedKeptFileIsSetAsideNeverLostNorBlocking_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("refused");
        QTest::newRow("line cut before its time") << "cut time" << 2 << 1;
        QTest::newRow("line cut in the operation code") << "cut code" << 2 << 1;
        QTest::newRow("one damaged clock character") << "clock" << 2 << 1;
        QTest::newRow("a clock of a month that is none") << "month" << 2 << 1;
        QTest::newRow("re-saved as UTF-16") << "utf16" << 3 << 0;
        QTest::newRow("no text at all") << "binary" << 0 << 1;
        QTest::newRow("NUL run between lines") << "nul between" << 3 << 0;
        QTest::newRow("NUL run in a line") << "nul within" << 2 << 1;
        QTest::newRow("CR line ends") << "cr" << 3 << 0;
        QTest::newRow("LF line ends") << "lf" << 3 << 0;
        QTest::newRow("refused by the database") << "refused" << 2 << 1;
    }
    void damagedKeptFileIsSetAsideNeverLostNorBlocking() {
        QFETCH(QString, damage);
        QFETCH(int, recorded);
        QFETCH(int, refused);
        DemoStation demo(DemoStation::Start::Later);
        auto& [plant, jobs, running, station] = demo;
        QByteArray lines[3];
        for (int i = 0; i < 3; ++i) {
            pending::Entry entry = keptPosting(jobs[i]);
            if (i == 1 && damage == "cut time") entry.line = entry.line.left(40);
            if (i == 1 && damage == "cut code") entry.line = entry.line.left(60);
            lines[i] = pending::lineOf(entry);
        }
        if (damage == "clock") lines[1][15] = 'x';
        if (damage == "month") lines[1].replace(5, 2, "13");
        if (damage == "nul within") lines[1].replace(30, 12, QByteArray(12, '\0'));
        if (damage == "nul between") lines[1] += QByteArray(4096, '\0');
        QByteArray content = pending::plantLine(plantOf(plant)) + lines[0] + lines[1] + lines[2];
        if (damage == "cr" || damage == "lf") content.replace("\r\n", damage == "cr" ? "\r" : "\n");
        if (damage == "utf16") {
            QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
            content = utf16(QString::fromLatin1(content));
        }
        if (damage == "binary") content = QByteArray("\x00\x01garbage\x00\xff", 11);
        if (damage == "refused")
            plant.exec("CREATE TRIGGER refuse BEFORE INSERT ON MODA WHEN new.JOB = '" + jobs[1] +
                       "' BEGIN SELECT RAISE(ABORT, 'no'); END");
        plant.write(pending::kFileName, content);
        const int modaBefore = plant.rowCount("MODA");

        station.startUp();
        QCOMPARE(plant.rowCount("MODA"), modaBefore + recorded);
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(PendingPostingsFile(plant.dataFolder(), plantOf(plant)).refusedCount(), refused);
        const QString title = station.Label9->text();
        QVERIFY2(!title.contains("busy"), qPrintable(title));
        if (damage == "binary") {
            const QStringList aside = QDir(plant.dataFolder()).entryList({"Pending-unread-*"});
            QCOMPARE(aside.size(), 1);
            QCOMPARE(plant.read(aside[0]), content);
            QVERIFY(plant.read(pending::kRefusedFileName).contains(aside[0].toLatin1()));
        } else if (damage == "nul within") {
            QVERIFY(plant.read(pending::kRefusedFileName).contains(lines[1].left(30)));
            QCOMPARE(station.Label9->text(),
                     QStringLiteral("1 posting could not be saved: see Refused.Dat"));
        } else if (refused == 1) {
            QVERIFY(plant.read(pending::kRefusedFileName).contains(lines[1].trimmed()));
        }

        // The next kept posting starts a file of its own; nothing set aside is written over.
        OtherStation other(plant.databaseFile());
        scanAll(station, {"02", "03004", jobs[3]});
        QCOMPARE(keptCount(plant), 1);
        QCOMPARE(PendingPostingsFile(plant.dataFolder(), plantOf(plant)).refusedCount(), refused);
    }

    // A posting joins the kept ones in place; after a last line that lost its end (a power cut
    // mid-write) it would become part of the damage, so that file is read and written whole.
    void aPostingNeverJoinsACutLine() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        const QByteArray cut = pending::lineOf(keptPosting(jobs[0])).left(50);
        plant.write(pending::kFileName, keptFile(plant, {keptPosting(jobs[1])}) + cut);
        const int modaBefore = plant.rowCount("MODA");
        {
            OtherStation other(plant.databaseFile());
            scanAll(station, {"02", "03004", jobs[2]});
            QCOMPARE(keptCount(plant), 2);
        }
        station.Timer1_Timer();
        QCOMPARE(plant.rowCount("MODA"), modaBefore + 2);
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(PendingPostingsFile(plant.dataFolder(), plantOf(plant)).refusedCount(), 1);
        QVERIFY(plant.read(pending::kRefusedFileName).contains(cut));
    }

    // A badge scan logs the employee off while an earlier posting of theirs is still kept: the
    // posting is recorded later without putting back the line the badge closed.
    void badgeScanClosesTheLineOfAKeptPosting() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        {
            OtherStation other(plant.databaseFile());
            scanAll(station, {"04", "03001", jobs[0]});
            scanAll(station, {"02", "03004", jobs[1]});
            scan(station, "04");
        }
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(databaseJobsAndCodes(plant),
                 (QStringList{jobs[0] + " 03001", jobs[1] + " 03004"}));
        const auto open = OpenPostingsFile(plant.dataFolder()).read();
        QVERIFY(open);
        QCOMPARE(open->size(), 1);
        QCOMPARE(PostingLine::jobOf(open->at(0)), jobs[1]);
        QCOMPARE(listed(station.lstJob), *open);
    }

    // Once the station knows another station holds the database, a badge and an operation are
    // read from its lists at once; only the posting waits for the database.
    void knownBusyDatabaseMakesOnlyThePostingWait() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        OtherStation other(plant.databaseFile());
        scanAll(station, {"04", "03001", jobs[0]});
        QCOMPARE(keptCount(plant), 1);

        Database::setBusyTimeoutMs(1000);  // a wait this long shows the busy sign
        {
            const EventsDuringBusySign watch(station);
            scanAll(station, {"02", "03004"});
            QVERIFY(!watch.signShown);
        }
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Press Crew"));
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
        // A posting kept already: the next one joins it at once, stamped when it was scanned.
        Clock::advanceSeconds(7);
        const QDateTime scanned = Clock::now();
        const EventsDuringBusySign watch(station);
        scan(station, jobs[1]);
        QVERIFY(!watch.signShown);
        QCOMPARE(keptCount(plant), 2);
        QVERIFY2(station.Label9->text().contains("Database busy: 2 postings kept"),
                 qPrintable(station.Label9->text()));
        other.release();
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(plant.column("SELECT LOGINTIME FROM MODA WHERE JOB = ?", {jobs[1]}),
                 QStringList{scanned.toString("HH:mm:ss")});
    }

    // Kept postings that cannot be saved for another reason than a busy database (the monthly
    // file cannot be written) say why in the title, and once in the log when it is found.
    void keptPostingsThatCannotBeSavedSayWhy() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanWhileHeld(station, plant, {{"04", "03001", jobs[0]}, {"02", "03004", jobs[1]}});
        QVERIFY(QDir(plant.dataFolder()).mkdir(monthly::fileName(TestPlant::kNow.date())));
        // Rows written, even if taken back later, are counted.
        plant.exec("CREATE TABLE written (job)");
        plant.exec(
            "CREATE TRIGGER counted AFTER INSERT ON MODA BEGIN INSERT INTO written "
            "VALUES (new.JOB); END");
        station.Timer1_Timer();
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 2);
        QCOMPARE(plant.rowCount("written"), 0);
        const QString title = station.Label9->text();
        QVERIFY2(title.startsWith("2 postings kept, NOT saved: The monthly activity file could "
                                  "not be written"),
                 qPrintable(title));
        QCOMPARE(loggedLines(plant).filter("The monthly activity file could not be written").size(),
                 1);
        // A posting kept behind them is logged with the reason they wait for; the second one
        // kept while the database was held joined the first for a busy database.
        scanAll(station, {"04", "03001", jobs[2]});
        const QStringList kept = loggedLines(plant).filter("posting kept in Pending.Dat");
        QCOMPARE(kept.size(), 3);
        for (const QString& line : kept.mid(0, 2))
            QVERIFY2(line.contains(" Database busy: posting kept"), qPrintable(line));
        QVERIFY2(kept[2].contains(" Not yet saved (The monthly activity file could not be "
                                  "written: "),
                 qPrintable(kept[2]));

        QVERIFY(QDir(plant.dataFolder()).rmdir(monthly::fileName(TestPlant::kNow.date())));
        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(plant.column("SELECT job FROM written"), (QStringList{jobs[0], jobs[1], jobs[2]}));
        QCOMPARE(station.Label9->text(), kTitle);
        QCOMPARE(monthlyJobsAndCodes(plant), databaseJobsAndCodes(plant));
    }

    // A posting written late, after a later posting of the same job from another station, does
    // not move the job back to its older operation.
    void latePostingKeepsTheJobWhereItIsNow_data() {
        QTest::addColumn<int>("laterBySeconds");
        QTest::newRow("minutes later") << 300;
        QTest::newRow("in the same minute") << 20;
    }
    void latePostingKeepsTheJobWhereItIsNow() {
        QFETCH(int, laterBySeconds);
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        const QString job = jobs.first();
        const QString lastRow = plant.column("SELECT coalesce(max(rowid), 0) FROM JOB").first();
        scanWhileHeld(station, plant, {{"04", "03001", job}});
        const QTemporaryDir otherStationFolder;
        Clock::advanceSeconds(laterBySeconds);
        QCOMPARE(Clock::now().toString("hh:mm") == TestPlant::kNow.toString("hh:mm"),
                 laterBySeconds < 60);
        const posting::Result later =
            posting::postOrKeep({PostingLine::build({job, "Press Crew", "Bindery", "Stitching",
                                                     Clock::now().time(), "03004"}),
                                 Clock::now(), "02", plant.databaseFile(), plant.dataFolder(),
                                 otherStationFolder.path()});
        QVERIFY(later.ok());

        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(plant.column("SELECT Code FROM JOBLOCATION WHERE Job = ?", {job}),
                 QStringList{"03004"});
        QCOMPARE(plant.column("SELECT Code FROM JOB WHERE Job = ? AND rowid > ? ORDER BY rowid",
                              {job, lastRow}),
                 (QStringList{"03001", "03004"}));
    }

    // A station ended while a posting waits records it at its next start.
    void keptPostingIsRecordedAtTheNextStart() {
        TestPlant plant(true);
        const QStringList jobs = openJobs(plant);
        {
            app::RunningStation running(plant.programFolder());
            Wexbury1& station = running.window();
            station.startUp();
            OtherStation other(plant.databaseFile());
            scanAll(station, {"04", "03001", jobs[0]});
            QVERIFY(station.Label9->text().contains("1 posting kept"));
        }
        QCOMPARE(plant.rowCount("MODA"), 0);
        QVERIFY(QFile::exists(plant.file(pending::kFileName)));

        app::RunningStation running(plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        QCOMPARE(plant.column("SELECT JOB || ' ' || EMPLID || ' ' || OPCODE FROM MODA"),
                 QStringList{jobs[0] + " 04 03001"});
        QCOMPARE(plant.rowCount("JOB"), 1);
        QVERIFY(!QFile::exists(plant.file(pending::kFileName)));
        QCOMPARE(station.lstJob->count(), 1);
        QCOMPARE(PostingLine::jobOf(station.lstJob->item(0)->text()), jobs[0]);
        QCOMPARE(station.Label9->text(), kTitle);
    }

    // A kept posting whose employee was deleted meanwhile can never be recorded: it is set aside
    // for the supervisor, the postings after it are recorded, and the station says so until
    // the set-aside file is dealt with.
    void keptPostingOfADeletedEmployeeIsSetAsideAndShown() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanWhileHeld(station, plant, {{"04", "03001", jobs[0]}, {"02", "03004", jobs[1]}});
        QCOMPARE(keptCount(plant), 2);
        plant.exec("DELETE FROM EMPLOYEES WHERE EmplID = ?", {"04"});

        station.Timer1_Timer();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(databaseJobsAndCodes(plant), QStringList{jobs[1] + " 03004"});
        QCOMPARE(monthlyJobsAndCodes(plant), databaseJobsAndCodes(plant));
        const auto refused = pending::entries(plant.read(pending::kRefusedFileName));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(PostingLine::jobOf(refused[0].line), jobs[0]);
        QCOMPARE(station.Label9->text(),
                 QStringLiteral("1 posting could not be saved: see Refused.Dat"));
        // A supervisor reads it as it was scanned, not encoded.
        const QString plain = pending::plainLineOf(refused[0]);
        QVERIFY2(plain.contains(jobs[0] + " Maria Lopez   Bindery, Cutting"), qPrintable(plain));
        QVERIFY(QString::fromUtf8(plant.read(pending::kRefusedFileName)).contains(plain));
        // Nobody may have been there to read the title: the station's log says it too.
        const QStringList logged = loggedLines(plant);
        QCOMPARE(logged.filter("posting kept in Pending.Dat").size(), 2);
        QCOMPARE(logged.filter("set aside in Refused.Dat").size(), 1);
        const QStringList saved = logged.filter("Kept posting saved: ");
        QCOMPARE(saved.size(), 1);
        QVERIFY2(saved[0].contains("by 02: " + jobs[1] + " Press Crew"), qPrintable(saved[0]));
        QVERIFY(logged.filter("set aside in Refused.Dat")[0].contains(plain.simplified()));
        QVERIFY(logged[0].startsWith(TestPlant::kNow.toString("yyyy-MM-dd hh:mm:ss")));

        app::RunningStation restartedRun(plant.programFolder());
        Wexbury1& restarted = restartedRun.window();
        restarted.startUp();
        QCOMPARE(restarted.Label9->text(), station.Label9->text());
        QFile::remove(plant.file(pending::kRefusedFileName));
        scanAll(restarted, {"02", "03004", jobs[2]});
        QCOMPARE(restarted.Label9->text(), kTitle);
    }

    // Only the station sets postings aside, so a posting does not look for them (a folder
    // listing at every scan): a file of another plant's postings put there by hand is named in
    // the title from the next tick.
    void setAsideFilesAreLookedForAtTheTickNotAtEachPosting() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        const QString aside = QStringLiteral("Pending-other-plant-1.Dat");
        plant.write(aside, pending::content(
                               {{PostingLine::build({jobs[0], "Maria Lopez", "Bindery", "Cutting",
                                                     TestPlant::kNow.time(), "03001"}),
                                 TestPlant::kNow, "04"}}));
        scanAll(station, {"02", "03004", jobs[1]});
        QCOMPARE(plant.rowCount("MODA"), 1);
        QCOMPARE(station.Label9->text(), kTitle);

        station.Timer1_Timer();
        QCOMPARE(station.Label9->text(), "1 posting kept aside, not saved: see " + aside);
        scanAll(station, {"02", "03004", jobs[2]});
        QCOMPARE(station.Label9->text(), "1 posting kept aside, not saved: see " + aside);
        QFile::remove(plant.file(aside));
        scanAll(station, {"02", "03004", jobs[1]});
        QCOMPARE(station.Label9->text(), kTitle);
    }

    // A posting is noted in Pending.Dat while it is written and leaves the file holding nothing
    // once done; a station that dies with a posting in hand leaves the note, which its next start
    // reads as a kept posting and records.
    void aPostingInHandIsNotedUntilItsFilesAreWritten() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanAll(station, {"02", "03004", jobs[0]});
        QCOMPARE(plant.rowCount("MODA"), 1);
        QVERIFY(!PendingPostingsFile(plant.dataFolder(), plantOf(plant)).hasAny());

        {
            PendingPostingsFile file(plant.dataFolder(), plantOf(plant));
            QVERIFY(file.note(keptPosting(jobs[1])));
        }  // the station died here
        QCOMPARE(keptCount(plant), 1);
        app::RunningStation restartedRun(plant.programFolder());
        Wexbury1& restarted = restartedRun.window();
        restarted.startUp();
        QCOMPARE(databasePostings(plant).size(), 2);
        QVERIFY(databasePostings(plant).last().startsWith(jobs[1] + " 04 03001"));
        QVERIFY(!PendingPostingsFile(plant.dataFolder(), plantOf(plant)).hasAny());
    }

    // A note written over a file that held no posting (another plant's mark of a longer name)
    // leaves nothing of the old text behind it for the next start to read as a damaged posting.
    void aNoteOverAFileWithoutPostingsLeavesNothingOfIt() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        plant.write(pending::kFileName,
                    "# plant\t" + QByteArray(400, 'x') + "\r\n" + QByteArray(200, ' ') + "\r\n");
        {
            PendingPostingsFile file(plant.dataFolder(), plantOf(plant));
            QVERIFY(file.hasAny());
            QCOMPARE(file.load()->size(), 0);
            QVERIFY(file.note(keptPosting(jobs[1])));
        }  // the station died here
        QCOMPARE(plant.read(pending::kFileName), keptFile(plant, {keptPosting(jobs[1])}));
        app::RunningStation restartedRun(plant.programFolder());
        Wexbury1& restarted = restartedRun.window();
        restarted.startUp();
        QCOMPARE(databasePostings(plant).size(), 1);
        QVERIFY(!QFile::exists(plant.file(pending::kRefusedFileName)));
    }

    // A station killed after setting a kept posting aside, before its kept file was rewritten,
    // finds it again at its next start: it is set aside once.
    void keptPostingIsSetAsideOnce() {
        DemoStation demo(DemoStation::Start::Later);
        auto& [plant, jobs, running, station] = demo;
        const pending::Entry kept = keptPosting(jobs[0]);
        plant.write(pending::kFileName, keptFile(plant, {kept}));
        plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = ?", {jobs[0]});
        QVERIFY(PendingPostingsFile(plant.dataFolder(), plantOf(plant))
                    .setAside(kept, "its job is no longer open (closed or archived)"));

        station.startUp();
        QCOMPARE(keptCount(plant), 0);
        QCOMPARE(PendingPostingsFile(plant.dataFolder(), plantOf(plant)).refusedCount(), 1);
        QCOMPARE(station.Label9->text(),
                 QStringLiteral("1 posting could not be saved: see Refused.Dat"));
    }

    // A kept posting whose rows are already there (recorded, then the station stopped before the
    // file was rewritten) is not recorded twice.
    void keptPostingIsRecordedOnce() {
        DemoStation demo;
        auto& [plant, jobs, running, station] = demo;
        scanWhileHeld(station, plant, {{"04", "03001", jobs[0]}});
        const QByteArray kept = plant.read(pending::kFileName);
        QVERIFY(!kept.isEmpty());
        station.Timer1_Timer();
        QCOMPARE(plant.rowCount("MODA"), 1);
        const QByteArray monthly = plant.read(monthly::fileName(TestPlant::kNow.date()));

        plant.write(pending::kFileName, kept);  // as if the rewrite had not happened
        const posting::Replay replay = posting::replayPending(
            {{}, {}, {}, plant.databaseFile(), plant.dataFolder(), plant.dataFolder()});
        QVERIFY(replay.waiting.isEmpty());
        QCOMPARE(plant.rowCount("MODA"), 1);
        QCOMPARE(plant.rowCount("JOB"), 1);
        QCOMPARE(plant.read(monthly::fileName(TestPlant::kNow.date())), monthly);
        QVERIFY(!QFile::exists(plant.file(pending::kFileName)));
    }
    // A station run as an ordinary user finds a kept-postings file it may not rewrite (left by a
    // run as root): once the first posting is recorded the file is put aside, that posting marked
    // "done" in it, and the rest go on in a new file and are recorded once.
    void aKeptFilePutAsideMarksWhatWasRecorded() {
        if (::geteuid() != 0) QSKIP("acting as another user needs root");
        TestPlant plant(true);
        const QStringList jobs = openJobs(plant);
        const QList<pending::Entry> kept{keptPosting(jobs[0]), keptPosting(jobs[1], "02")};
        const pending::Plant plantName = wholereads::plantOf(plant.databaseFile());
        plant.write(pending::kFileName, pending::fileContent(plantName, kept));
        constexpr uid_t kStationUser = 4301;
        ::chmod(QFile::encodeName(plant.programFolder()).constData(), 0755);
        for (const QString& path : {plant.dataFolder(), plant.databaseFile()})
            QCOMPARE(::chown(QFile::encodeName(path).constData(), kStationUser, kStationUser), 0);
        QCOMPARE(::chmod(QFile::encodeName(plant.file(pending::kFileName)).constData(), 0644), 0);

        posting::Replay replay;
        {
            const ActingAs station(kStationUser);
            replay = posting::replayPending(
                {{}, {}, {}, plant.databaseFile(), plant.dataFolder(), plant.dataFolder()});
        }
        QCOMPARE(replay.recorded, 2);
        QVERIFY(replay.waiting.isEmpty());
        QCOMPARE(databaseJobsAndCodes(plant),
                 (QStringList{jobs[0] + " 03001", jobs[1] + " 03001"}));
        QVERIFY(!PendingPostingsFile(plant.dataFolder(), plantName).hasAny());
        const QStringList aside = QDir(plant.dataFolder()).entryList({"Pending-replaced-*"});
        QCOMPARE(aside.size(), 1);
        const QStringList lines =
            QString::fromLatin1(plant.read(aside[0])).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith("# ") && lines[0].contains("Nothing here is entered by hand"),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], QString::fromLatin1(pending::plantLine(plantName).trimmed()));
        QCOMPARE(lines[2], "# done: " + QString::fromLatin1(pending::lineOf(kept[0]).trimmed()));
        QCOMPARE(lines[3], QString::fromLatin1(pending::lineOf(kept[1]).trimmed()));
    }
};

QTEST_MAIN(TestStationBusy)
#include "test_station_busy.moc"
