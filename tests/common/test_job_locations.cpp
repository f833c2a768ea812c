/*
 * Checks that the JOBLOCATION table and its four triggers always hold what two reference queries
 * derive from JOB alone: each job's last row in stored order under the "any" rule (OrderBy NULL or
 * below 1) and under the "empty" rule (OrderBy NULL). A seeded Changes object makes random
 * inserts, updates, deletes, archive and restore moves, uncommitted transactions and VACUUMs.
 * After every single step, verifyKeptMatchesReference compares both pairs of lists. A second test
 * drops the table and triggers, marks the database with an older user_version, and expects a
 * station's start-up to make them again with the same SQL and with filled rows.
 */
#include <QDebug>
#include <QRandomGenerator>
#include <QTest>

#include "app/running_station.h"
#include "common/database.h"
#include "common/plant_schema.h"
#include "test_plant.h"

namespace {

// What the reports read, as the reference finds it from JOB alone: each job's last location row
// in stored order, under each rule.
const QString kReferenceAny = QStringLiteral(
    "SELECT lower(Job) || '|' || Code || '|' || Date FROM JOB WHERE rowid IN"
    " (SELECT max(rowid) FROM JOB WHERE OrderBy IS NULL OR OrderBy < 1 GROUP BY lower(Job))"
    " ORDER BY 1");
// Same as the any rule, but only rows whose OrderBy is NULL count. Example: a job with rows 3
// (NULL, C5), 7 (0, C9) and 9 (1, C2) reads C9 under any and C5 here, and row 9 under neither.
const QString kReferenceEmpty = QStringLiteral(
    "SELECT lower(Job) || '|' || Code || '|' || Date FROM JOB WHERE rowid IN"
    " (SELECT max(rowid) FROM JOB WHERE OrderBy IS NULL GROUP BY lower(Job)) ORDER BY 1");
// JOBLOCATION is compared as one row per job: its Code and Date against the any rule, and its
// EmptyCode and EmptyDate, where not NULL, against the empty rule.
const QString kKeptAny =
    QStringLiteral("SELECT lower(Job) || '|' || Code || '|' || Date FROM JOBLOCATION ORDER BY 1");
const QString kKeptEmpty = QStringLiteral(
    "SELECT lower(Job) || '|' || EmptyCode || '|' || EmptyDate FROM JOBLOCATION"
    " WHERE EmptyCode IS NOT NULL ORDER BY 1");

// The table comes first, so dropKeptLocations takes mid(1) as the trigger names; the start-up test
// also expects all five in sqlite_master.
const QStringList kObjects = {"JOBLOCATION", "JOB_LocationAppended", "JOB_LocationInserted",
                              "JOB_LocationDeleted", "JOB_LocationUpdated"};

void dropKeptLocations(const TestPlant& plant) {
    for (const QString& trigger : kObjects.mid(1)) plant.exec("DROP TRIGGER " + trigger);
    plant.exec("DROP TABLE JOBLOCATION");
}

// Collects each row's first column as text; a select that gives no rows object yields an empty
// list.
QStringList column(Database& db, const QString& sql) {
    QStringList out;
    auto rows = db.select(sql);
    while (rows && rows->next()) out << rows->value(0).toString();
    return out;
}

// QFAIL leaves only this helper, so callers must check QTest::currentTestFailed(); the message
// puts the kept and reference lists side by side with the step that parted them.
void verifyKeptMatchesReference(Database& db, const QString& step) {
    const QStringList any = column(db, kReferenceAny), empty = column(db, kReferenceEmpty);
    const QStringList keptAny = column(db, kKeptAny), keptEmpty = column(db, kKeptEmpty);
    if (keptAny != any || keptEmpty != empty)
        QFAIL(qPrintable(QStringLiteral("after %1:\nkept %2 / %3\nreference %4 / %5")
                             .arg(step, keptAny.join(u' '), keptEmpty.join(u' '), any.join(u' '),
                                  empty.join(u' '))));
}

// Random changes to JOB of every kind a station, the office or another program makes.
class Changes {
public:
    Changes(Database& db, quint32 seed) : db_(db), random_(seed) {}

