// Two stations posting into one database and one monthly file at the same time.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTest>

#include "database_holder.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "test_plant.h"
#include "whole_reads.h"

namespace {

constexpr int kPostings = 1000;
// A cap, not a pace: the sanitizer build at a high load has taken over a minute for the
// thousand postings; a process stuck for good still fails long before ctest's own timeout.
constexpr int kLongestRunMs = 240000;

struct Worker {
    QString code, name, operation, job;
};

QStringList expectedLines(const Worker& w) {
    QStringList lines;
    QTime time(9, 30, 15);
    for (int i = 0; i < kPostings; ++i, time = time.addSecs(1))
        lines << "14 " + PostingLine::build({w.job, w.name, "Press", "Running", time, w.operation});
    return lines;
}

const Worker kScanner{"04", "Maria Lopez", "03004", "00012346"};

// One posting of `kScanner` as a station's scan posts it, into the station folder `station`.
QStringList scanArguments(const TestPlant& plant, const QString& station) {
    return {plant.databaseFile(), plant.dataFolder(),  station,
            kScanner.code,        kScanner.name,       kScanner.operation,
            kScanner.job,         QStringLiteral("1"), QStringLiteral("keep")};
}

// A posting kept earlier by the station, before the worker's.
pending::Entry earlierPosting() {
    const QDateTime at = TestPlant::kNow.addSecs(-60);
    return {
        PostingLine::build({"00012345", "Press Crew", "Bindery", "Stitching", at.time(), "03004"}),
        at, "02"};
}

// The station's kept postings of `plant`.
struct KeptFile : PendingPostingsFile {
    KeptFile(const TestPlant& plant, const QString& station)
        : PendingPostingsFile(station, wholereads::plantOf(plant.databaseFile())) {}
};

qsizetype keptIn(const TestPlant& plant, const QString& station) {
    return KeptFile(plant, station).read().value_or(QList<pending::Entry>{}).size();
}

}  // namespace

class TestPostingProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoStationsLoseNothing() {
        TestPlant plant(true);
        const Worker workers[] = {{"02", "Press Crew", "02002", "00012345"},
                                  {"04", "Maria Lopez", "03004", "00012346"}};
        QList<QProcess*> processes;
        for (const Worker& w : workers) {
            const QString station = QDir(plant.programFolder()).filePath("Station" + w.code);
            QVERIFY(QDir().mkpath(station));
            auto* process = new QProcess(this);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(POSTING_WORKER,
                           {plant.databaseFile(), plant.dataFolder(), station, w.code, w.name,
                            w.operation, w.job, QString::number(kPostings)});
            processes << process;
        }
        for (QProcess* process : processes) {
            QVERIFY(process->waitForFinished(kLongestRunMs));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        QStringList monthly = QString::fromLatin1(plant.read("WX2612.dat")).split("\r\n");
        QCOMPARE(monthly.takeLast(), QString());  // the file ends with a whole line
        QCOMPARE(monthly.size(), 2 * kPostings);
        for (const Worker& w : workers) {
            QStringList mine;
            for (const QString& l : monthly)
                if (PostingLine::nameFieldOf(l.mid(3)) == PostingLine::nameField(w.name)) mine << l;
            QCOMPARE(mine, expectedLines(w));  // whole lines, each in its station's order

            QCOMPARE(plant.column("SELECT count(*) FROM JOB WHERE Emplid = ? AND Job = ? AND "
                                  "Code = ?",
                                  {w.code, w.job, w.operation}),
                     QStringList{QString::number(kPostings)});
            QCOMPARE(plant.column("SELECT count(DISTINCT LOGINTIME) FROM MODA WHERE EMPLID = ? "
                                  "AND JOB = ? AND OPCODE = ?",
                                  {w.code, w.job, w.operation}),
                     QStringList{QString::number(kPostings)});
            QFile open(QDir(plant.programFolder()).filePath("Station" + w.code + "/LogFile.Dat"));
            QVERIFY(open.open(QIODevice::ReadOnly));
            QCOMPARE(openpostings::records(open.readAll()),
                     QStringList{expectedLines(w).last().mid(3)});
        }
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"2000"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"2000"});
    }

    // A station killed while its scan waits for another program's lock loses nothing: the scan
    // is in Pending.Dat before the wait, whether or not earlier postings are kept, and is
    // recorded at the station's next start.
    void killedWhileItWaitsLosesNoScan_data() {
        QTest::addColumn<bool>("earlierKept");
        QTest::newRow("nothing kept before") << false;
        QTest::newRow("a posting kept before") << true;
    }
    void killedWhileItWaitsLosesNoScan() {
        QFETCH(bool, earlierKept);
        TestPlant plant(true);
        const QString station = QDir(plant.programFolder()).filePath("Station");
        QVERIFY(QDir().mkpath(station));
        if (earlierKept) QVERIFY(KeptFile(plant, station).write({earlierPosting()}));
        {
            const DatabaseHolder other(plant.databaseFile(), "BEGIN IMMEDIATE");
            QProcess scan;
            scan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            scan.start(POSTING_WORKER, scanArguments(plant, station));
            QVERIFY(scan.waitForStarted());
            QTRY_COMPARE_WITH_TIMEOUT(keptIn(plant, station), earlierKept ? 2 : 1, kLongestRunMs);
            ::kill(pid_t(scan.processId()), SIGKILL);
            QVERIFY(scan.waitForFinished());
        }
        const posting::Replay restarted =
            posting::replayPending({{}, {}, {}, plant.databaseFile(), plant.dataFolder(), station});
        QCOMPARE(restarted.recorded, earlierKept ? 2 : 1);
        const QStringList recorded =
            earlierKept ? QStringList{"00012345", kScanner.job} : QStringList{kScanner.job};
        QCOMPARE(plant.column("SELECT JOB FROM MODA ORDER BY rowid"), recorded);
        QCOMPARE(keptIn(plant, station), 0);
    }

    // A station ended right after a confirmed shift event, before its clock's next tick:
    // killed, the event is kept and recorded at the next start; told to end (a log-out's
    // SIGTERM), it records the event before it ends. Either way with its Enter's time.
    void aStationEndedRightAfterAShiftEventLosesNothing_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("told to end") << int(SIGTERM);
    }
    void aStationEndedRightAfterAShiftEventLosesNothing() {
        QFETCH(int, signal);
        TestPlant plant(true);
        QProcess station;
        station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station.start(SHIFT_EVENT_WORKER, {plant.programFolder()});
        QByteArray said;
        while (!said.contains("confirmed")) {
            QVERIFY(station.waitForReadyRead(kLongestRunMs));
            said += station.readAllStandardOutput();
        }
        ::kill(pid_t(station.processId()), signal);
        QVERIFY(station.waitForFinished(kLongestRunMs));
        const QStringList lunch{"00009005 04 09001 09:30:15"};
        const QString moda =
            "SELECT JOB || ' ' || EMPLID || ' ' || OPCODE || ' ' || LOGINTIME "
            "FROM MODA";
        if (signal == SIGTERM) {
            QCOMPARE(station.exitStatus(), QProcess::NormalExit);
            QCOMPARE(station.exitCode(), 0);
            QCOMPARE(plant.column(moda), lunch);
            QCOMPARE(keptIn(plant, plant.dataFolder()), 0);
            return;
        }
        QCOMPARE(keptIn(plant, plant.dataFolder()), 1);
        const posting::Replay restarted = posting::replayPending(
            {{}, {}, {}, plant.databaseFile(), plant.dataFolder(), plant.dataFolder()});
        QCOMPARE(restarted.recorded, 1);
        QCOMPARE(plant.column(moda), lunch);
    }

    // A Pending.Dat another user left (a restore done as root) that the station, run as an
    // ordinary user, may read but not rewrite: it is moved aside, the postings it held go on in
    // a new file with the scan's, and all are recorded.
    void keptFileOfAnotherUserIsMovedAsideAndItsPostingsRecorded() {
        if (::geteuid() != 0) QSKIP("needs root to run the station as another user");
        TestPlant plant(true);
        const QString station = QDir(plant.programFolder()).filePath("Station");
        QVERIFY(QDir().mkpath(station));
        QVERIFY(KeptFile(plant, station).write({earlierPosting()}));
        QCOMPARE(::chmod(QFile::encodeName(QDir(station).filePath(pending::kFileName)), 0644), 0);
        // The plant's folders and files as a plant shares them with its stations' users.
        for (const QString& folder : {plant.programFolder(), plant.dataFolder(), station})
            QCOMPARE(::chmod(QFile::encodeName(folder), 0777), 0);
        for (const QFileInfo& file : QDir(plant.dataFolder()).entryInfoList(QDir::Files))
            QCOMPARE(::chmod(QFile::encodeName(file.filePath()), 0666), 0);

        QProcess scan;
        scan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        scan.setChildProcessModifier([] {
            constexpr uid_t kNobody = 65534;
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        });
        scan.start(POSTING_WORKER, scanArguments(plant, station));
        QVERIFY(scan.waitForFinished(kLongestRunMs));
        QCOMPARE(scan.exitCode(), 0);

        QCOMPARE(plant.column("SELECT JOB FROM MODA ORDER BY rowid"),
                 (QStringList{"00012345", kScanner.job}));
        QCOMPARE(keptIn(plant, station), 0);
        QCOMPARE(QDir(station).entryList({"Pending-replaced-*"}).size(), 1);
    }
};

QTEST_MAIN(TestPostingProcesses)
#include "test_posting_processes.moc"
