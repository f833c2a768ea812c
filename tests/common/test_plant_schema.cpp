// A plant's database as an earlier version of the program left it, started on by this one; and
// one a later version upgraded, started on by this one.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include "common/database.h"
#include "common/event_log.h"
#include "common/plant_schema.h"
#include "service_station.h"
#include "test_plant.h"

namespace {

const QString kSchemaObjects = QStringLiteral(
    "SELECT type || ' ' || name || ' ON ' || tbl_name || ': ' || coalesce(sql, '') FROM "
    "sqlite_master ORDER BY type, name");

void runScript(const QString& database, const QString& script) {
    QProcess sqlite;
    sqlite.setStandardInputFile(script);
    sqlite.start(QStringLiteral("sqlite3"), {database});
    QVERIFY(sqlite.waitForFinished(60000));
    QVERIFY2(sqlite.exitCode() == 0, sqlite.readAllStandardError().constData());
}

int version(const TestPlant& plant) {
    return plant.column("PRAGMA user_version").value(0).toInt();
}

// Two jobs with location rows, one with a stock row after its last location.
void addPostings(const TestPlant& plant) {
    const QString row = QStringLiteral(
        "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code, OrderBy) VALUES "
        "(?, ?, '02', '08:00:00', '08:00:00', ?, ?)");
    plant.exec(row, {"00012345", "2026-12-01", "03004", QVariant()});
    plant.exec(row, {"00012346", "2026-12-02", "05001", 0});
    plant.exec(row, {"00012345", "2026-12-03", "STK", 1});
}

}  // namespace

class TestPlantSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first schema the program ever wrote, with rows in it: the station's start brings it to
    // exactly what a new plant holds, rows and their order kept, and a second start changes
    // nothing.
    void oldestPlantBecomesANewPlant() {
        TestPlant fresh;
        TestPlant plant;
        QVERIFY(QFile::remove(plant.databaseFile()));
        runScript(plant.databaseFile(), TestPlant::sourceFile("tests/data/schema_oldest.sql"));
        plant.exec(
            "INSERT INTO STOCK (STOCKID, \"DESC\") VALUES ('1002', 'Gloss 100 lb'), "
            "('LBL1', 'Labels'), ('0400', 'Bond')");
        addPostings(plant);
        plant.exec(
            "INSERT INTO JOBLOG (Job, Phone) VALUES ('00012346', '(555) 310-0122'), "
            "('00012345', NULL)");
        const QStringList stock = plant.column("SELECT STOCKID FROM STOCK ORDER BY rowid");
        const QString jobsSql =
            "SELECT rowid || ' ' || Job || ' ' || quote(Phone) FROM JOBLOG ORDER BY rowid";
        const QStringList jobs = plant.column(jobsSql);
        QCOMPARE(version(plant), 0);

        ServiceStation(plant).startUp();
        QCOMPARE(plant.column(kSchemaObjects), fresh.column(kSchemaObjects));
        QCOMPARE(version(plant), schema::latestVersion());
        QCOMPARE(version(fresh), schema::latestVersion());
        QCOMPARE(plant.column("SELECT STOCKID FROM STOCK ORDER BY rowid"), stock);
        QCOMPARE(plant.column(jobsSql), jobs);
        QCOMPARE(plant.column("SELECT Job || ' ' || Code || ' ' || coalesce(EmptyCode, '-') FROM "
                              "JOBLOCATION ORDER BY Job"),
                 QStringList({"00012345 03004 03004", "00012346 05001 -"}));
        plant.exec("INSERT INTO STOCK (STOCKID, \"DESC\") VALUES ('COVER80', 'Cover 80 lb')");
        plant.exec("UPDATE JOBLOG SET Phone = '(555) 442-9015 x 221' WHERE Job = '00012345'");

        Database db = Database::open(plant.databaseFile());
        QCOMPARE(schema::upgrade(db), schema::Upgrade::Current);
        QCOMPARE(plant.column(kSchemaObjects), fresh.column(kSchemaObjects));
    }

    // A plant an earlier version made gets an identity of its own from its upgrade, once: the
    // next start keeps it.
    void anUpgradeGivesThePlantAnIdentityOnce_data() {
        QTest::addColumn<bool>("oldest");
        QTest::newRow("the first schema") << true;
        QTest::newRow("the version before identities") << false;
    }
    void anUpgradeGivesThePlantAnIdentityOnce() {
        QFETCH(bool, oldest);
        TestPlant other;
        TestPlant plant;
        if (oldest) {
            QVERIFY(QFile::remove(plant.databaseFile()));
            runScript(plant.databaseFile(), TestPlant::sourceFile("tests/data/schema_oldest.sql"));
        } else {
            plant.exec("DROP TABLE PLANT");
            plant.exec("PRAGMA user_version = 7");  // the version before identities
        }
        ServiceStation(plant).startUp();
        const QStringList identity = plant.column("SELECT PlantID FROM PLANT");
        QCOMPARE(identity.size(), 1);
        QCOMPARE(QUuid::fromString(identity[0]).version(), QUuid::Random);
        QVERIFY(identity != other.column("SELECT PlantID FROM PLANT"));

        ServiceStation(plant).startUp();
        QCOMPARE(plant.column("SELECT PlantID FROM PLANT"), identity);
        QCOMPARE(version(plant), schema::latestVersion());
    }

    // The kept locations' delete trigger of the version before is replaced by the script's, and
    // the kept location of a job whose rows are deleted one by one follows them.
    void theLocationsDeleteTriggerIsReplaced() {
        TestPlant fresh;
        TestPlant plant;
        plant.exec("DROP TRIGGER JOB_LocationDeleted");
        plant.exec(
            "CREATE TRIGGER JOB_LocationDeleted AFTER DELETE ON JOB\n"
            "WHEN old.OrderBy IS NULL OR old.OrderBy < 1\n"
            "BEGIN\n"
            "    DELETE FROM JOBLOCATION WHERE Job = old.Job;\n"
            "END");
        plant.exec("PRAGMA user_version = 8");
        addPostings(plant);
        plant.exec(
            "INSERT INTO JOB (Job, Date, Emplid, LogInTime, Logouttime, Code) VALUES "
            "('00012345', '2026-12-04', '02', '08:00:00', '08:00:00', '05001')");

        ServiceStation(plant).startUp();
        QCOMPARE(plant.column(kSchemaObjects), fresh.column(kSchemaObjects));
        const QString kept =
            "SELECT Code || ' ' || coalesce(EmptyCode, '-') FROM JOBLOCATION "
            "WHERE Job = '00012345'";
        plant.exec("DELETE FROM JOB WHERE Job = '00012345' AND Code = '05001'");
        QCOMPARE(plant.column(kept), QStringList{"03004 03004"});
        plant.exec("DELETE FROM JOB WHERE Job = '00012345' AND Code = '03004'");
        QCOMPARE(plant.column(kept), QStringList());
    }

    // A job table with a column of the plant's own (Invoiced) keeps it, and its rows, when its
    // phone is widened.
    void aJobTableWithAColumnOfItsOwnKeepsIt() {
        TestPlant plant;
        QVERIFY(QFile::remove(plant.databaseFile()));
        runScript(plant.databaseFile(), TestPlant::sourceFile("tests/data/schema_oldest.sql"));
        plant.exec("ALTER TABLE JOBLOG ADD COLUMN Invoiced INTEGER DEFAULT 1");
        plant.exec("INSERT INTO JOBLOG (Job, Phone) VALUES ('00012345', '(555) 310-0122')");
        ServiceStation(plant).startUp();
        QCOMPARE(version(plant), schema::latestVersion());
        plant.exec("UPDATE JOBLOG SET Phone = '(555) 442-9015 x 221' WHERE Job = '00012345'");
        QCOMPARE(plant.column("SELECT Phone || ' ' || Invoiced FROM JOBLOG"),
                 QStringList{"(555) 442-9015 x 221 1"});
    }

    // Another station holding the database through this one's start (a long archive run) keeps
    // it from upgrading: the station starts all the same at the old version, its log says why,
    // and the next start takes the steps.
    void anUpgradeHeldOffIsLoggedAndTakenAtTheNextStart() {
        TestPlant plant;
        QVERIFY(QFile::remove(plant.databaseFile()));
        runScript(plant.databaseFile(), TestPlant::sourceFile("tests/data/schema_oldest.sql"));
        {
            Database other = Database::open(plant.databaseFile());
            Transaction hold(other);
            QVERIFY(hold.isActive());
            ServiceStation(plant).startUp();
            QCOMPARE(version(plant), 0);
        }
        const QStringList logged = QString::fromUtf8(plant.read(eventlog::kFileName))
                                       .split("\r\n", Qt::SkipEmptyParts)
                                       .filter("could not be brought up to this version");
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains(QDir::toNativeSeparators(plant.databaseFile())) &&
                     logged[0].contains("in use by another station"),
                 qPrintable(logged[0]));
        ServiceStation(plant).startUp();
        QCOMPARE(version(plant), schema::latestVersion());
    }

    // A later version's steps only add: this station leaves such a database as it finds it and
    // posts into it as ever.
    void laterPlantIsLeftAsItIs() {
        TestPlant plant(true);
        plant.exec("ALTER TABLE JOB ADD COLUMN Shift TEXT");
        plant.exec("CREATE TABLE LATER (Note TEXT)");
        plant.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema::latestVersion() + 1));
        const QStringList before = plant.column(kSchemaObjects);

        ServiceStation s(plant);
        s.startUp();
        for (const QString code : {"02", "03004", "00012345"}) s.station.scan(code);

        QCOMPARE(plant.column(kSchemaObjects), before);
        QCOMPARE(version(plant), schema::latestVersion() + 1);
        QCOMPARE(plant.column("SELECT Code || ' ' || Emplid FROM JOB WHERE Job = '00012345' "
                              "ORDER BY rowid DESC LIMIT 1"),
                 QStringList{"03004 02"});
        QCOMPARE(plant.column("SELECT Code FROM JOBLOCATION WHERE Job = '00012345'"),
                 QStringList{"03004"});
    }
};

QTEST_MAIN(TestPlantSchema)
#include "test_plant_schema.moc"