    // Weights out of 12: plain inserts 4, updates 2, each other kind 1. The last slot is a VACUUM
    // one time in 8 and an insert otherwise, so about 39 of 96 steps insert.
    QString step() {
        switch (random_.bounded(12)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return insert();
            case 4:
                return insertBelowTheLast();
            case 5:
            case 6:
                return update();
            case 7:
                return remove();
            case 8:
                return archive();
            case 9:
                return restore();
            case 10:
                return rolledBack();
            default:
                return random_.bounded(8) == 0 ? vacuum() : insert();
        }
    }

private:
    // Letter case varies: Jet, and so the plant, takes "ab12" and "AB12" as one job.
    QString job() {
        static const QStringList jobs = {"00200001", "ab12", "AB12",    "Ab12",
                                         "x7",       "X7",   "00200002"};
        return jobs[random_.bounded(jobs.size())];
    }
    // NULL counts under both rules and is listed twice so it is drawn more often; -1 and 0 count
    // only under the any rule; 1 and 2 under neither.
    QVariant orderBy() {
        static const QVariantList values = {QVariant(),  QVariant(),  QVariant(-1),
                                            QVariant(0), QVariant(1), QVariant(2)};
        return values[random_.bounded(values.size())];
    }
    QString code() { return QStringLiteral("C%1").arg(random_.bounded(100)); }
    QString date() { return QDate(2026, 1, 1).addDays(random_.bounded(300)).toString(Qt::ISODate); }
    // Values follow insert()'s column list: index 0 is the job and index 6 is OrderBy, both named
    // in its step text.
    QVariantList rowValues() {
        return {job(), date(), "01", "08:00:00", "08:00:00", code(), orderBy()};
    }

    // A failed statement is logged but never stops the run; the check after the step still
    // compares whatever JOB then holds.
    bool exec(const QString& sql, const QVariantList& values = {}) {
        if (!db_.execute(sql, values)) qWarning() << sql << db_.error().text;
        return !db_.error().isError();
    }
    // Gives 0 when JOB is empty; the ids these changes make are at least 1, so an update or delete
    // of row 0 touches nothing.
    qint64 anyRow() {
        auto rows = db_.select("SELECT rowid FROM JOB ORDER BY random() LIMIT 1");
        return rows && rows->next() ? rows->value(0).toLongLong() : 0;
    }

    QString insert() {
        const QVariantList values = rowValues();
        exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code, OrderBy)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)",
            values);
        return "insert " + values[0].toString() + " " + values[6].toString();
    }
    // A row given a free row id below the last one: not its job's last row, or maybe it is.
    QString insertBelowTheLast() {
        auto rows = db_.select("SELECT coalesce(max(rowid), 0) FROM JOB");
        const qint64 last = rows && rows->next() ? rows->value(0).toLongLong() : 0;
        // bounded(last - 1) needs last of at least 2. Example: last 10 gives an id from 1 to 9. If
        // that id is taken, OR IGNORE drops the insert; otherwise the row lands before any later
        // rows of its job.
        if (last < 2) return insert();
        const qint64 id = 1 + random_.bounded(last - 1);
        QVariantList values = rowValues();
        // The chosen rowid goes first to match the column list below.
        values.prepend(id);
        exec(
            "INSERT OR IGNORE INTO JOB (rowid, Job, Date, Emplid, LogInTime, Logouttime, Code,"
            " OrderBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            values);
        return QStringLiteral("insert at row %1").arg(id);
    }
    QString update() {
        const qint64 id = anyRow();
        // OrderBy moves a row into or out of either rule, Code and Date change what a kept row
        // shows, and Job moves a row to another job or only changes its case. Elapsed is read by
        // neither reference, so nothing kept may change.
        switch (random_.bounded(4)) {
            case 0:
                exec("UPDATE JOB SET OrderBy = ? WHERE rowid = ?", {orderBy(), id});
                break;
            case 1:
                exec("UPDATE JOB SET Code = ?, Date = ? WHERE rowid = ?", {code(), date(), id});
                break;
            case 2:
                exec("UPDATE JOB SET Job = ? WHERE rowid = ?", {job(), id});
                break;
            default:
                exec("UPDATE JOB SET Elapsed = '00:01' WHERE rowid = ?", {id});
                break;
        }
        return QStringLiteral("update of row %1").arg(id);
    }
    QString remove() {
        const qint64 id = anyRow();
        exec("DELETE FROM JOB WHERE rowid = ?", {id});
        return QStringLiteral("delete of row %1").arg(id);
    }
    // The archive's move: a job's rows copied out and deleted in one transaction.
    QString archive() {
        const QString j = job();
        Transaction t(db_);
        // ORDER BY rowid copies rows in stored order, so a later restore appends them in the same
        // order and the job's last row stays last among them.
        exec(
            "INSERT INTO JOBDETLARCH_T SELECT Job, Date, Emplid, LogInTime, Logouttime, Elapsed,"
            " Code, OrderBy FROM JOB WHERE Job = ? ORDER BY rowid",
            {j});
        exec("DELETE FROM JOB WHERE Job = ?", {j});
        t.commit();
        return "archive of " + j;
    }
    QString restore() {
        const QString j = job();
        Transaction t(db_);
        // Restored rows are inserted without a rowid, so they take new ids and can again become
        // their job's last rows.
        exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Elapsed, Code, OrderBy)"
            " SELECT * FROM JOBDETLARCH_T WHERE Job = ? ORDER BY rowid",
            {j});
        exec("DELETE FROM JOBDETLARCH_T WHERE Job = ?", {j});
        t.commit();
        return "restore of " + j;
    }
    QString rolledBack() {
        // t is never committed; whatever its end leaves of these three changes, the check that
        // follows must still find JOBLOCATION agreeing with JOB.
        Transaction t(db_);
        insert();
        remove();
        update();
        return "a rolled-back transaction";
    }
    QString vacuum() {
        // SQLite's VACUUM may renumber row ids of a table without an INTEGER PRIMARY KEY, and
        // those ids are what the references take the last row by.
        exec("VACUUM");
        return "VACUUM";
    }

    Database& db_;
    QRandomGenerator random_;
};

}  // namespace

