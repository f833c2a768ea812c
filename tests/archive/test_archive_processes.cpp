// An archive run stopped by a kill between two batches, inside a batch of several jobs, and at
// whatever moment a free-running run has reached: after the restart no row is lost or found
// twice, and every job is whole in one place.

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
    void killedBetweenTwoBatches() {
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

    // Three jobs of one batch moved, each in its savepoint, none committed: all three stay.
    void killedInsideABatch() {
        Run run;
        run.start("inside", jobs(4, 8));
        for (const QString& job : jobs(4, 6)) {
            QCOMPARE(run.nextLine(), "inside " + job);
            if (job != jobNumber(6)) run.worker.write("go\n");
        }
        run.kill();
        // The next connection finds the interrupted transaction and takes it back.
        QCOMPARE(allRows(run.plant), run.before);
        QCOMPARE(run.plant.rowCount("JOBARCH"), 0);
        QCOMPARE(archive::ArchiveJob(run.plant.databaseFile(), jobNumber(5)), QString());
        QCOMPARE(allRows(run.plant), run.before);
        QCOMPARE(run.plant.column("SELECT JOB FROM JOBARCH"), QStringList{jobNumber(5)});
    }

    // Killed wherever it is once its first batch is in: the batches committed stay, the one in
    // hand goes back, and a new run moves the rest.
    void killedAtAnyMoment() {
        Run run;
        addJobs(run.plant, 400, 1000);
        const QStringList many = jobs(1000, 1399);
        const QStringList rowsBefore = run.plant.column(
            "SELECT ((SELECT count(*) FROM JOBLOG) + (SELECT count(*) FROM JOBARCH)) || ' ' || "
            "((SELECT count(*) FROM JOB) + (SELECT count(*) FROM JOBDETLARCH))");
        run.start("free", many);
        QVERIFY(run.nextLine().startsWith("batch "));
        run.kill();
        QCOMPARE(allRows(run.plant), run.before);
        const QStringList archived = run.plant.column("SELECT JOB FROM JOBARCH ORDER BY JOB");
        QCOMPARE(archived, many.mid(0, archived.size()));
        for (const QString& job : many) {
            const int live =
                run.plant.column("SELECT count(*) FROM JOB WHERE Job = ?", {job}).value(0).toInt();
            const int moved =
                run.plant.column("SELECT count(*) FROM JOBDETLARCH WHERE Job = ?", {job})
                    .value(0)
                    .toInt();
            QVERIFY2(live == 0 || moved == 0, qPrintable(job));
            QCOMPARE(live + moved, job.toInt() % 5 + 1);
        }
        archive::ArchiveRun rest(run.plant.databaseFile(), many.mid(archived.size()));
        while (!rest.finished()) rest.runBatch();
        QCOMPARE(rest.failure(), QString());
        QCOMPARE(run.plant.rowCount("JOBLOG"), 10);
        QCOMPARE(run.plant.column(
                     "SELECT ((SELECT count(*) FROM JOBLOG) + (SELECT count(*) FROM JOBARCH)) || "
                     "' ' || ((SELECT count(*) FROM JOB) + (SELECT count(*) FROM JOBDETLARCH))"),
                 rowsBefore);
    }
};

QTEST_GUILESS_MAIN(TestArchiveProcesses)
#include "test_archive_processes.moc"
