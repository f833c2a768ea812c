// A plant is known by the identity its database holds, not by where its folder is: postings kept
// for it are recorded there after its folder was moved or linked, after the station was pointed
// elsewhere (at a folder without a plant, or at another plant), and when the station's file was
// written by a version before plants had an identity.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <memory>

#include "common/clock.h"
#include "common/database.h"
#include "common/event_log.h"
#include "common/plant_schema.h"
#include "common/program_state.h"
#include "database_holder.h"
#include "service_station.h"
#include "station/lists_as_read.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting_line.h"
#include "station/settings_files.h"
#include "station/station.h"
#include "test_plant.h"

namespace {

// Plant A in its own folder, the one the station's settings name; the station's own folder is
// Data/ beside it, and plant B (another plant, an identity of its own) beside both.
struct Plants {
    Plants() {
        QVERIFY(QDir().mkpath(folderA) && QDir().mkpath(folderB));
        QVERIFY(QFile::rename(plant.databaseFile(), databaseA()));
        QVERIFY(QFile::copy(databaseA(), databaseB()));
        Database::open(databaseB()).execute("UPDATE PLANT SET PlantID = ?",
                                            {"b0000000-0000-4000-8000-00000000000b"});
        pointAt(folderA);
        Database::setBusyTimeoutMs(300);
    }
    ~Plants() { Database::setBusyTimeoutMs(5000); }

    QString databaseA() const { return QDir(folderA).filePath("DOVovu.dud"); }
    QString databaseB() const { return QDir(folderB).filePath("DOVovu.dud"); }
    QString stationFolder() const { return plant.dataFolder(); }
    // The settings file names `plantFolder`, the station's folder its own.
    void pointAt(const QString& plantFolder) const {
        plant.write(settings::kPathCheckFile,
                    (plantFolder + "\r\n" + stationFolder() + "\r\n").toUtf8());
    }
    void start() {
        programState().programFolder = plant.programFolder();
        station = std::make_unique<station::Station>(view);
        station::startUp(*station);
    }
    // File > Path on the running station.
    void choosePath(const QString& plantFolder) {
        pointAt(plantFolder);
        station->useFolders({plantFolder, station->folders().station});
        station->takeNewFolders();
    }
    // A posting of Press Crew kept while another program holds plant A.
    void keepAPostingAtA() {
        const DatabaseHolder holder(databaseA());
        for (const char* code : {"02", "03004", "00012345"}) station->scan(code);
        QCOMPARE(station->keptPostings(), 1);
    }
    int postingsAt(const QString& database) const {
        Database db = Database::open(database);
        auto rows = db.select("SELECT count(*) FROM MODA WHERE Job = '00012345'");
        return rows && rows->next() ? rows->value(0).toInt() : -1;
    }
    QStringList setAside() const {
        return QDir(stationFolder()).entryList({"Pending-*"}, QDir::Files);
    }
    QStringList listsAside() const {
        return QDir(stationFolder()).entryList({"Lists-other-plant-*"}, QDir::Files);
    }
    QString logged() const { return QString::fromUtf8(plant.read(eventlog::kFileName)); }
    // As a move to another file system does it: a copy, then the original removed.
    static void moveToAnotherFileSystem(const QString& from, const QString& to) {
        QCOMPARE(QProcess::execute("cp", {"-a", from, to}), 0);
        QVERIFY(QDir(from).removeRecursively());
    }
    // Press Crew's posting scanned a minute later while the plant is held: answered from the
    // lists as last read, and kept.
    void scanWhileHeld() {
        Clock::advanceSeconds(60);
        const int keptBefore = station->keptPostings();
        station->scan("02");
        QCOMPARE(station->display().employee, QStringLiteral("Press Crew"));
        station->scan("03004");
        QCOMPARE(station->display().operation.description, QStringLiteral("Stitching"));
        station->scan("00012345");
        QCOMPARE(station->warning(), QString());
        QCOMPARE(station->keptPostings(), keptBefore + 1);
    }
    qsizetype kept() const {
        return pending::entries(plant.read(pending::kFileName)).size();
    }
    // The identity the kept postings' file names.
    QString namedInKeptFile() const {
        const auto parsed = pending::parse(plant.read(pending::kFileName));
        return parsed && parsed->plant ? parsed->plant->id : QString();
    }
    static QString identityOf(const QString& database) {
        Database db = Database::open(database);
        return schema::plantIdentity(db);
    }

    TestPlant plant{true};
    const QString folderA = QDir(plant.programFolder()).filePath("PlantA");
    const QString folderB = QDir(plant.programFolder()).filePath("PlantB");
    RecordingView view;
    std::unique_ptr<station::Station> station;
};

// A kept posting of Press Crew, as a file of Pending.Dat holds it.
pending::Entry keptPosting() {
    return {PostingLine::build({"00012345", "Press Crew", "Press", "Run", TestPlant::kNow.time(),
                                "03004"}),
            TestPlant::kNow, "02"};
}

}  // namespace

class TestPlantIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Clock::setFixed(TestPlant::kNow); }

    // Postings kept, the station stopped, the plant folder renamed (to a bigger disk) and the
    // settings pointed at its new place, or at a link to it: the postings are this
    // plant's and are recorded at the start, none moved aside. A file the version before wrote
    // (the path alone) is the plant's the settings name.
    void aMovedOrLinkedPlantKeepsItsKeptPostings_data() {
        QTest::addColumn<bool>("linked");  // else the settings name the new folder
        QTest::addColumn<bool>("pathOnly");
        QTest::newRow("renamed and linked") << true << false;
        QTest::newRow("renamed, the settings changed") << false << false;
        QTest::newRow("renamed and linked, kept by the version before") << true << true;
        QTest::newRow("renamed, the settings changed, kept by the version before")
            << false << true;
    }
    void aMovedOrLinkedPlantKeepsItsKeptPostings() {
        QFETCH(bool, linked);
        QFETCH(bool, pathOnly);
        Plants p;
        p.start();
        p.keepAPostingAtA();
        QVERIFY(!Plants::identityOf(p.databaseA()).isEmpty());
        QCOMPARE(p.namedInKeptFile(), Plants::identityOf(p.databaseA()));
        if (pathOnly)
            p.plant.write(pending::kFileName,
                          "# plant\t" + QUrl::toPercentEncoding(p.databaseA()) + "\r\n" +
                              pending::content({keptPosting()}));
        p.station.reset();

        const QString moved = p.folderA + "-moved";
        QVERIFY(QDir().rename(p.folderA, moved));
        const QString link = QDir(p.plant.programFolder()).filePath("plant");
        if (linked) QVERIFY(QFile::link(moved, link));
        p.pointAt(linked ? link : moved);
        p.start();

        QCOMPARE(p.postingsAt(QDir(moved).filePath("DOVovu.dud")), 1);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.setAside(), QStringList{});
        QCOMPARE(p.station->keptPostings(), 0);
    }

    // File > Path by mistake to a folder without a plant moves nothing aside; the postings are
    // recorded at their plant once it can be written: from there at the tick, or when the
    // station is pointed back.
    void aFolderWithoutAPlantMovesNothingAside_data() {
        QTest::addColumn<bool>("pointedBack");
        QTest::newRow("pointed back") << true;
        QTest::newRow("recorded from there at the tick") << false;
    }
    void aFolderWithoutAPlantMovesNothingAside() {
        QFETCH(bool, pointedBack);
        Plants p;
        p.start();
        p.keepAPostingAtA();
        const QString empty = QDir(p.plant.programFolder()).filePath("NoPlant");
        QVERIFY(QDir().mkpath(empty));
        {
            const DatabaseHolder holder(p.databaseA());
            p.choosePath(empty);
            p.station->tick();
            p.station->tick();
            QCOMPARE(p.setAside(), QStringList{});
            QCOMPARE(p.kept(), 1);
        }
        if (pointedBack)
            p.choosePath(p.folderA);
        else
            p.station->tick();

        QCOMPARE(p.postingsAt(p.databaseA()), 1);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.setAside(), QStringList{});
    }

    // Postings kept for plant A while the station went to plant B are recorded at A once it can
    // be written: from B at the tick, or, the station pointed back at A, taken back from where
    // they were set aside. B's own postings go to B meanwhile.
    void keptPostingsFollowThePlantTheStationLeft_data() {
        QTest::addColumn<bool>("pointedBack");
        QTest::newRow("recorded at A from B") << false;
        QTest::newRow("pointed back at A, taken back") << true;
    }
    void keptPostingsFollowThePlantTheStationLeft() {
        QFETCH(bool, pointedBack);
        Plants p;
        const QString identityA = Plants::identityOf(p.databaseA());
        p.start();
        p.keepAPostingAtA();
        {
            const DatabaseHolder holder(p.databaseA());
            p.choosePath(p.folderB);
            for (const char* code : {"04", "02002", "00012344"}) p.station->scan(code);
            p.station->tick();
            QCOMPARE(p.setAside().size(), 1);
            QVERIFY(p.setAside()[0].startsWith("Pending-other-plant-"));
            if (pointedBack) {
                p.choosePath(p.folderA);
                QCOMPARE(p.setAside(), QStringList{});
                QCOMPARE(p.kept(), 1);
                QCOMPARE(p.namedInKeptFile(), identityA);
            }
        }
        p.station->tick();

        QCOMPARE(p.postingsAt(p.databaseA()), 1);
        QCOMPARE(p.postingsAt(p.databaseB()), 0);
        Database b = Database::open(p.databaseB());
        auto rows = b.select("SELECT count(*) FROM MODA WHERE Job = '00012344'");
        QVERIFY(rows && rows->next());
        QCOMPARE(rows->value(0).toInt(), 1);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.setAside(), QStringList{});
        QCOMPARE(p.station->title().caption, QString::fromLatin1(station::kStationTitle));
    }

    // A plant the station has read is known while another program holds it: pointed at another
    // plant and back, or its folder renamed and the station started on the new path. Badges and
    // operations are answered from its lists as last read and the job is kept, as at a start
    // during a hold; what was kept before stays kept, and all is recorded once the plant is free.
    // Nothing of this plant is set aside, and a second round trip leaves no more files.
    // A move to another file system is a copy and a removal: the database is another file
    // there, under a new folder name (one a file URI must spell with escapes).
    void aPlantReadIsKnownWhileHeld_data() {
        QTest::addColumn<QString>("moved");  // "", "renamed" or "to another file system"
        QTest::addColumn<QByteArray>("hold");
        const QByteArray exclusive("BEGIN EXCLUSIVE"), immediate("BEGIN IMMEDIATE");
        const QString renamed("renamed"), copied("to another file system");
        QTest::newRow("read, File > Path away and back under a hold") << QString() << exclusive;
        QTest::newRow("read, File > Path away and back under a writer") << QString() << immediate;
        QTest::newRow("moved, started on the new path under a hold") << renamed << exclusive;
        QTest::newRow("moved, started on the new path under a writer") << renamed << immediate;
        QTest::newRow("moved to another file system, started under a hold") << copied << exclusive;
        QTest::newRow("moved to another file system, started under a writer")
            << copied << immediate;
    }
    void aPlantReadIsKnownWhileHeld() {
        QFETCH(QString, moved);
        QFETCH(QByteArray, hold);
        Plants p;
        p.start();
        p.keepAPostingAtA();
        QString database = p.databaseA();
        int trips = 1;
        if (!moved.isEmpty()) {
            p.station.reset();
            const QString folder =
                moved == "renamed" ? p.folderA + "-moved" : p.folderA + " on disk #2 100%";
            if (moved == "renamed")
                QVERIFY(QDir().rename(p.folderA, folder));
            else
                Plants::moveToAnotherFileSystem(p.folderA, folder);
            p.pointAt(folder);
            database = QDir(folder).filePath("DOVovu.dud");
            const DatabaseHolder holder(database, hold);
            p.start();
            p.scanWhileHeld();
        } else {
            for (trips = 0; trips < 2; ++trips) {
                p.choosePath(p.folderB);
                const DatabaseHolder holder(database, hold);
                p.choosePath(p.folderA);
                p.scanWhileHeld();
                p.station->tick();
            }
        }
        QCOMPARE(p.setAside(), QStringList{});
        p.station->tick();

        QCOMPARE(p.postingsAt(database), 1 + trips);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.setAside(), QStringList{});
        // Plant B's lists wait for the station's return there; none of this plant's.
        const QStringList listsAside = p.listsAside();
        QCOMPARE(listsAside.size(), moved.isEmpty() ? 1 : 0);
        for (const QString& name : listsAside) {
            const auto lists = station::listsFromContent(p.plant.read(name));
            QVERIFY(lists);
            QCOMPARE(lists->plant.id, Plants::identityOf(p.databaseB()));
        }
        for (const char* refusal : {"Scan refused", "scans are not answered"})
            QVERIFY2(!p.logged().contains(refusal), qPrintable(p.logged()));
    }

    // Postings kept for plant A go to the database they were kept for. A copy of A (a backup
    // checked in a folder of its own) is not A while A is where it was: started on the copy, the
    // station records them at A, or, A held, keeps them aside until A is free; so too with the
    // copy held, though the station then knows the copy as A. A copy that took A's place (A's
    // folder gone, or the backup put back over A) records them, and the log names the database
    // that took them.
    void keptPostingsGoToTheDatabaseTheyWereKeptFor_data() {
        QTest::addColumn<QString>("copiedBy");  // "file", "online backup"
        QTest::addColumn<QString>("original");  // "in place", "gone", "replaced"
        QTest::addColumn<QString>("held");      // at the start: "", "original", "copy"
        QTest::addColumn<QString>("takenBy");   // "A", "copy"
        QTest::newRow("copied, the original in place") << "file"
                                                       << "in place"
                                                       << ""
                                                       << "A";
        QTest::newRow("backed up online, the original in place") << "online backup"
                                                                 << "in place"
                                                                 << ""
                                                                 << "A";
        QTest::newRow("copied, the original held") << "file"
                                                   << "in place"
                                                   << "original"
                                                   << "A";
        QTest::newRow("copied, the copy held") << "file"
                                               << "in place"
                                               << "copy"
                                               << "A";
        QTest::newRow("copied, the original gone") << "file"
                                                   << "gone"
                                                   << ""
                                                   << "copy";
        QTest::newRow("copied, the original gone, the copy held") << "file"
                                                                  << "gone"
                                                                  << "copy"
                                                                  << "copy";
        QTest::newRow("restored over the original") << "online backup"
                                                    << "replaced"
                                                    << ""
                                                    << "A";
    }
    void keptPostingsGoToTheDatabaseTheyWereKeptFor() {
        QFETCH(QString, copiedBy);
        QFETCH(QString, original);
        QFETCH(QString, held);
        QFETCH(QString, takenBy);
        Plants p;
        const QString folderCopy = QDir(p.plant.programFolder()).filePath("PlantCopy");
        const QString databaseCopy = QDir(folderCopy).filePath("DOVovu.dud");
        QVERIFY(QDir().mkpath(folderCopy));
        if (copiedBy == "file")
            QVERIFY(QFile::copy(p.databaseA(), databaseCopy));
        else
            QCOMPARE(
                QProcess::execute("sqlite3", {p.databaseA(), ".backup '" + databaseCopy + "'"}), 0);
        QCOMPARE(Plants::identityOf(databaseCopy), Plants::identityOf(p.databaseA()));
        p.start();
        p.keepAPostingAtA();
        p.station.reset();
        if (original == "gone") QVERIFY(QDir(p.folderA).removeRecursively());
        if (original == "replaced")
            QVERIFY(QFile::remove(p.databaseA()) && QFile::copy(databaseCopy, p.databaseA()));
        p.pointAt(original == "replaced" ? p.folderA : folderCopy);
        std::unique_ptr<DatabaseHolder> holder;
        if (!held.isEmpty())
            holder =
                std::make_unique<DatabaseHolder>(held == "copy" ? databaseCopy : p.databaseA());
        p.start();
        if (held == "original") {
            QCOMPARE(p.postingsAt(databaseCopy), 0);
            QCOMPARE(p.setAside().size(), 1);
        }
        if (held == "copy") p.scanWhileHeld();
        holder.reset();
        p.station->tick();

        const QString taker = takenBy == "A" ? p.databaseA() : databaseCopy;
        const int scannedAtTheCopy = held == "copy" ? 1 : 0;
        QCOMPARE(p.postingsAt(taker), 1 + (takenBy == "copy" ? scannedAtTheCopy : 0));
        if (original != "replaced")
            QCOMPARE(p.postingsAt(takenBy == "A" ? databaseCopy : p.databaseA()),
                     original == "gone" ? -1 : scannedAtTheCopy);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.setAside(), QStringList{});
        if (original != "replaced")
            QVERIFY2(p.logged().contains(takenBy == "A" ? "postings kept for the plant " + taker +
                                                              " were recorded there"
                                                        : "are recorded into " + taker),
                     qPrintable(p.logged()));
    }

    // A kept-postings file from before the plants had an identity (naming no plant, as 1.1.420
    // wrote it, or a path, as the version before wrote it, even another one) belongs to the plant
    // the station's settings name at the upgrade: recorded there, nothing moved aside. A file the
    // version before moved aside because it named no plant is taken back too.
    void anEarlierVersionsKeptFileIsRecordedAtTheConfiguredPlant_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("plantLine");
        const QString kept = QString::fromLatin1(pending::kFileName);
        QTest::newRow("naming no plant") << kept << QByteArray();
        QTest::newRow("naming its path") << kept << QByteArray("#");
        QTest::newRow("naming a path the plant is no longer at")
            << kept << QByteArray("# plant\t/srv/old%20plant/DOVovu.dud\r\n");
        QTest::newRow("moved aside naming no plant")
            << "Pending-unknown-plant-20261213-170000.Dat" << QByteArray();
    }
    void anEarlierVersionsKeptFileIsRecordedAtTheConfiguredPlant() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, plantLine);
        Plants p;
        if (plantLine == "#")
            plantLine = "# plant\t" + QUrl::toPercentEncoding(p.databaseA()) + "\r\n";
        p.plant.write(fileName, plantLine + pending::content({keptPosting()}));
        QVERIFY(!Plants::identityOf(p.databaseA()).isEmpty());
        p.start();

        QCOMPARE(p.postingsAt(p.databaseA()), 1);
        QCOMPARE(p.kept(), 0);
        QCOMPARE(p.setAside(), QStringList{});
    }
};

QTEST_MAIN(TestPlantIdentity)
#include "test_plant_identity.moc"