class TestJobLocations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptLocationsFollowEveryChangeOfJob_data() {
        QTest::addColumn<quint32>("seed");
        // Fixed seeds make a failing run repeat step for step.
        for (quint32 seed : {1u, 2u, 3u}) QTest::addRow("seed %u", seed) << seed;
    }
    void keptLocationsFollowEveryChangeOfJob() {
        QFETCH(quint32, seed);
        TestPlant plant;
        // The table archive() and restore() move rows through; its eight columns match both of
        // their SELECTs.
        plant.exec(
            "CREATE TABLE JOBDETLARCH_T (Job TEXT COLLATE NOCASE, Date TEXT, Emplid TEXT,"
            " LogInTime TEXT, Logouttime TEXT, Elapsed TEXT, Code TEXT, OrderBy INTEGER)");
        Database db = Database::open(plant.databaseFile());
        Changes changes(db, seed);
        // Each step is checked at once, and a failure returns so the report names the first step
        // that parted the kept rows from the reference.
        for (int i = 0; i < 250; ++i) {
            const QString step = changes.step();
            verifyKeptMatchesReference(db, QStringLiteral("step %1, %2").arg(i).arg(step));
            if (QTest::currentTestFailed()) return;
        }
        // Guards against a run that ended with JOB empty, where the last comparisons would pass on
        // empty lists.
        QVERIFY(plant.rowCount("JOB") > 0);
    }

    // A plant's database made before the kept locations gets them, filled, when a station starts;
    // they are the very table and triggers of a new database.
    void stationStartUpAddsThemToAnOlderDatabase() {
        TestPlant plant(true);
        const QString definitions = QStringLiteral(
            "SELECT sql FROM sqlite_master WHERE name IN ('JOBLOCATION', 'JOB_LocationAppended',"
            " 'JOB_LocationInserted', 'JOB_LocationDeleted', 'JOB_LocationUpdated') ORDER BY name");
        // The five definitions as a new database has them, taken before they are dropped.
        const QStringList asMadeNew = plant.column(definitions);
        QCOMPARE(asMadeNew.size(), kObjects.size());
        // Each job: a posting, a stock row after it; every other job a row with OrderBy 0 too.
        const QString row = QStringLiteral(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code, OrderBy) SELECT Job,"
            " ?, '01', '08:00:00', '08:00:00', ?, ? FROM JOBLOG WHERE rowid % ? = 0");
        // Modulo 1 gives every JOBLOG job a NULL posting and an OrderBy 1 stock row; modulo 2
        // gives every other job an OrderBy 0 row too. Such a job keeps 05001 under any and the
        // 03004 posting under empty, the rest keep the posting under both, and STK is never kept.
        plant.exec(row, {"2026-12-01", "03004", QVariant(), 1});
        plant.exec(row, {"2026-12-02", "STK", 1, 1});
        plant.exec(row, {"2026-12-03", "05001", 0, 2});
        dropKeptLocations(plant);
        plant.exec("PRAGMA user_version = 3");  // the version before the kept locations
        {
            // The station lives only in this scope, so it is gone before the database is read
            // again.
            app::RunningStation running(plant.programFolder());
            Wexbury1& station = running.window();
            station.startUp();
        }
        QCOMPARE(plant.column(definitions), asMadeNew);
        // Every JOBLOG row gave a job a posting, so the kept rows must number as many.
        QCOMPARE(plant.column("SELECT count(*) FROM JOBLOCATION"),
                 plant.column("SELECT count(*) FROM JOBLOG"));
        Database db = Database::open(plant.databaseFile());
        verifyKeptMatchesReference(db, "start-up");
        QCOMPARE(schema::upgrade(db), schema::Upgrade::Current);  // a second start changes nothing
        verifyKeptMatchesReference(db, "a second start-up");
    }
};

QTEST_MAIN(TestJobLocations)
#include "test_job_locations.moc"
