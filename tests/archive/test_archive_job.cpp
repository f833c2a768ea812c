// The archive tables and the move of one job, on a real plant database.

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <thread>

#include "archive/archive_job.h"
#include "archive/archive_tables.h"
#include "archive/archive_worker.h"
#include "archive_fixture.h"
#include "common/lock_retry.h"
#include "common/plant_schema.h"

using namespace archivetest;

namespace {

bool createTables(const TestPlant& plant) {
    Database db = Database::open(plant.databaseFile());
    return archive::CreateJobArchive(db) && archive::CreateJobDetailArchive(db);
}

QString archiveJob(const TestPlant& plant, int n) {
    return archive::ArchiveJob(plant.databaseFile(), jobNumber(n));
}

int columnCount(const TestPlant& plant, const QString& table) {
    return plant.column("SELECT count(*) FROM pragma_table_info(?)", {table}).value(0).toInt();
}

QStringList jobNumbers(int count) {
    QStringList jobs;
    for (int n = 1; n <= count; ++n) jobs << jobNumber(n);
    return jobs;
}

// What the owner of a run on its thread hears: each batch's end, and the run's end.
struct RunHeard {
    QObject owner;
    int batches = 0;
    int ends = 0;
};

std::unique_ptr<archive::ArchiveWorker> workerFor(const TestPlant& plant, RunHeard& heard,
                                                  const QStringList& jobs,
                                                  archive::ArchiveWorker::Settings settings) {
    {
        Database db = Database::open(plant.databaseFile());
        archive::addLaterColumns(db);
    }
    return std::make_unique<archive::ArchiveWorker>(
        &heard.owner, "pause", plant.databaseFile(), jobs, std::move(settings),
        [&heard] { ++heard.batches; }, [&heard] { ++heard.ends; });
}

// A run's clock the test moves: each job moved costs `jobWorkMs` of work and `stretch` times
// that on the clock (a machine busy with other processes). Its sleeps move the clock, or, while
// `realSleeps`, give the processor to another thread and leave the clock where it is, so that
// only what that thread does ends the wait.
struct TestClock : archive::RunClock {
    qint64 wall = 0, work = 0, slept = 0;
    qint64 jobWorkMs = 10;
    qint64 stretch = 1;
    bool realSleeps = false;
    qint64 wallMs() override { return wall; }
    qint64 workMs() override { return work; }
    void sleepMs(int ms) override {
        slept += ms;
        if (realSleeps)
            RunClock::sleepMs(ms);
        else
            wall += ms;
    }
    void jobMoved() {
        work += jobWorkMs;
        wall += jobWorkMs * stretch;
    }
};

struct Batch {
    int jobs = 0;
    qint64 wallMs = 0;
};

// The whole run of `jobs` in batches of `budgetMs` of work, each batch's jobs and time on the
// test's clock.
QList<Batch> batchesOf(const TestPlant& plant, const QStringList& jobs, int budgetMs,
                       TestClock& clock) {
    archive::ArchiveRun run(plant.databaseFile(), jobs, &clock);
    QList<Batch> batches;
    while (!run.finished()) {
        const qint64 began = clock.wall;
        const int moved = run.runBatch(budgetMs, [&](const QString&) { clock.jobMoved(); });
        batches << Batch{moved, clock.wall - began};
        if (moved == 0) break;
    }
    return batches;
}

int totalJobs(const QList<Batch>& batches) {
    int jobs = 0;
    for (const Batch& batch : batches) jobs += batch.jobs;
    return jobs;
}

QList<int> jobCounts(const QList<Batch>& batches) {
    QList<int> counts;
    for (const Batch& batch : batches) counts << batch.jobs;
    return counts;
}

void prepareRun(const TestPlant& plant, int jobs) {
    addJobs(plant, jobs);
    QVERIFY(createTables(plant));
    Database db = Database::open(plant.databaseFile());
    archive::addLaterColumns(db);
}

// The rows of a batch's decisions: what it has spent (work, on the clock), its budget (work, the
// commit's expected time for each millisecond of work, the last commit's time; the hold is
// kRowsHoldMs), the jobs it moved and the run's jobs left.
constexpr qint64 kRowsHoldMs = 800;
template <class Expected>
void addBatchColumns(const char* expected) {
    QTest::addColumn<qint64>("spentWork");
    QTest::addColumn<qint64>("spentWall");
    QTest::addColumn<qint64>("budgetWork");
    QTest::addColumn<double>("commitPerWork");
    QTest::addColumn<qint64>("lastCommit");
    QTest::addColumn<qsizetype>("moved");
    QTest::addColumn<qsizetype>("left");
    QTest::addColumn<Expected>(expected);
}

struct RowBudget {
    qint64 workMs;
    double commitPerWorkMs;
    qint64 lastCommitMs = 0;
};

QTestData& batchRow(const char* name, archive::Spent spent, RowBudget budget, qsizetype moved,
                    qsizetype left) {
    return QTest::newRow(name) << spent.workMs << spent.wallMs << budget.workMs
                               << budget.commitPerWorkMs << budget.lastCommitMs << moved << left;
}

archive::Spent fetchedSpent() {
    QFETCH(qint64, spentWork);
    QFETCH(qint64, spentWall);
    return {spentWork, spentWall};
}

archive::BatchBudget fetchedBudget() {
    QFETCH(qint64, budgetWork);
    QFETCH(double, commitPerWork);
    QFETCH(qint64, lastCommit);
    return {budgetWork, kRowsHoldMs, commitPerWork, lastCommit};
}

qsizetype fetchedMoved() {
    QFETCH(qsizetype, moved);
    return moved;
}

qsizetype fetchedLeft() {
    QFETCH(qsizetype, left);
    return left;
}

int indexCount(const TestPlant& plant, const QString& table) {
    return plant.column("SELECT count(*) FROM pragma_index_list(?)", {table}).value(0).toInt();
}

}  // namespace

