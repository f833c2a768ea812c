// An archive run stopped by a kill, between two jobs and inside a job's transaction: after the
// restart no row is lost or found twice.

#include <QProcess>
#include <QTest>

#include "archive/archive_job.h"
#include "archive_fixture.h"

using namespace archivetest;

namespace {

QStringList jobs(int first, int last) {
    QStringList numbers;
    for (int n = first; n <= last; ++n) numbers << jobNumber(n);
    return numbers;
}

// Every row of jobs 1..10 wherever it is, sorted, for comparing before and after.
QStringList allRows(const TestPlant& plant) {
    QStringList rows;
    for (const QString& job : jobs(1, 10))
        for (const char* table : {"JOBLOG", "JOBARCH"})
            for (const QString& row : rowsOf(plant, table, job)) rows << "header " + row;
    for (const QString& job : jobs(1, 10))
        for (const char* table : {"JOB", "JOBDETLARCH"})
            for (const QString& row : rowsOf(plant, table, job)) rows << "detail " + row;
    rows.sort();
    return rows;
}

struct Run {
    TestPlant plant;
    QProcess worker;
    QStringList before;

    Run() {
        addJobs(plant, 10);
        plant.exec("UPDATE JOBLOG SET PrintStatus = 0");  // a later move would set it
        // The tables in their final shape, so that rows compare the same before and after.
        Database db = Database::open(plant.databaseFile());
        QVERIFY(archive::CreateJobArchive(db) && archive::CreateJobDetailArchive(db));
        QCOMPARE(archive::ArchiveJob(plant.databaseFile(), jobNumber(99)), QString());
        before = allRows(plant);
    }
    void start(const QString& mode, const QStringList& numbers) {
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.start(ARCHIVE_WORKER, QStringList{plant.databaseFile(), mode} + numbers);
        QVERIFY(worker.waitForStarted());
    }
    QString nextLine() {
        while (!worker.canReadLine())
            if (!worker.waitForReadyRead(30000)) return {};
        return QString::fromLatin1(worker.readLine()).trimmed();
    }
    void kill() {
        worker.kill();
        QVERIFY(worker.waitForFinished());
    }
};

}  // namespace

class TestArchiveProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedBetweenTwoJobs() {
        Run run;
        run.start("between", jobs(1, 10));
        for (const QString& job : jobs(1, 3)) {
            QCOMPARE(run.nextLine(), "moved " + job);
            if (job != jobNumber(3)) run.worker.write("go\n");
        }
        run.kill();
        QCOMPARE(allRows(run.plant), run.before);
        QCOMPARE(run.plant.column("SELECT JOB FROM JOBARCH ORDER BY JOB"), jobs(1, 3));
        QCOMPARE(run.plant.column("SELECT Job FROM JOBLOG ORDER BY Job"), jobs(4, 10));
    }

    void killedInsideTheTransaction() {
        Run run;
        run.start("inside", {jobNumber(5)});
        QCOMPARE(run.nextLine(), QStringLiteral("inside"));
        run.kill();
        // The next connection finds the interrupted transaction and takes it back.
        QCOMPARE(allRows(run.plant), run.before);
        QCOMPARE(run.plant.rowCount("JOBARCH"), 0);
        QCOMPARE(archive::ArchiveJob(run.plant.databaseFile(), jobNumber(5)), QString());
        QCOMPARE(allRows(run.plant), run.before);
    }
};

QTEST_GUILESS_MAIN(TestArchiveProcesses)
#include "test_archive_processes.moc"
