// The station's start without a window: what it reads, and a start inside another program's lock
// (the version check and the upgrade it holds off, taken at the clock tick).

#include <QDir>
#include <QFile>
#include <QTest>

#include "common/database.h"
#include "common/event_log.h"
#include "common/plant_schema.h"
#include "common/text_rules.h"
#include "database_holder.h"
#include "service_station.h"
#include "station/settings_files.h"
#include "test_plant.h"

namespace {

QByteArray record(const QString& text) {
    return text.leftJustified(62, ' ').toLatin1();
}

QString logged(const TestPlant& plant) {
    return QString::fromUtf8(plant.read(eventlog::kFileName));
}

}  // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openPostingsListSkipsBlankRecords() {
        TestPlant plant(true);
        const QString first = "00012345 Press Crew    Bindery, Stitching   09:00:00     03004";
        const QString third = "00012346 Ann Lee       Press, Running       09:05:00     02002";
        // A record blanked in place by a deletion is no posting and no damage either.
        const QByteArray content = record(first) + QByteArray(62, ' ') + record(third);
        plant.write("LogFile.Dat", content);
        ServiceStation s(plant);
        QVERIFY(s.startUp().isEmpty());
        QCOMPARE(s.station.openPostings(),
                 QStringList({first.leftJustified(62), third.leftJustified(62)}));
        QCOMPARE(plant.read("LogFile.Dat"), content);
        QCOMPARE(s.station.title().caption, QString::fromLatin1(station::kStationTitle));
    }

    // The path check file written by hand (the shell's printf, in the locale's UTF-8), re-saved
    // by an editor, or by an earlier version in the code page: each names the plant's folder,
    // which start-up finds.
    void pathCheckFileNamesAFolderInAnyOfItsEncodings_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<bool>("codePage");
        QTest::newRow("UTF-8") << "Werk Süd" << QByteArray() << false;
        QTest::newRow("UTF-8 with byte-order mark")
            << "Werk Süd" << QByteArray("\xEF\xBB\xBF") << false;
        QTest::newRow("Windows-1252") << "Werk Süd" << QByteArray() << true;
        QTest::newRow("ASCII") << "Werk Sued" << QByteArray() << false;
    }
    void pathCheckFileNamesAFolderInAnyOfItsEncodings() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, mark);
        QFETCH(bool, codePage);
        TestPlant plant(true);
        const QString plantFolder = QDir(plant.programFolder()).filePath(folder);
        QVERIFY(QDir().mkpath(plantFolder));
        QVERIFY(QFile::copy(plant.databaseFile(), QDir(plantFolder).filePath("DOVovu.dud")));
        const QString lines = plantFolder + "\r\n" + plantFolder + "\r\n";
        plant.write(settings::kPathCheckFile,
                    mark + (codePage ? text::toWindows1252(lines) : lines.toUtf8()));
        ServiceStation s(plant);
        const QList<station::Finding> found = s.startUp();
        QVERIFY2(found.isEmpty(), qPrintable(found.value(0).message));
        QCOMPARE(programState().DataPath, plantFolder);
        QCOMPARE(programState().LocalDataPath, plantFolder);
        QCOMPARE(programState().DatabasePath, QDir(plantFolder).filePath("DOVovu.dud"));
    }

    // What the station writes it reads back as it was, also a name whose code-page bytes would
    // read as other letters in UTF-8.
    void settingsWrittenReadBackAsTheyWere_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("ASCII") << "/srv/plant";
        QTest::newRow("a letter of the code page") << "/srv/Werk Süd";
        QTest::newRow("code-page letters that are UTF-8 bytes") << "/srv/WerkÃ¼";
        QTest::newRow("outside the code page") << "/srv/Zakład";
    }
    void settingsWrittenReadBackAsTheyWere() {
        QFETCH(QString, folder);
        TestPlant plant;
        const QString path = plant.file(settings::kPathCheckFile);
        QVERIFY(settings::writeLines(path, {folder, "/home/station"}));
        QCOMPARE(settings::readItemFile(path), (QStringList{folder, "/home/station"}));
    }

    void breakCodesFillTheStationVariables() {
        TestPlant plant;
        for (int i = 1; i <= 5; ++i)
            plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (?, ?)",
                       {i, QStringLiteral("0100%1").arg(i)});
        plant.exec("INSERT INTO CONCUR (recnum, OpCode) VALUES (6, '99999')");
        ServiceStation s(plant);
        s.startUp();
        const pickers::BreakCodes codes = s.station.breakCodes();
        QCOMPARE(QStringList({codes.lunch, codes.breakCode, codes.startShift, codes.endShift,
                              codes.shiftInfo, s.station.shiftJob()}),
                 QStringList({"01001", "01002", "01003", "01004", "01005", "00001005"}));
    }

    // Started while another program holds the database: nothing is found wrong with a plant it
    // cannot read. A version it cannot read waits for the database and is never said to be
    // refused; an older plant's version read but its step held off is. Both are taken at the
    // first tick after the lock, each logged once when found and once when done.
    void startedInsideALock_data() {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("olderPlant");
        QTest::addColumn<bool>("heldOff");
        QTest::addColumn<QString>("whenFound");  // empty: nothing logged
        QTest::addColumn<QString>("whenDone");
        const QString waits = "version check of the plant database";
        const QString refused = "could not be brought up to this version of the program (error 5)";
        QTest::newRow("exclusive")
            << QByteArray("EXCLUSIVE") << false << true << waits << "version of the plant database";
        QTest::newRow("immediate")
            << QByteArray("IMMEDIATE") << false << false << QString() << QString();
        QTest::newRow("exclusive, older plant")
            << QByteArray("EXCLUSIVE") << true << true << waits << "was brought up to this version";
        QTest::newRow("immediate, older plant") << QByteArray("IMMEDIATE") << true << true
                                                << refused << "was brought up to this version";
    }
    void startedInsideALock() {
        QFETCH(QByteArray, lock);
        QFETCH(bool, olderPlant);
        QFETCH(bool, heldOff);
        QFETCH(QString, whenFound);
        QFETCH(QString, whenDone);
        TestPlant plant(true);
        if (olderPlant) {  // made before the table of maintenance codes was added
            plant.exec("DROP TABLE PWD");
            plant.exec("PRAGMA user_version = 5");
        }
        ServiceStation s(plant);
        Database::setBusyTimeoutMs(300);  // the start's waits, short
        {
            DatabaseHolder other(plant.databaseFile(), "BEGIN " + lock);
            QVERIFY(s.startUp().isEmpty());
            QCOMPARE(s.station.versionHeldOff(), heldOff);
            s.station.tick();  // a tick while the lock lasts says nothing more
            QCOMPARE(s.station.versionHeldOff(), heldOff);
        }
        const QString whileHeld = logged(plant);
        QVERIFY2(!whileHeld.contains(olderPlant ? "was brought up" : "could not be brought up"),
                 qPrintable(whileHeld));
        if (whenFound.isEmpty())
            QVERIFY2(!whileHeld.contains("version"), qPrintable(whileHeld));
        else
            QCOMPARE(whileHeld.count(whenFound), 1);
        Database::setBusyTimeoutMs(5000);
        s.station.tick();
        QVERIFY(!s.station.versionHeldOff());
        QCOMPARE(plant.column("PRAGMA user_version"),
                 QStringList{QString::number(schema::latestVersion())});
        QCOMPARE(plant.column("SELECT count(*) FROM sqlite_master WHERE name = 'PWD'"),
                 QStringList{"1"});
        const QString done = logged(plant).mid(whileHeld.size());
        if (whenDone.isEmpty())
            QVERIFY2(!done.contains("version"), qPrintable(done));
        else
            QCOMPARE(done.count(whenDone), 1);
        s.station.tick();
        QCOMPARE(logged(plant).size(), whileHeld.size() + done.size());
        QVERIFY(s.station.findings().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "test_start_up.moc"
