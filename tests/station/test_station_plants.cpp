// A station's files belong to one plant: a station pointed at another plant (File > Path while it
// runs, or a start after the settings file was changed) records another plant's kept postings at
// that plant, never at its own, and answers no scans from another plant's lists. File > Path
// takes effect at once for the postings, the lists and the reports.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <memory>

#include "common/database.h"
#include "common/event_log.h"
#include "common/program_state.h"
#include "common/ui_services.h"
#include "database_holder.h"
#include "reports/activity/frm_daily.h"
#include "station/lists_as_read.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting_line.h"
#include "station/window/frm_path.h"
#include "station_driver.h"
#include "test_plant.h"
#include "whole_reads.h"

namespace {

using station::keptLists;
const QString kListsFileName = QString::fromLatin1(station::kListsFileName);

// How many rows a plant database's table holds, read on a connection of the test's own.
int rowsIn(const QString& databaseFile, const QString& table) {
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plant-rows");
        db.setDatabaseName(databaseFile);
        QSqlQuery query(db);
        if (db.open() && query.exec("SELECT count(*) FROM " + table) && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("plant-rows");
    return count;
}

// The demo plant A in Data/ (the station's own folder too), and plant B beside it: a copy of A's
// database made before anything was posted, with no monthly files, and an identity of its own.
struct TwoPlants {
    TwoPlants() {
        QDir().mkpath(plantB);
        QFile::copy(plant.databaseFile(), databaseB());
        Database::open(databaseB())
            .execute("UPDATE PLANT SET PlantID = ?", {"b0000000-0000-4000-8000-00000000000b"});
    }
    QString databaseA() const { return plant.databaseFile(); }
    QString databaseB() const { return QDir(plantB).filePath("DOVovu.dud"); }
    QString monthlyFile(const QString& folder) const {
        return QDir(folder).filePath(monthly::fileName(TestPlant::kNow.date()));
    }
    QStringList logged() const {
        return QString::fromUtf8(plant.read(eventlog::kFileName)).split("\r\n");
    }

    TestPlant plant{true};
    const QString plantB = QDir(plant.programFolder()).filePath("PlantB");
    const QStringList jobs = plant.column("SELECT Job FROM JOBLOG WHERE Status = 0 ORDER BY Job");
};

// File > Path, the plant folder and the station's folder typed, Continue.
void pointAt(Wexbury1& station, const QString& plantFolder, const QString& stationFolder) {
    station.mnuPath->trigger();
    frmPath* window = ui::findWindow<frmPath>();
    QVERIFY(window && window->isVisible());
    QVERIFY(window->cmdPath->isVisible() && window->cmdPath->isEnabled());
    window->Text1->setPlainText(plantFolder);
    window->Text2->setPlainText(stationFolder);
    QTest::mouseClick(window->cmdPath, Qt::LeftButton);
    QTRY_VERIFY(!ui::findWindow<frmPath>());
}

QStringList filesIn(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// The identity a kept-postings file names its plant by.
QString plantNamedIn(const QByteArray& keptFile) {
    const auto parsed = pending::parse(keptFile);
    return parsed && parsed->plant ? parsed->plant->id : QStringLiteral("none");
}

}  // namespace

class TestStationPlants : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // File > Path to another plant on a running station: the next posting goes into that plant's
    // database and monthly file, its open postings into the station folder chosen, and Daily
    // Activity lists that plant's monthly file, without a restart. A station folder that is not
    // there (stored as typed) cannot hold the station's files: it keeps its own, and logs it.
    void pathActsAtOnceForPostingsAndReports_data() {
        QTest::addColumn<QString>("typedStationFolder");  // under the program folder
        QTest::addColumn<QString>("stationFolder");
        QTest::newRow("the same station folder") << "Data"
                                                 << "Data";
        QTest::newRow("a station folder of its own") << "StationB"
                                                     << "StationB";
        QTest::newRow("a station folder not there") << "Nowhere"
                                                    << "Data";
    }
    void pathActsAtOnceForPostingsAndReports() {
        QFETCH(QString, typedStationFolder);
        QFETCH(QString, stationFolder);
        TwoPlants two;
        const QDir program(two.plant.programFolder());
        const QString typed = program.filePath(typedStationFolder);
        stationFolder = program.filePath(stationFolder);
        QDir().mkpath(stationFolder);
        app::RunningStation running(two.plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        const QByteArray monthlyA = two.plant.read(monthly::fileName(TestPlant::kNow.date()));
        const int rowsA = two.plant.rowCount("MODA");

        pointAt(station, two.plantB, typed);
        QCOMPARE(two.plant.read("qvhalck.dat"), (two.plantB + "\r\n" + typed + "\r\n").toUtf8());
        QCOMPARE(station.lblgM->text(), two.plantB);
        QCOMPARE(station.lblgA->text(), stationFolder);
        scanAll(station, {"04", "03001", two.jobs[0]});

        QCOMPARE(rowsIn(two.databaseB(), "MODA"), 1);
        QCOMPARE(two.plant.rowCount("MODA"), rowsA);
        QCOMPARE(two.plant.read(monthly::fileName(TestPlant::kNow.date())), monthlyA);
        QFile monthlyB(two.monthlyFile(two.plantB));
        QVERIFY(monthlyB.open(QIODevice::ReadOnly));
        QVERIFY(monthlyB.readAll().contains(two.jobs[0].toLatin1()));
        QFile openPostings(QDir(stationFolder).filePath("LogFile.Dat"));
        QVERIFY(openPostings.open(QIODevice::ReadOnly));
        QVERIFY(openPostings.readAll().contains(two.jobs[0].toLatin1()));

        station.mnuIndividual->trigger();
        station.mnuDaily->trigger();
        frmDaily* daily = ui::findWindow<frmDaily>();
        QVERIFY(daily && daily->isVisible());
        QCOMPARE(daily->asStart->text(), TestPlant::kNow.date().toString("MM/dd/yyyy"));
        QCOMPARE(daily->lvwList->topLevelItemCount(), 1);
        QCOMPARE(daily->lvwList->topLevelItem(0)->text(0).trimmed(), two.jobs[0]);
        daily->close();

        // The clock tick keeps to the new plant too: nothing moves back.
        station.Timer1_Timer();
        QCOMPARE(programState().DatabasePath, two.databaseB());
        QFile log(QDir(stationFolder).filePath(eventlog::kFileName));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY(logged.contains(("File > Path: the station posts to " + two.plantB).toUtf8()));
        QCOMPARE(logged.contains(("the job tracking folder " + typed + " is not there").toUtf8()),
                 typed != stationFolder);
    }

    // Kept postings are recorded only at the plant their file names, wherever the station posts:
    // started at or pointed at another plant, the station records them at theirs; while that
    // plant is held they are moved aside (logged, named in the title) and recorded there once it
    // is free. A file that names none (an earlier version's) is the plant's the station posts to.
    // The next posting is recorded where the station points.
    void keptPostingsStayWithTheirPlant_data() {
        QTest::addColumn<QString>("kept");     // "A", or "none" for an earlier version's file
        QTest::addColumn<QString>("station");  // where it posts: "A", "B at start", "B by Path"
        QTest::addColumn<bool>("heldAtB");     // plant A held while the station is at B
        QTest::newRow("plant A's, at plant A") << "A"
                                               << "A" << false;
        QTest::newRow("plant A's, started at plant B") << "A"
                                                       << "B at start" << false;
        QTest::newRow("plant A's, File > Path to plant B") << "A"
                                                           << "B by Path" << false;
        QTest::newRow("plant A's, started at plant B, A held") << "A"
                                                               << "B at start" << true;
        QTest::newRow("plant A's, File > Path to plant B, A held") << "A"
                                                                   << "B by Path" << true;
        QTest::newRow("an earlier version's, at plant A") << "none"
                                                          << "A" << false;
    }
    void keptPostingsStayWithTheirPlant() {
        QFETCH(QString, kept);
        QFETCH(QString, station);
        QFETCH(bool, heldAtB);
        TwoPlants two;
        const QString folder = two.plant.dataFolder();
        const pending::Entry posting{
            PostingLine::build({two.jobs[0], "Maria Lopez", "Bindery", "Cutting",
                                TestPlant::kNow.time(), "03001"}),
            TestPlant::kNow, "04"};
        const QList<pending::Entry> list{posting};
        const QString plantA = wholereads::plantOf(two.databaseA()).id;
        if (station != "B by Path")
            two.plant.write(pending::kFileName,
                            kept == "A"
                                ? pending::fileContent(wholereads::plantOf(two.databaseA()), list)
                                : pending::content(list));
        if (station == "B at start")
            two.plant.write("qvhalck.dat", (two.plantB + "\r\n" + folder + "\r\n").toUtf8());
        std::unique_ptr<DatabaseHolder> holdA;
        if (heldAtB && station == "B at start")
            holdA = std::make_unique<DatabaseHolder>(two.databaseA());
        app::RunningStation running(two.plant.programFolder());
        Wexbury1& window = running.window();
        window.startUp();
        if (station == "B by Path") {
            holdA = std::make_unique<DatabaseHolder>(two.databaseA());
            scanAll(window, {"04", "03001", two.jobs[0]});
            QCOMPARE(plantNamedIn(two.plant.read(pending::kFileName)), plantA);
            if (!heldAtB) holdA.reset();
            pointAt(window, two.plantB, folder);
        }
        window.Timer1_Timer();

        if (heldAtB) {
            const QStringList asideFiles = filesIn(folder, "Pending-*");
            QCOMPARE(asideFiles.size(), 1);
            QVERIFY(asideFiles[0].startsWith("Pending-other-plant-"));
            const QByteArray keptAside = two.plant.read(asideFiles[0]);
            QCOMPARE(pending::entries(keptAside).size(), 1);
            QCOMPARE(pending::entries(keptAside)[0].line, posting.line);
            QCOMPARE(plantNamedIn(keptAside), plantA);
            QCOMPARE(window.Label9->text(),
                     "1 posting kept aside, not saved: see " + asideFiles[0]);
            QCOMPARE(two.logged().filter(asideFiles[0]).size(), 1);
            holdA.reset();
            window.Timer1_Timer();
        }
        QCOMPARE(two.plant.rowCount("MODA"), 1);
        QCOMPARE(rowsIn(two.databaseB(), "MODA"), 0);
        QCOMPARE(filesIn(folder, "Pending-*"), QStringList{});

        scanAll(window, {"02", "03004", two.jobs[1]});
        const bool atB = station.startsWith('B');
        QCOMPARE(rowsIn(atB ? two.databaseB() : two.databaseA(), "MODA"), atB ? 1 : 2);
        QVERIFY(!PendingPostingsFile(folder,
                                     wholereads::plantOf(atB ? two.databaseB() : two.databaseA()))
                     .hasAny());
    }

    // File > Path while another program holds the plant: pointed at the same plant with a
    // station folder of its own, the station answers badges and operations from the lists it
    // read, as a start during the hold answers from those it kept, and keeps the posting until
    // the plant is free.
    void pathDuringAHoldAnswersFromTheListsAsRead() {
        TwoPlants two;
        const QString stationB = QDir(two.plant.programFolder()).filePath("StationB");
        QVERIFY(QDir().mkpath(stationB));
        app::RunningStation running(two.plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        Database::setBusyTimeoutMs(300);
        DatabaseHolder other(two.databaseA());
        pointAt(station, two.plant.dataFolder(), stationB);
        scanAll(station, {"02", "03004"});
        QCOMPARE(station.txtEmpl->text(), QStringLiteral("Press Crew"));
        QCOMPARE(station.txtOper->text(), QStringLiteral("Stitching"));
        scan(station, two.jobs[0]);
        QCOMPARE(station.service().keptPostings(), 1);

        other.release();
        Database::setBusyTimeoutMs(5000);
        station.Timer1_Timer();
        QCOMPARE(two.plant.column("SELECT Job || ' ' || Emplid || ' ' || Code FROM JOB"),
                 QStringList{two.jobs[0] + " 02 03004"});
    }

    // A station started while its plant is held answers scans only from lists read at that
    // plant: another plant's, and an earlier version's (which names none), are not answered
    // from, each logged. Once the plant is free the lists kept name it, and another plant's are
    // kept aside for the station's return there.
    void listsAnswerOnlyAtTheirPlant_data() {
        QTest::addColumn<QString>("lists");  // "A", "none"
        QTest::addColumn<QString>("plant");  // where the station starts: "A", "B"
        QTest::addColumn<QString>("logged");
        QTest::newRow("plant A's, at plant A") << "A"
                                               << "A"
                                               << "";
        QTest::newRow("plant A's, at plant B") << "A"
                                               << "B"
                                               << "where this station posts: scans are not "
                                                  "answered from it";
        QTest::newRow("an earlier version's") << "none"
                                              << "A"
                                              << "names no plant";
    }
    void listsAnswerOnlyAtTheirPlant() {
        QFETCH(QString, lists);
        QFETCH(QString, plant);
        QFETCH(QString, logged);
        TwoPlants two;
        const QString folder = two.plant.dataFolder();
        {
            app::RunningStation running(two.plant.programFolder());
            Wexbury1& lastRun = running.window();
            lastRun.startUp();
        }
        const QByteArray keptA = two.plant.read(kListsFileName);
        QVERIFY(keptLists(folder, wholereads::plantOf(two.databaseA())));
        if (lists == "none") {
            QJsonObject earlier = QJsonDocument::fromJson(keptA).object();
            for (const char* named : {"plant", "plantId", "plantFile"}) earlier.remove(named);
            two.plant.write(kListsFileName, QJsonDocument(earlier).toJson());
        }
        if (plant == "B")
            two.plant.write("qvhalck.dat", (two.plantB + "\r\n" + folder + "\r\n").toUtf8());
        const QString database = plant == "A" ? two.databaseA() : two.databaseB();

        Database::setBusyTimeoutMs(300);
        DatabaseHolder other(database);
        app::RunningStation running(two.plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        scan(station, "02");
        const bool answered = logged.isEmpty();
        QCOMPARE(station.txtEmpl->text(), answered ? QStringLiteral("Press Crew") : QString());
        if (!answered) {
            QVERIFY2(station.Label9->text().contains("Sorry, The Database Is Busy: Scan 02"),
                     qPrintable(station.Label9->text()));
            QCOMPARE(two.logged().filter(logged).size(), 1);
        }
        QCOMPARE(filesIn(folder, "Lists-other-plant-*").size(), 0);

        other.release();
        Database::setBusyTimeoutMs(5000);
        station.Timer1_Timer();
        QVERIFY(keptLists(folder, wholereads::plantOf(database)));
        QCOMPARE(filesIn(folder, "Lists-other-plant-*").size(), plant == "B" ? 1 : 0);
    }

    // A Lists.Dat the station cannot read is named in the log; one it cannot replace (a folder
    // in its place, as a file of another user is) is moved aside and logged, and the lists are
    // kept anew: never left to go stale.
    void listsFileThatCannotBeReadOrReplaced_data() {
        QTest::addColumn<bool>("folderInItsPlace");
        QTest::newRow("not a file of lists") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void listsFileThatCannotBeReadOrReplaced() {
        QFETCH(bool, folderInItsPlace);
        TwoPlants two;
        const QString folder = two.plant.dataFolder();
        const QString path = QDir(folder).filePath(kListsFileName);
        if (folderInItsPlace)
            QVERIFY(QDir().mkpath(path + "/in the way"));
        else
            two.plant.write(kListsFileName, "{ not the lists");

        Database::setBusyTimeoutMs(300);
        DatabaseHolder other(two.databaseA());
        app::RunningStation running(two.plant.programFolder());
        Wexbury1& station = running.window();
        station.startUp();
        QCOMPARE(two.logged().filter(path + " could not be read").size(), 1);
        other.release();
        Database::setBusyTimeoutMs(5000);
        station.Timer1_Timer();

        QVERIFY(keptLists(folder, wholereads::plantOf(two.databaseA())));
        const QStringList aside = filesIn(folder, "Lists-replaced-*");
        QCOMPARE(aside.size(), folderInItsPlace ? 1 : 0);
        if (folderInItsPlace) {
            QVERIFY(QDir(QDir(folder).filePath(aside[0])).exists("in the way"));
            QCOMPARE(two.logged()
                         .filter(path + " could not be replaced: moved aside as " + aside[0])
                         .size(),
                     1);
        }
    }
};

QTEST_MAIN(TestStationPlants)
#include "test_station_plants.moc"
