// Another station (another process) holds the plant database longer than the busy timeout while
// this station scans: no scan is lost. Postings are kept in the station's pending-postings file
// and recorded in order, once, as soon as the database is free again.

#include <QKeyEvent>
#include <QProcess>
#include <QTest>

#include "common/database.h"
#include "common/event_log.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
#include "test_plant.h"
#include "widget_text.h"

namespace {

const char* const kTitle = "J O B   T R A C K I N G";

// The sqlite3 shell in a process of its own, holding the database's write lock until released.
class OtherStation {
public:
    explicit OtherStation(const QString& databaseFile) {
        shell_.setProcessChannelMode(QProcess::MergedChannels);
        shell_.start(QStringLiteral("sqlite3"), {databaseFile});
        shell_.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
        while (!shell_.readAll().contains("locked") && shell_.waitForReadyRead(10000)) {
        }
    }
    ~OtherStation() { release(); }
    void release() {
        if (shell_.state() == QProcess::NotRunning) return;
        shell_.write("COMMIT;\n.quit\n");
        shell_.closeWriteChannel();
        shell_.waitForFinished(10000);
    }

private:
    QProcess shell_;
};

QStringList openJobs(const TestPlant& plant) {
    return plant.column("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job");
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
class EventsDuringBusySign : public QObject {
public:
    explicit EventsDuringBusySign(const Wexbury1& station) : station_(station) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool signShown = false;
    QList<QEvent::Type> othersDelivered;

    bool eventFilter(QObject*, QEvent* event) override {
        if (station_.Label9->text() != QLatin1String("Database busy: please wait...")) return false;
        signShown = true;
        if (event->type() == QEvent::Timer || event->type() == QEvent::MetaCall ||
            event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            othersDelivered << event->type();
        return false;
    }

private:
    const Wexbury1& station_;
};

qsizetype keptCount(const TestPlant& plant) {
    return PendingPostingsFile(plant.dataFolder()).read().value_or(QList<pending::Entry>{}).size();
}

}  // namespace

class TestStationBusy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void postingsWaitForTheDatabaseAndAreRecordedInOrder() {
        StartedStation started;
        auto& [plant, station] = started;
        const QStringList jobs = openJobs(plant);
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
        StartedStation started;
        auto& [plant, station] = started;
        const QStringList jobs = openJobs(plant);
        OtherStation other(plant.databaseFile());
        scanAll(station, {"04", "03001", jobs[0]});
        QCOMPARE(keptCount(plant), 1);
        scanAll(station, {"02", "03004"});

        Database::setBusyTimeoutMs(1000);  // long enough for the busy sign
        station.Timer1->setInterval(1);    // due at once, inside the wait
        const EventsDuringBusySign watch(station);
        scan(station, jobs[1]);
        QVERIFY(watch.signShown);
        QCOMPARE(watch.othersDelivered, QList<QEvent::Type>());
        QCOMPARE(keptCount(plant), 2);
        QTRY_COMPARE(station.Timer1->interval(), 1000);  // the tick ran, after the scan

        other.release();
        QTRY_COMPARE(keptCount(plant), 0);
        QCOMPARE(databaseJobsAndCodes(plant),
                 (QStringList{jobs[0] + " 03001", jobs[1] + " 03004"}));
        QCOMPARE(monthlyJobsAndCodes(plant), databaseJobsAndCodes(plant));
    }

    // A station ended while a posting waits records it at its next start.
    void keptPostingIsRecordedAtTheNextStart() {
        TestPlant plant(true);
        const QStringList jobs = openJobs(plant);
        {
            Wexbury1 station(plant.programFolder());
            station.startUp();
            OtherStation other(plant.databaseFile());
            scanAll(station, {"04", "03001", jobs[0]});
            QVERIFY(station.Label9->text().contains("1 posting kept"));
        }
        QCOMPARE(plant.rowCount("MODA"), 0);
        QVERIFY(QFile::exists(plant.file(pending::kFileName)));

        Wexbury1 station(plant.programFolder());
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
        StartedStation started;
        auto& [plant, station] = started;
        const QStringList jobs = openJobs(plant);
        {
            OtherStation other(plant.databaseFile());
            scanAll(station, {"04", "03001", jobs[0]});
            scanAll(station, {"02", "03004", jobs[1]});
        }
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
        // Nobody may have been there to read the title: the station's log says it too.
        const QStringList logged = QString::fromUtf8(plant.read(eventlog::kFileName))
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(logged.filter("posting kept in Pending.Dat").size(), 2);
        QCOMPARE(logged.filter("set aside in Refused.Dat").size(), 1);
        QVERIFY(logged.filter("set aside in Refused.Dat")[0].contains(jobs[0]));
        QVERIFY(logged[0].startsWith(TestPlant::kNow.toString("yyyy-MM-dd hh:mm:ss")));

        Wexbury1 restarted(plant.programFolder());
        restarted.startUp();
        QCOMPARE(restarted.Label9->text(), station.Label9->text());
        QFile::remove(plant.file(pending::kRefusedFileName));
        scanAll(restarted, {"02", "03004", jobs[2]});
        QCOMPARE(restarted.Label9->text(), kTitle);
    }

    // A kept posting whose rows are already there (recorded, then the station stopped before the
    // file was rewritten) is not recorded twice.
    void keptPostingIsRecordedOnce() {
        StartedStation started;
        auto& [plant, station] = started;
        const QStringList jobs = openJobs(plant);
        {
            OtherStation other(plant.databaseFile());
            scanAll(station, {"04", "03001", jobs[0]});
        }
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
};

QTEST_MAIN(TestStationBusy)
#include "test_station_busy.moc"