class TestArchiveJob : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tablesAreCreatedOnceWithTheirIndexes() {
        TestPlant plant;
        QVERIFY(createTables(plant));
        QCOMPARE(columnCount(plant, "JOBARCH"), 23);
        QCOMPARE(indexCount(plant, "JOBARCH"), 8);
        QCOMPARE(columnCount(plant, "JOBDETLARCH"), 8);
        QCOMPARE(indexCount(plant, "JOBDETLARCH"), 7);
        QVERIFY(createTables(plant));
        QCOMPARE(columnCount(plant, "JOBARCH"), 23);

        // A copy of every column lines up by position as well as by name.
        const auto columns = [&](const char* table) {
            return plant.column("SELECT upper(name) FROM pragma_table_info(?) ORDER BY cid",
                                {QString::fromLatin1(table)});
        };
        QCOMPARE(columns("JOBARCH"), columns("JOBLOG"));
        QCOMPARE(columns("JOBDETLARCH"), columns("JOB"));

        // The archive's own rules: one header per job, required location columns.
        plant.exec("INSERT INTO JOBARCH (JOB, ACCTNO) VALUES ('00000001', '')");
        QCOMPARE(plant.column("SELECT STATUS FROM JOBARCH"), QStringList{"0"});
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!db.execute("INSERT INTO JOBARCH (JOB) VALUES ('00000001')"));
        QVERIFY(
            !db.execute("INSERT INTO JOBDETLARCH (JOB, DATE, EMPLID, LOGINTIME, LOGOUTTIME, "
                        "CODE) VALUES ('00000001', '2026-11-03', '', '08:00:00', '08:00:00', "
                        "'02002')"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(
                db.execute("INSERT INTO JOBDETLARCH (JOB, DATE, EMPLID, LOGINTIME, "
                           "LOGOUTTIME, CODE) VALUES ('00000001', '2026-11-03', '02', "
                           "'08:00:00', '08:00:00', '02002')"));
    }

    // A table whose indexes cannot all be made is not left behind half-built.
    void aTableIsCreatedWholeOrNotAtAll() {
        TestPlant plant;
        plant.exec("CREATE INDEX JOBDETLARCH_CODE ON JOB(Code)");  // the name is taken
        Database db = Database::open(plant.databaseFile());
        QVERIFY(archive::CreateJobArchive(db));
        QVERIFY(!archive::CreateJobDetailArchive(db));
        QVERIFY(!db.tableExists("JOBDETLARCH"));
    }

    void aTableOfThatNameIsAcceptedAsItIs() {
        TestPlant plant;
        plant.exec("CREATE TABLE JobArch (x TEXT)");
        plant.exec("CREATE TABLE JOBDETLARCH2 (x TEXT)");
        QVERIFY(createTables(plant));
        QCOMPARE(columnCount(plant, "JOBARCH"), 1);
        QCOMPARE(columnCount(plant, "JOBDETLARCH"), 8);  // a longer name does not count
    }

    void aJobMovesWholeAndTheLaterColumnsComeOnce() {
        TestPlant plant;
        addJobs(plant, 4);
        QVERIFY(createTables(plant));
        const QStringList header = rowsOf(plant, "JOBLOG", jobNumber(4));
        const QStringList details = rowsOf(plant, "JOB", jobNumber(4));
        const QStringList moda =
            plant.column("SELECT rowid FROM MODA WHERE JOB = ?", {jobNumber(4)});
        QCOMPARE(details.size(), 5);

        QCOMPARE(archiveJob(plant, 4), QString());
        QCOMPARE(columnCount(plant, "JOBARCH"), 23);
        QCOMPARE(rowsOf(plant, "JOBARCH", jobNumber(4)), header);
        QCOMPARE(rowsOf(plant, "JOBDETLARCH", jobNumber(4)), details);
        QVERIFY(rowsOf(plant, "JOBLOG", jobNumber(4)).isEmpty());
        QVERIFY(rowsOf(plant, "JOB", jobNumber(4)).isEmpty());
        QCOMPARE(plant.column("SELECT rowid FROM MODA WHERE JOB = ?", {jobNumber(4)}), moda);

        // The next call gives PRINTSTATUS 0 where the moved rows had none.
        QCOMPARE(archiveJob(plant, 3), QString());
        QCOMPARE(columnCount(plant, "JOBARCH"), 23);
        QCOMPARE(plant.column("SELECT PRINTSTATUS FROM JOBARCH WHERE JOB = ?", {jobNumber(4)}),
                 QStringList{"0"});
    }

    // A JOBARCH in its first form, before JOBLOG gained three columns, gets them with their
    // rules; PRINTSTATUS of the rows archived before is 0.
    void aFirstFormJobArchiveGetsTheLaterColumns() {
        TestPlant plant;
        QString first = schema::statementOf("JOBARCH");
        for (const char* column : {"DESCRIPTION", "DATAENTRY", "PRINTSTATUS"})
            first.remove(QRegularExpression(
                QStringLiteral("\\n\\s*(--[^\\n]*\\n\\s*)?%1 [^\\n]*").arg(QLatin1String(column))));
        plant.exec(first.replace(",\n)", "\n)"));
        QCOMPARE(columnCount(plant, "JOBARCH"), 20);
        plant.exec("INSERT INTO JOBARCH (JOB) VALUES ('00000090')");
        {
            Database db = Database::open(plant.databaseFile());
            archive::addLaterColumns(db);
        }
        QCOMPARE(columnCount(plant, "JOBARCH"), 23);
        QCOMPARE(plant.column("SELECT PRINTSTATUS || ' ' || DATAENTRY FROM JOBARCH"),
                 QStringList{"0 0"});
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!db.execute("UPDATE JOBARCH SET DATAENTRY = 5"));
        QVERIFY(db.execute("UPDATE JOBARCH SET DESCRIPTION = ''"));
    }

    // A JOBARCH made when a job's phone held 14 characters takes a phone whole: its archived
    // rows, their order and its indexes kept.
    void aNarrowPhoneColumnIsWidenedOnce() {
        TestPlant plant;
        addJobs(plant, 1);
        QVERIFY(createTables(plant));
        {
            Database db = Database::open(plant.databaseFile());
            archive::addLaterColumns(db);
        }
        const QString objects =
            "SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
            "WHERE tbl_name = 'JOBARCH' ORDER BY type DESC, name";
        const QStringList wide = plant.column(objects);
        plant.exec("DROP TABLE JOBARCH");
        for (const QString& object : wide)
            plant.exec(
                object.section(": ", 1, -1).replace("length(PHONE) <= 255", "length(PHONE) <= 14"));
        QVERIFY(plant.column(objects) != wide);
        plant.exec(
            "INSERT INTO JOBARCH (rowid, JOB, PHONE) VALUES (7, '00000090', "
            "'(555) 310-0122'), (3, '00000091', NULL)");
        const QString rows = "SELECT rowid || ' ' || JOB FROM JOBARCH ORDER BY rowid";
        const QStringList archived = plant.column(rows);

        const QString phone = "(555) 442-9015 x 221";
        plant.exec("UPDATE JOBLOG SET Phone = ? WHERE Job = ?", {phone, jobNumber(1)});
        QCOMPARE(archiveJob(plant, 1), QString());
        QCOMPARE(plant.column("SELECT PHONE FROM JOBARCH WHERE JOB = ?", {jobNumber(1)}),
                 QStringList{phone});
        QCOMPARE(plant.column(objects), wide);
        QCOMPARE(plant.column(rows), archived + QStringList{"8 " + jobNumber(1)});
    }

    void edgeCases() {
        TestPlant plant;
        addJobs(plant, 3);
        QVERIFY(createTables(plant));
        // A job without JOB rows moves its header.
        plant.exec("DELETE FROM JOB WHERE Job = ?", {jobNumber(1)});
        QCOMPARE(archiveJob(plant, 1), QString());
        QCOMPARE(rowsOf(plant, "JOBARCH", jobNumber(1)).size(), 1);

        // Archived twice: the later header, the location rows of both moves.
        QCOMPARE(archiveJob(plant, 2), QString());
        addJobs(plant, 1, 2);
        plant.exec("UPDATE JOBLOG SET AcctName = 'Second' WHERE Job = ?", {jobNumber(2)});
        QCOMPARE(archiveJob(plant, 2), QString());
        QCOMPARE(plant.column("SELECT AcctName FROM JOBARCH WHERE JOB = ?", {jobNumber(2)}),
                 QStringList{"Second"});
        QCOMPARE(rowsOf(plant, "JOBDETLARCH", jobNumber(2)).size(), 6);

        // No JOBLOG row but an archive copy: the copy stays, new location rows still move.
        plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code) VALUES "
            "(?, '2026-12-01', '02', '08:00:00', '08:00:00', '02002')",
            {jobNumber(2)});
        QCOMPARE(archiveJob(plant, 2), QString());
        QCOMPARE(rowsOf(plant, "JOBARCH", jobNumber(2)).size(), 1);
        QCOMPARE(rowsOf(plant, "JOBDETLARCH", jobNumber(2)).size(), 7);
        QVERIFY(rowsOf(plant, "JOB", jobNumber(2)).isEmpty());

        // Nothing at all to move.
        QCOMPARE(archiveJob(plant, 99), QString());
    }

    void aRefusedCopyLeavesEverythingAsItWas_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the statement fails") << "RAISE(ABORT, 'refused by the test')"
                                             << "19-The change was refused";
        // A row left out in silence while the statement goes on: the counts catch it.
        QTest::newRow("a row left out") << "RAISE(IGNORE)"
                                        << "3001-";
    }
    void aRefusedCopyLeavesEverythingAsItWas() {
        QFETCH(QString, refusal);
        QFETCH(QString, reason);
        TestPlant plant;
        addJobs(plant, 4);
        QVERIFY(createTables(plant));
        // An older copy of the job, which must survive the failed move.
        plant.exec("INSERT INTO JOBARCH (JOB, AcctName) VALUES (?, 'Older copy')", {jobNumber(4)});
        plant.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON JOBDETLARCH WHEN "
                                  "(SELECT count(*) FROM JOBDETLARCH) = 3 BEGIN SELECT %1; END")
                       .arg(refusal));
        const QStringList before =
            rowsOf(plant, "JOBLOG", jobNumber(4)) + rowsOf(plant, "JOB", jobNumber(4));

        const QString result = archiveJob(plant, 4);
        QVERIFY2(result.startsWith("During archive of job 00000004 the following error was "
                                   "found:  "),
                 qPrintable(result));
        QVERIFY2(result.contains(reason), qPrintable(result));
        QCOMPARE(rowsOf(plant, "JOBLOG", jobNumber(4)) + rowsOf(plant, "JOB", jobNumber(4)),
                 before);
        QCOMPARE(plant.column("SELECT ACCTNAME FROM JOBARCH"), QStringList{"Older copy"});
        QCOMPARE(plant.rowCount("JOBDETLARCH"), 0);
    }

    // Two hundred jobs, one of which the database refuses half-way through its copy.
    void twoHundredJobsOneRefused() {
        TestPlant plant;
        addJobs(plant, 200);
        QVERIFY(createTables(plant));
        plant.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON JOBDETLARCH WHEN NEW.JOB = '00000149' "
            "AND (SELECT count(*) FROM JOBDETLARCH WHERE JOB = NEW.JOB) = 2 BEGIN SELECT "
            "RAISE(IGNORE); END");
        const int headersBefore = headers(plant);
        const int detailsBefore = details(plant);
        const QStringList refused =
            rowsOf(plant, "JOBLOG", jobNumber(149)) + rowsOf(plant, "JOB", jobNumber(149));
        QStringList failures;
        for (int n = 1; n <= 200; ++n)
            if (!archiveJob(plant, n).isEmpty()) failures << jobNumber(n);
        QCOMPARE(failures, QStringList{jobNumber(149)});
        QCOMPARE(rowsOf(plant, "JOBLOG", jobNumber(149)) + rowsOf(plant, "JOB", jobNumber(149)),
                 refused);
        QCOMPARE(plant.rowCount("JOBLOG"), 1);
        QCOMPARE(plant.column("SELECT count(DISTINCT Job) FROM JOB"), QStringList{"1"});
        QCOMPARE(headers(plant), headersBefore);
        QCOMPARE(details(plant), detailsBefore);
    }

    // A run on its own thread, one job a batch, each batch started by hand as its pause timer
    // would: every batch's end is heard on the owner's thread, and a refused job ends the run
    // with its reason in the program's words, the jobs before it archived, none after it tried.
    void aRunOnItsThreadEndsAtARefusedJob() {
        TestPlant plant;
        addJobs(plant, 30);
        QVERIFY(createTables(plant));
        plant.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON JOBDETLARCH WHEN NEW.JOB = '00000025' "
            "BEGIN SELECT RAISE(ABORT, 'not this one'); END");
        const int headersBefore = headers(plant);
        const int detailsBefore = details(plant);
        RunHeard heard;
        auto worker = workerFor(plant, heard, jobNumbers(30), {0, 0});
        worker->start();
        while (heard.ends == 0) {
            worker->waitForBatch();
            QCoreApplication::sendPostedEvents(&heard.owner, QEvent::MetaCall);
            if (heard.ends == 0) worker->nextBatch();
        }
        QCOMPARE(heard.batches, 25);
        QCOMPARE(worker->moved(), jobNumbers(24));
        QVERIFY(worker->finished());
        QCOMPARE(worker->failure(),
                 QStringLiteral("During archive of job 00000025 the following error was found:  "
                                "19-The change was refused by a rule the database keeps: not "
                                "this one"));
        QCOMPARE(plant.rowCount("JOBARCH"), 24);
        QCOMPARE(headers(plant), headersBefore);
        QCOMPARE(details(plant), detailsBefore);
        worker.reset();  // the run's thread ends, leaving no journal behind
        QVERIFY(!QFile::exists(plant.databaseFile() + "-journal"));
    }

    // One batch of thirty jobs, moved in steps of a set of jobs each: the step that meets the
    // refused job is taken back and the batch goes on job by job, so that the jobs before the
    // refused one move whole, the refused one stays as it was with its reason, and none after it
    // is tried.
    void aBatchThatMeetsARefusedJobFallsBackJobByJob_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the statement fails") << "RAISE(ABORT, 'not this one')"
                                             << "19-The change was refused";
        QTest::newRow("a row left out") << "RAISE(IGNORE)"
                                        << "3001-";
    }
    void aBatchThatMeetsARefusedJobFallsBackJobByJob() {
        QFETCH(QString, refusal);
        QFETCH(QString, reason);
        TestPlant plant;
        addJobs(plant, 30);
        QVERIFY(createTables(plant));
        {
            Database db = Database::open(plant.databaseFile());
            archive::addLaterColumns(db);
        }
        plant.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON JOBDETLARCH WHEN "
                                  "NEW.JOB = '00000025' AND (SELECT count(*) FROM JOBDETLARCH "
                                  "WHERE JOB = NEW.JOB) = 0 BEGIN SELECT %1; END")
                       .arg(refusal));
        QMap<QString, QStringList> before;
        for (const QString& job : jobNumbers(30))
            before[job] = rowsOf(plant, "JOBLOG", job) + rowsOf(plant, "JOB", job);
        const int headersBefore = headers(plant);
        const int detailsBefore = details(plant);

        archive::ArchiveRun run(plant.databaseFile(), jobNumbers(30));
        QCOMPARE(run.runBatch(60 * 1000), 24);
        QVERIFY(run.finished());
        QVERIFY2(run.failure().startsWith("During archive of job 00000025 the following error "
                                          "was found:  " + reason),
                 qPrintable(run.failure()));
        QCOMPARE(run.moved(), jobNumbers(24));
        for (const QString& job : jobNumbers(30)) {
            const QStringList archived = rowsOf(plant, "JOBARCH", job) +
                                         rowsOf(plant, "JOBDETLARCH", job);
            const QStringList live = rowsOf(plant, "JOBLOG", job) + rowsOf(plant, "JOB", job);
            QCOMPARE(job.toInt() < 25 ? archived : live, before[job]);
            QVERIFY2((job.toInt() < 25 ? live : archived).isEmpty(), qPrintable(job));
        }
        QCOMPARE(headers(plant), headersBefore);
        QCOMPARE(details(plant), detailsBefore);
    }

    // Stopped while a batch works on the run's thread: the batch takes no step after the one it
    // is moving (its first, of one job), commits the jobs it moved, and no batch follows;
    // nothing is heard of it.
    void aRunStoppedMidBatchKeepsWhatItMoved() {
        TestPlant plant;
        addJobs(plant, 20);
        QVERIFY(createTables(plant));
        const int headersBefore = headers(plant);
        const int detailsBefore = details(plant);
        QSemaphore reached, released;
        RunHeard heard;
        auto worker =
            workerFor(plant, heard, jobNumbers(20), {60 * 1000, 0, [&](const QString& job) {
                                                         if (job != jobNumber(1)) return;
                                                         reached.release();
                                                         released.acquire();
                                                     }});
        worker->start();
        reached.acquire();  // the batch's first step moved, not committed
        QCOMPARE(plant.rowCount("JOBARCH"), 0);
        worker->askToStop();
        released.release();
        worker->waitForBatch();
        QCOMPARE(worker->moved(), jobNumbers(1));
        QVERIFY(!worker->finished());
        QVERIFY(worker->failure().isEmpty());
        worker->nextBatch();  // a stopped run takes no other batch
        worker->waitForBatch();
        QCoreApplication::sendPostedEvents(&heard.owner, QEvent::MetaCall);
        QCOMPARE(heard.batches, 0);
        QCOMPARE(heard.ends, 0);
        QCOMPARE(plant.column("SELECT JOB FROM JOBARCH ORDER BY JOB"), jobNumbers(1));
        QCOMPARE(headers(plant), headersBefore);
        QCOMPARE(details(plant), detailsBefore);
    }

    // When a batch takes another job: never when one job more at its pace would pass its hold,
    // on the clock with the commit its work adds at the last commit's pace and no less than the
    // last commit's time; while its work (processor time) is within its budget, however far a
    // busy machine's clock has run; past it, only to end the run when the jobs left fit, at the
    // pace the batch has kept, in a third more of its work and in what is left of its hold.
    void aBatchTakesTheRunsLastJobsWhenTheyFit_data() {
        addBatchColumns<bool>("takes");
        // spent work, on the clock; the budget's work, the commit's ms a ms of work (the last
        // commit's ms); moved, left
        batchRow("within its work, many left", {100, 100}, {500, 1}, 50, 100000) << true;
        batchRow("one job a batch", {0, 0}, {0, 1}, 0, 5) << false;
        batchRow("a busy machine's clock runs on, the work within its budget", {300, 600},
                 {600, 0.3}, 300, 1000)
            << true;
        batchRow("its hold up, its commit included", {300, 600}, {600, 1}, 300, 1000) << false;
        batchRow("a slow commit leaves less time", {200, 500}, {600, 1.5}, 200, 1000) << false;
        batchRow("one job more at its pace would pass its hold", {100, 600}, {600, 0.1}, 3, 1000)
            << false;
        batchRow("one job more at its pace fits its hold", {100, 600}, {600, 0.1}, 4, 1000) << true;
        batchRow("its work done, the rest fits", {600, 400}, {600, 0.1}, 600, 200) << true;
        batchRow("its work done, the rest does not fit its work", {600, 400}, {600, 0.1}, 600, 201)
            << false;
        batchRow("its work done, the rest does not fit its hold", {600, 600}, {600, 0.1}, 600, 150)
            << false;
        batchRow("a slow pace, few left", {500, 300}, {500, 0.1}, 2, 1) << false;
        batchRow("the third spent", {800, 400}, {600, 0.1}, 1000, 1) << false;
        // A batch smaller than the last one still expects the last commit's flushes.
        batchRow("the last commit's time fits", {100, 100}, {600, 0.5, 690}, 50, 1000) << true;
        batchRow("the last commit's time would pass the hold", {100, 120}, {600, 0.5, 690}, 50,
                 1000)
            << false;
        batchRow("past its work, the rest does not fit beside the last commit's time", {600, 400},
                 {600, 0.1, 380}, 600, 200)
            << false;
    }

    void aBatchTakesTheRunsLastJobsWhenTheyFit() {
        QFETCH(bool, takes);
        QCOMPARE(archive::ArchiveRun::takesNextJob(fetchedSpent(), fetchedBudget(), fetchedMoved(),
                                                   fetchedLeft()),
                 takes);
    }

    // How many jobs a batch's next step takes: one first, then as many as it has moved and one
    // more until it has measured any work, then as many as fit; never more than take half its
    // work left, or half what is left of its hold with the commit they add, at its pace; the
    // run's rest once past its work only when the rest fits in its third more, and never more
    // than are left.
    void aBatchsStepsGrowWithinItsTime_data() {
        addBatchColumns<qsizetype>("step");
        batchRow("the first", {0, 0}, {500, 1}, 0, 1000) << qsizetype(1);
        batchRow("none left", {0, 0}, {500, 1}, 0, 0) << qsizetype(0);
        batchRow("no work measured yet: doubled", {0, 3}, {500, 0.1}, 7, 1000) << qsizetype(8);
        batchRow("its pace measured: all that fit", {10, 10}, {500, 0.1}, 3, 1000)
            << qsizetype(73);
        batchRow("its pace measured, many moved: half the work left", {20, 20}, {500, 0.1}, 10,
                 1000)
            << qsizetype(120);
        batchRow("its pace measured on a busy machine's clock: what fits its hold", {10, 40},
                 {500, 0.1}, 3, 1000)
            << qsizetype(27);
        batchRow("half the work left", {300, 300}, {500, 0.1}, 300, 1000) << qsizetype(100);
        batchRow("half the hold left, the commit's part included", {100, 500}, {500, 0.1}, 100,
                 1000)
            << qsizetype(28);
        batchRow("a slower commit, a shorter step", {100, 500}, {500, 1}, 100, 1000)
            << qsizetype(16);
        batchRow("at least one", {499, 499}, {500, 0.1}, 3, 1000) << qsizetype(1);
        batchRow("no more than are left", {10, 10}, {500, 0.1}, 100, 20) << qsizetype(20);
        batchRow("past its work, the rest fits", {600, 400}, {600, 0.1}, 600, 200)
            << qsizetype(200);
        batchRow("past its work, the rest does not fit", {600, 400}, {600, 0.1}, 600, 201)
            << qsizetype(1);
        // The last commit's time takes from the hold left; a job still adds only its own share.
        batchRow("the last commit's time leaves less of the hold", {100, 200}, {500, 0.1, 400}, 100,
                 1000)
            << qsizetype(47);
    }

    void aBatchsStepsGrowWithinItsTime() {
        QFETCH(qsizetype, step);
        QCOMPARE(archive::ArchiveRun::stepJobs(fetchedSpent(), fetchedBudget(), fetchedMoved(),
                                               fetchedLeft()),
                 step);
    }

    // A batch is sized by its work at the machine's pace, not by a clock other processes
    // stretch: a machine twice as slow on the clock makes the same batches as a quiet one,
    // no more than the work needs and one; a machine so slow that the clock would keep a
    // station waiting past the batch's hold cuts the batches by the clock, each of several jobs
    // (but the run's rest), never holding the database longer.
    void aBatchIsSizedByItsWorkNotByAStretchedClock() {
        TestPlant plant;
        prepareRun(plant, 120);
        const QStringList jobs = jobNumbers(120);
        TestClock quiet, loaded, crowded;
        loaded.stretch = 2;
        crowded.stretch = 20;
        const QList<Batch> quietBatches = batchesOf(plant, jobs.mid(0, 40), 200, quiet);
        const QList<Batch> loadedBatches = batchesOf(plant, jobs.mid(40, 40), 200, loaded);
        // 40 jobs of 10 ms each: 400 ms of work, two batches of 200 ms and at most one more.
        QVERIFY2(quietBatches.size() <= 3, qPrintable(QString::number(quietBatches.size())));
        QCOMPARE(totalJobs(quietBatches), 40);
        QCOMPARE(jobCounts(loadedBatches), jobCounts(quietBatches));

        const QList<Batch> crowdedBatches = batchesOf(plant, jobs.mid(80, 40), 200, crowded);
        QCOMPARE(totalJobs(crowdedBatches), 40);
        QVERIFY(crowdedBatches.size() > quietBatches.size());
        for (qsizetype i = 0; i < crowdedBatches.size(); ++i) {
            const Batch& batch = crowdedBatches.at(i);
            const bool last = i == crowdedBatches.size() - 1;
            QVERIFY2(
                (batch.jobs > 1 || last) && batch.wallMs <= archive::ArchiveRun::kHoldMs,
                qPrintable(QStringLiteral("%1 jobs, %2 ms").arg(batch.jobs).arg(batch.wallMs)));
        }
        QCOMPARE(plant.rowCount("JOBARCH"), 120);
    }

    // A job of many more rows than the others is moved first in its batch, never behind others,
    // so that no batch holds the database past its hold for it: the batch before it ends short
    // of it when it does not fit, and a later batch brings it forward to its start. Every job is
    // moved once and whole.
    void aLargeJobGoesFirstInItsBatch() {
        TestPlant plant;
        prepareRun(plant, 160);
        const QStringList large = {jobNumber(40), jobNumber(90)};
        for (const QString& job : large)
            plant.exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                "100) INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, "
                "Elapsed, Code) SELECT ?, '2026-11-03', '02', '08:00:00', '08:00:00', "
                "'00:00', '02002' FROM n",
                {job});
        const int detailsBefore = details(plant);
        QMap<QString, qint64> rows;
        for (const QString& job : plant.column("SELECT Job FROM JOB")) ++rows[job];
        // A millisecond of work a row; on the clock four times that.
        TestClock clock;
        clock.stretch = 4;
        archive::ArchiveRun run(plant.databaseFile(), jobNumbers(160), &clock);
        QList<QStringList> batches;
        while (!run.finished()) {
            const qint64 began = clock.wall;
            QStringList batch;
            run.runBatch(archive::ArchiveRun::kBatchMs, [&](const QString& job) {
                batch << job;
                clock.work += rows.value(job);
                clock.wall += rows.value(job) * clock.stretch;
            });
            QVERIFY2(clock.wall - began <= archive::ArchiveRun::kHoldMs,
                     qPrintable(QStringLiteral("%1 jobs held %2 ms, from %3")
                                    .arg(batch.size())
                                    .arg(clock.wall - began)
                                    .arg(batch.value(0))));
            QVERIFY(!batch.isEmpty());
            batches << batch;
        }
        QVERIFY(run.failure().isEmpty());
        QStringList moved;
        for (const QStringList& batch : std::as_const(batches)) {
            moved << batch;
            for (const QString& job : large)
                QVERIFY2(!batch.contains(job) || batch.first() == job, qPrintable(job));
        }
        QCOMPARE(moved, run.moved());
        moved.sort();
        QCOMPARE(moved, jobNumbers(160));
        QCOMPARE(plant.rowCount("JOBLOG"), 0);
        QCOMPARE(details(plant), detailsBefore);
    }

    // A station that waited for a batch takes the lock before the next batch: the next batch
    // waits for the station's posting, however long the station sleeps between its tries. The
    // run's clock stands still meanwhile: only the station's getting in ends the pause.
    void aStationWaitingForABatchGetsInBeforeTheNext() {
        TestPlant plant;
        prepareRun(plant, 5);
        TestClock clock;
        clock.realSleeps = true;
        archive::ArchiveRun run(plant.databaseFile(), jobNumbers(5), &clock);
        const lockretry::Waiters waiters(plant.databaseFile());
        std::thread station;
        bool posted = false;
        QCOMPARE(run.runBatch(0,
                              [&](const QString&) {
                                  station = std::thread([&] {
                                      Database db = Database::open(plant.databaseFile());
                                      Transaction posting(db);
                                      posted = db.execute(
                                                   "INSERT INTO DEPTS (DeptID, Dept) "
                                                   "VALUES ('79', 'Posted')") &&
                                               posting.commit();
                                  });
                                  QTRY_VERIFY_WITH_TIMEOUT(waiters.any(), 60000);
                              }),
                 1);
        QStringList seenByTheNextBatch;
        QCOMPARE(run.runBatch(0,
                              [&](const QString&) {
                                  seenByTheNextBatch =
                                      plant.column("SELECT Dept FROM DEPTS WHERE DeptID = '79'");
                              }),
                 1);
        station.join();
        QVERIFY(posted);
        QCOMPARE(seenByTheNextBatch, QStringList{"Posted"});
        QVERIFY(clock.slept > 0);
    }

    // A wait shown that never gets in (a station stopped mid-wait) holds the run kLetInMs before
    // a batch and no longer; with no wait shown, a batch starts at once.
    void aWaitThatNeverGetsInHoldsTheRunOnlySoLong() {
        TestPlant plant;
        prepareRun(plant, 3);
        TestClock clock;
        archive::ArchiveRun run(plant.databaseFile(), jobNumbers(3), &clock);
        QCOMPARE(run.runBatch(0), 1);
        QCOMPARE(clock.slept, 0);
        {
            const QString database = plant.databaseFile();
            lockretry::WaitShown stopped(database);
            stopped.show();
            QVERIFY(stopped.shown());
            QCOMPARE(run.runBatch(0), 1);
            QCOMPARE(clock.slept, qint64(archive::ArchiveRun::kLetInMs));
        }
        QCOMPARE(run.runBatch(0), 1);
        QCOMPARE(clock.slept, qint64(archive::ArchiveRun::kLetInMs));
    }

    void aDatabaseThatCannotBeOpenedIsReported() {
        TestPlant plant;
        const QString result = archive::ArchiveJob(plant.file("missing.dud"), jobNumber(1));
        QVERIFY(
            result.startsWith("During archive of job 00000001 the following error was found:  "));
    }
};

QTEST_GUILESS_MAIN(TestArchiveJob)
#include "test_archive_job.moc"
