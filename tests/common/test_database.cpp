#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "busy_signs.h"
#include "common/database.h"
#include "common/lock_retry.h"
#include "common/raw_rows.h"
#include "test_plant.h"

// Whether a long run beside saw a wait each time the busy sign came up, and whether it sees one
// now; the busy sign taken back at the end.
class WaitsSeen {
public:
    explicit WaitsSeen(const QString& databaseFile) : waiters_(databaseFile) {
        current() = this;
        Database::setBusySign([](bool waiting) {
            if (waiting) current()->whileWaiting_ << current()->waiters_.any();
        });
    }
    ~WaitsSeen() { Database::setBusySign(nullptr); }
    bool any() const { return waiters_.any(); }
    const QList<bool>& whileWaiting() const { return whileWaiting_; }

private:
    static WaitsSeen*& current() {
        static WaitsSeen* seen = nullptr;
        return seen;
    }
    lockretry::Waiters waiters_;
    QList<bool> whileWaiting_;
};

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingFileIsAnErrorAndNeverCreated() {
        TestPlant plant;
        const QString missing = plant.file("nothere.dud");
        Database db = Database::open(missing);
        QVERIFY(!db.isOpen());
        QVERIFY(db.error().number != 0);
        QVERIFY(!QFile::exists(missing));
    }

    void valuesAreBoundNotSpliced() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        QVERIFY(db.isOpen());
        const QString name = QStringLiteral("O'Hara \"Bob\"; DROP TABLE EMPLOYEES; --");
        QVERIFY(db.execute("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (?, ?)", {"42", name}));
        auto rows = db.select("SELECT Name FROM EMPLOYEES WHERE EmplID = ?", {"42"});
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->value(0).toString(), name);
    }

    void refusedValuesAndMissingTablesReportTheEngineError() {
        TestPlant plant;
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES (?, ?)", {"123", "Too long"}));
        QCOMPARE(db.error().number, kDbConstraintError);
        QVERIFY(!db.select("SELECT * FROM NOSUCHTABLE"));
        QCOMPARE(db.error().number, 1);
        QVERIFY(db.tableExists("depts"));
        QVERIFY(!db.tableExists("NOSUCHTABLE"));
    }

    void transactionRollsBackUnlessCommitted() {
        TestPlant plant;
        {
            Database db = Database::open(plant.databaseFile());
            Transaction t(db);
            QVERIFY(t.isActive());
            QVERIFY(db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('77', 'Gone')"));
        }
        QCOMPARE(plant.column("SELECT Dept FROM DEPTS WHERE DeptID = '77'"), QStringList());
        Database db = Database::open(plant.databaseFile());
        Transaction t(db);
        QVERIFY(db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('78', 'Kept')"));
        QVERIFY(t.commit());
        QCOMPARE(plant.column("SELECT Dept FROM DEPTS WHERE DeptID = '78'"), QStringList{"Kept"});
    }

    // Statements stay prepared, but none holds the database once a transaction ends, even one
    // left half-read: another station writes at once.
    void keptStatementsLeaveTheDatabaseFreeAfterACommit() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        db.keepStatements(true);
        const QString read = "SELECT DeptID FROM DEPTS";
        auto before = db.select(read);
        QVERIFY(before && before->next());
        Transaction t(db);
        QVERIFY(db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('77', 'Kept')"));
        auto inside = db.select(read);
        QVERIFY(inside && inside->next());
        QVERIFY(t.commit());
        const LockWaitBudget noWait(0);
        Database other = Database::open(plant.databaseFile());
        QVERIFY(other.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('78', 'Other')"));
        QCOMPARE(plant.column("SELECT Dept FROM DEPTS WHERE DeptID IN ('77', '78') ORDER BY 1"),
                 (QStringList{"Kept", "Other"}));
    }

    void lockedDatabaseFailsAfterTheBusyTimeout() {
        TestPlant plant;
        Database other = Database::open(plant.databaseFile());
        Transaction lock(other);
        QVERIFY(lock.isActive());
        Database db = Database::open(plant.databaseFile());
        QVERIFY(!db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', 'Busy')"));
        QCOMPARE(db.error().number, 5);  // busy
    }

    // A step waiting for another station's lock shows the busy sign after the first 200 ms, and
    // all its statements together wait no longer than one busy timeout.
    void lockWaitShowsTheSignAndKeepsToTheBudget() {
        TestPlant plant;
        BusySigns signs(600);
        Database other = Database::open(plant.databaseFile());
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        Database db = Database::open(plant.databaseFile());
        signs.restart();
        {
            const LockWaitBudget oneStep;
            for (int i = 0; i < 3; ++i) QVERIFY(!db.select("SELECT * FROM DEPTS"));
        }
        QCOMPARE(db.error().number, kDbBusy);
        signs.verifyOneWholeWait(600);

        // A shorter wait inside the step (the scan's open-job check) ends on its own time, and
        // the step's statements after it get what is left of the step's budget, not more.
        signs.restart();
        {
            const LockWaitBudget oneStep;
            {
                const LockWaitBudget check(100);
                QVERIFY(!db.select("SELECT * FROM DEPTS"));
            }
            QVERIFY2(signs.sleptMs() <= 100, qPrintable(QString::number(signs.sleptMs())));
            QVERIFY(signs.none());
            QVERIFY(!db.select("SELECT * FROM DEPTS"));
        }
        QVERIFY2(signs.elapsed() >= 600, qPrintable(QString::number(signs.elapsed())));
        QVERIFY2(signs.sleptMs() <= 600, qPrintable(QString::number(signs.sleptMs())));

        // A step that must not wait (a clock tick) fails at once, without a sign.
        signs.restart();
        {
            const LockWaitBudget noWait(0);
            QVERIFY(!db.select("SELECT * FROM DEPTS"));
        }
        QCOMPARE(signs.sleptMs(), qint64(0));
        QVERIFY(signs.none());

        // The lock gone, the same connection reads again.
        QVERIFY(other.execute("ROLLBACK"));
        QVERIFY(db.select("SELECT * FROM DEPTS"));
    }

    // A statement waiting for another connection's lock shows its wait beside the database while
    // it waits, to every other connection (this process's too), also when it reached the plant
    // through a linked folder, and takes the sign away with its end, whether it gave up or got
    // in. The sign's file is made readable by every station's user.
    void aWaitShowsItselfOnlyWhileItLasts() {
        TestPlant plant;
        WaitsSeen seen(plant.databaseFile());
        Database other = Database::open(plant.databaseFile());
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        const QString linked = plant.programFolder() + "/Linked";
        QVERIFY(QFile::link(QFileInfo(plant.databaseFile()).absolutePath(), linked));
        Database db = Database::open(linked + "/DOVovu.dud");
        {
            const LockWaitBudget oneStep(300);
            QVERIFY(!db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', 'Busy')"));
        }
        QCOMPARE(seen.whileWaiting(), QList<bool>{true});
        QVERIFY(!seen.any());
        QVERIFY(other.execute("ROLLBACK"));
        QVERIFY(db.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', 'Busy')"));
        QVERIFY(!seen.any());
        const QFileInfo sign(QFile::decodeName(lockretry::waitSignFile(plant.databaseFile())));
        QVERIFY(
            sign.permissions().testFlags(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }

    // A report's bulk read waits as every statement does, its wait shown too: a long run lets it
    // in before its next batch as it lets a station in.
    void aBulkReadShowsItsWaitToo() {
        TestPlant plant;
        WaitsSeen seen(plant.databaseFile());
        Database other = Database::open(plant.databaseFile());
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        {
            const LockWaitBudget oneStep(300);
            DbError error;
            QVERIFY(!RawRows::select(plant.databaseFile(), "SELECT * FROM DEPTS", {}, error));
        }
        QCOMPARE(seen.whileWaiting(), QList<bool>{true});
        QVERIFY(!seen.any());
        QVERIFY(other.execute("ROLLBACK"));
    }

    // A statement kept on the engine itself (the import's) waits for a lock as every statement
    // does, the busy sign shown, and its refusal comes back as the database's error.
    void engineStatementsWaitAndFailAsEveryStatement() {
        TestPlant plant;
        BusySigns signs(600);
        Database db = Database::open(plant.databaseFile());
        sqlite3_stmt* read = db.engineStatement("SELECT * FROM DEPTS");
        QVERIFY(read);
        Database other = Database::open(plant.databaseFile());
        QVERIFY(other.execute("BEGIN EXCLUSIVE"));
        signs.restart();
        QCOMPARE(db.stepEngine(read) & 0xFF, kDbBusy);
        QCOMPARE(db.error().number, kDbBusy);
        signs.verifyOneWholeWait(600);
        // A new connection's first statement reads the schema, which waits the same way.
        Database late = Database::open(plant.databaseFile());
        signs.restart();
        QVERIFY(!late.engineStatement("SELECT * FROM DEPTS"));
        QCOMPARE(late.error().number, kDbBusy);
        signs.verifyOneWholeWait(600);
        QVERIFY(other.execute("ROLLBACK"));

        plant.exec(
            "CREATE TRIGGER audit BEFORE INSERT ON DEPTS BEGIN "
            "SELECT RAISE(ABORT, 'Departments are closed for the audit'); END");
        sqlite3_stmt* add =
            db.engineStatement("INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', 'X')");
        QVERIFY(add);
        db.stepEngine(add);
        QCOMPARE(db.error().number, kDbConstraintError);
        QVERIFY(plainWords(db.error()).endsWith("Departments are closed for the audit"));
        QVERIFY(!db.engineStatement("SELECT * FROM NOSUCHTABLE"));
        QCOMPARE(db.error().number, 1);
    }

    // A station waiting out another's long run tries again often enough to get in during the
    // run's short pause between batches, and gives up once its whole wait has passed.
    void lockWaitTriesAgainWithinARunsPause_data() {
        QTest::addColumn<int>("waitMs");
        QTest::newRow("none") << 0;
        QTest::newRow("shorter than the first sleeps") << 4;
        QTest::newRow("the busy sign's first part") << Database::kBusySignAfterMs;
        QTest::newRow("a whole busy timeout") << 5000;
    }
    void lockWaitTriesAgainWithinARunsPause() {
        QFETCH(int, waitMs);
        int slept = 0;
        for (int sleep; (sleep = lockretry::sleepBeforeTry(slept, waitMs)) >= 0;) {
            QVERIFY2(sleep > 0 && sleep <= lockretry::kStepMs, qPrintable(QString::number(sleep)));
            slept += sleep;
        }
        QCOMPARE(slept, waitMs);
        // A wait the machine's load stretched past its time ends at once.
        QCOMPARE(lockretry::sleepBeforeTry(waitMs + 3 * lockretry::kStepMs, waitMs), -1);
    }

    // A refusal is told in the program's words, whatever the engine said; a trigger the plant
    // keeps says why in its own words, never as a duplicate key.
    void refusalsAreToldInPlainWords_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("told");
        const QString refuseDepts =
            "CREATE TRIGGER audit BEFORE INSERT ON DEPTS BEGIN "
            "SELECT RAISE(ABORT, 'Departments are closed for the audit'); END";
        // clang-format off
        QTest::newRow("duplicate key") << ""
                                       << "INSERT INTO DEPTS (DeptID, Dept) VALUES ('01', 'Twice')"
                                       << "two records with the same key";
        QTest::newRow("duplicate primary key")
            << "" << "INSERT INTO CUSTOMERS (CustomerID, AcctNo) VALUES (1, 'TWICE')"
            << "two records with the same key";
        QTest::newRow("refused by a trigger")
            << refuseDepts << "INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', 'X')"
            << "The change was refused by a rule the database keeps: Departments are closed "
               "for the audit";
        QTest::newRow("a trigger's refusal of a duplicate")
            << refuseDepts << "INSERT INTO DEPTS (DeptID, Dept) VALUES ('01', 'Twice')"
            << "Departments are closed for the audit";
        QTest::newRow("refused by a trigger without words")
            << "CREATE TRIGGER audit BEFORE UPDATE ON DEPTS BEGIN SELECT RAISE(FAIL, ''); END"
            << "UPDATE DEPTS SET Dept = 'Y' WHERE DeptID = '01'"
            << "The change was refused by a rule the database keeps.";
        QTest::newRow("too long") << "" << "INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', ?)"
                                  << "a value does not fit its field";
        QTest::newRow("missing table") << "" << "SELECT * FROM NOSUCHTABLE"
                                       << "lacks a table or column";
        QTest::newRow("held by another") << ""
                                         << "INSERT INTO DEPTS (DeptID, Dept) VALUES ('79', 'X')"
                                         << "in use by another station";
        // clang-format on
    }
    void refusalsAreToldInPlainWords() {
        QFETCH(QString, setup);
        QFETCH(QString, sql);
        QFETCH(QString, told);
        TestPlant plant(true);
        if (!setup.isEmpty()) plant.exec(setup);
        Database::setBusyTimeoutMs(0);
        Database other = Database::open(plant.databaseFile());
        if (told.contains("another station")) QVERIFY(other.execute("BEGIN IMMEDIATE"));
        Database db = Database::open(plant.databaseFile());
        QVERIFY(
            !db.execute(sql, sql.contains('?') ? QVariantList{QString(300, 'x')} : QVariantList{}));
        const QString words = plainWords(db.error());
        QVERIFY2(words.contains(told), qPrintable(words));
        QVERIFY(!db.error().text.isEmpty());
        QVERIFY(!words.contains(db.error().text));
        QCOMPARE(words.contains("same key"), told.contains("same key"));
        Database::setBusyTimeoutMs(5000);
    }

    void textComparesWithoutCase() {
        TestPlant plant(true);
        QCOMPARE(plant.column("SELECT COUNT(*) FROM OPN WHERE OpCode = ?", {"03004"}),
                 plant.column("SELECT COUNT(*) FROM OPN WHERE lower(OpCode) = ?", {"03004"}));
        QVERIFY(!plant.column("SELECT DeptID FROM DEPTS WHERE Dept = ?", {"PRESS"}).isEmpty());
    }
};

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
