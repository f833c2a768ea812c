// A disk that runs full under the station (here the process's file size limit): no file it
// writes is believed written without checking, the postings it keeps stay where it reads them
// until they are recorded, and a scan it can neither record nor keep is said on screen.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "acting_as.h"
#include "common/program_state.h"
#include "database_holder.h"
#include "file_size_limit.h"
#include "posting_columns.h"
#include "service_station.h"
#include "station/lists_as_read.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting_line.h"
#include "station/settings_files.h"
#include "test_plant.h"
#include "whole_reads.h"

using postingcolumns::jobsPosted;

namespace {

pending::Plant plantOf(const TestPlant& plant) {
    return wholereads::plantOf(plant.databaseFile());
}

pending::Entry keptPosting(const QString& job, const QString& employee = "02") {
    return {PostingLine::build(
                {job, "Press Crew", "Bindery", "Stitching", TestPlant::kNow.time(), "03004"}),
            TestPlant::kNow, employee};
}

QStringList folderEntries(const TestPlant& plant) {
    return QDir(plant.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// One of the station's whole-file writes, of more than the file held.
bool writeWhole(const QString& file, const TestPlant& plant) {
    const QString folder = plant.dataFolder();
    if (file == pending::kFileName)
        return PendingPostingsFile(folder, plantOf(plant))
            .write({keptPosting("00012345"), keptPosting("00012346", "04")});
    if (file == settings::kPathCheckFile || file == settings::kIntervalFile)
        return settings::writeLines(QDir(folder).filePath(file), {folder, folder});
    if (file == station::kListsFileName) {
        station::ListsAsRead lists;
        lists.plant = plantOf(plant);
        lists.employees = {{"Press Crew", "02"}, {"Maria Lopez", "04"}};
        return station::keepLists(folder, lists);
    }
    return OpenPostingsFile(folder).keepOnly({keptPosting("00012345").line});
}

// The codes scanned while another program holds the database: the postings are kept.
void scanWhileHeld(ServiceStation& s, const TestPlant& plant, const QStringList& codes) {
    DatabaseHolder otherProgram(plant.databaseFile());
    s.scanAll(codes);
}

}  // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every file the station writes whole: a write cut short fails, the file keeps what it held
    // and nothing else is left in the folder.
    void aWholeFileKeepsWhatItHeldWhenTheDiskIsFull_data() {
        QTest::addColumn<QString>("file");
        for (const char* file :
             {pending::kFileName, settings::kPathCheckFile, settings::kIntervalFile,
              station::kListsFileName, openpostings::kFileName})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void aWholeFileKeepsWhatItHeldWhenTheDiskIsFull() {
        QFETCH(QString, file);
        TestPlant plant;
        ProgramState& state = programState();
        state.DataPath = state.LocalDataPath = plant.dataFolder();
        const QByteArray before = "1\r\n";
        plant.write(file, before);
        const QStringList entries = folderEntries(plant);
        bool written = true;
        {
            FileSizeLimit full(rlim_t(before.size()));
            written = writeWhole(file, plant);
        }
        QVERIFY(!written);
        QCOMPARE(plant.read(file), before);
        QCOMPARE(folderEntries(plant), entries);
        QVERIFY(writeWhole(file, plant));
    }

    // No room for the scan anywhere: nothing recorded, nothing kept, and the employee is told so
    // (with Pending.Dat named) and the title keeps it, rather than the boxes clearing as if saved.
    // A posting's note cut short by a full disk, over a file that held no posting: the note is
    // refused and nothing of it stays to be read as a damaged posting at the next start.
    void aNoteCutShortLeavesNoPartOfIt_data() {
        QTest::addColumn<int>("room");  // bytes of the note that fit
        QTest::newRow("nothing written") << 0;
        QTest::newRow("a part written") << 20;
    }
    void aNoteCutShortLeavesNoPartOfIt() {
        QFETCH(int, room);
        TestPlant plant;
        plant.write(pending::kFileName, "");
        bool noted = true;
        {
            PendingPostingsFile file(plant.dataFolder(), plantOf(plant));
            const FileSizeLimit full{rlim_t(room)};
            noted = file.note(keptPosting("00012345"));
        }
        QVERIFY(!noted);
        QCOMPARE(plant.read(pending::kFileName), QByteArray());
        const auto parsed = pending::parse(plant.read(pending::kFileName));
        QVERIFY(!parsed || parsed->damaged.isEmpty());
    }

    void aScanNeitherRecordedNorKeptIsSaidOnScreen() {
        TestPlant plant(true);
        ServiceStation s(plant);
        s.startUp();
        s.scanAll({"02", "03004"});
        {
            FileSizeLimit full(16);
            s.station.scan("00012345");
        }
        QCOMPARE(jobsPosted(plant), QStringList{});
        QCOMPARE(s.station.keptPostings(), 0);
        QVERIFY(!PendingPostingsFile(plant.dataFolder(), plantOf(plant)).hasAny());
        QCOMPARE(s.view.told.size(), 1);
        QVERIFY2(s.view.told[0].startsWith("The posting was NOT saved.") &&
                     s.view.told[0].contains("Nor could it be kept in Pending.Dat"),
                 qPrintable(s.view.told[0]));
        QCOMPARE(s.station.title().caption, "Not saved: scan job 00012345 again");
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);
    }

    // A shift event confirmed on a full disk: neither noted nor recorded, it is said on screen,
    // and the title asks for the event again in its dialog, not for its job, the time clock's,
    // which nobody can scan.
    void aShiftEventNeitherRecordedNorKeptIsAskedForAgain_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("title");
        QTest::newRow("lunch") << "Lunch" << "Not saved: enter the lunch again";
        QTest::newRow("break") << "Break" << "Not saved: enter the break again";
        QTest::newRow("start") << "Start" << "Not saved: enter the start of shift again";
        QTest::newRow("end") << "End" << "Not saved: enter the end of shift again";
    }
    void aShiftEventNeitherRecordedNorKeptIsAskedForAgain() {
        QFETCH(QString, event);
        QFETCH(QString, title);
        TestPlant plant(true);
        ServiceStation s(plant);
        s.startUp();
        {
            FileSizeLimit full(16);
            s.station.shiftButtonPressed(event);
            s.station.shiftEntered(event, "02");
            s.station.tick();
        }
        QCOMPARE(jobsPosted(plant), QStringList{});
        QCOMPARE(s.view.told.size(), 1);
        QVERIFY2(s.view.told[0].startsWith("The posting was NOT saved."),
                 qPrintable(s.view.told[0]));
        QCOMPARE(s.station.title().caption, title);
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);
    }

    // Pending.Dat holds two employees' kept postings when the disk fills: a badge scan (which
    // marks the employee's kept postings closed) and a job scan (which would join them) leave it
    // as it was, nothing is moved aside, the job scan is said not saved, and once there is room
    // again the kept postings are recorded.
    void keptPostingsOfOthersOutlastAFullDiskAndAreRecorded() {
        TestPlant plant(true);
        ServiceStation s(plant);
        s.startUp();
        scanWhileHeld(s, plant, {"02", "03004", "00012345", "04", "03001", "00012346"});
        QCOMPARE(s.station.keptPostings(), 2);
        const QByteArray kept = plant.read(pending::kFileName);
        {
            FileSizeLimit full(16);
            s.scanAll({"02", "03004", "00012346"});
        }
        QCOMPARE(plant.read(pending::kFileName), kept);
        QCOMPARE(QDir(plant.dataFolder()).entryList({"Pending-*"}), QStringList{});
        QCOMPARE(s.view.told.size(), 1);
        QVERIFY2(s.view.told[0].contains("could not be written") &&
                     s.view.told[0].contains("Pending.Dat"),
                 qPrintable(s.view.told[0]));
        QCOMPARE(s.station.title().caption, "Not saved: scan job 00012346 again");
        QVERIFY(!plant.read("JobTracking.log").contains("nothing to enter by hand"));

        s.station.tick();
        QCOMPARE(jobsPosted(plant), (QStringList{"00012345 02 03004", "00012346 04 03001"}));
        QCOMPARE(s.station.keptPostings(), 0);
        QVERIFY(!PendingPostingsFile(plant.dataFolder(), plantOf(plant)).hasAny());
    }

    // The disk fills half-way through the line a job scan or a confirmed lunch adds behind
    // postings kept for others: none of the line stays to be set aside in Refused.Dat as a
    // posting to enter by hand. The scan is said not saved, the lunch stays with the station to
    // be posted at the next tick, and the others' postings wait as they were.
    void aKeptLineCutHalfWayLeavesNoPartOfIt_data() {
        QTest::addColumn<bool>("lunch");
        QTest::addColumn<QStringList>("recorded");
        const QStringList others{"00012345 02 03004", "00012346 04 03001"};
        QTest::newRow("job scan") << false << others;
        QTest::newRow("lunch") << true << QStringList{"00009005 04 09001"} + others;
    }
    void aKeptLineCutHalfWayLeavesNoPartOfIt() {
        QFETCH(bool, lunch);
        QFETCH(QStringList, recorded);
        TestPlant plant(true);
        ServiceStation s(plant);
        s.startUp();
        scanWhileHeld(s, plant,
                      {"02", "03004", "00012345", "04", "03001", "00012346", "02", "03004"});
        const QByteArray kept = plant.read(pending::kFileName);
        {
            FileSizeLimit full(rlim_t(kept.size() + 20));
            if (lunch) {
                s.station.shiftButtonPressed("Lunch");
                s.station.shiftEntered("Lunch", "04");
            } else {
                s.station.scan("00012346");
            }
        }
        QCOMPARE(plant.read(pending::kFileName), kept);
        QVERIFY(!QFile::exists(plant.file(pending::kRefusedFileName)));
        QCOMPARE(QDir(plant.dataFolder()).entryList({"Pending-*"}), QStringList{});
        if (lunch) {
            QVERIFY(s.station.handedOverEvent());
        } else {
            QCOMPARE(s.view.told.size(), 1);
            QVERIFY2(s.view.told[0].startsWith("The posting was NOT saved.") &&
                         s.view.told[0].contains("Pending.Dat"),
                     qPrintable(s.view.told[0]));
        }

        s.station.tick();
        QStringList posted = jobsPosted(plant);
        posted.sort();
        QCOMPARE(posted, recorded);
        QCOMPARE(s.station.keptPostings(), 0);
        QVERIFY(!QFile::exists(plant.file(pending::kRefusedFileName)));
    }

    // A Pending.Dat the station's user may not rewrite is put aside; when the disk has room for
    // the new list but not for the marked copy, the file is moved aside as it stands: the copy is
    // never left empty with the postings gone.
    void aKeptFileInTheWayIsPutAsideWholeWhenItsCopyFails() {
        if (::geteuid() != 0) QSKIP("acting as another user needs root");
        TestPlant plant;
        const QList<pending::Entry> before{keptPosting("00012345"), keptPosting("00012346", "04")};
        const QByteArray held = pending::fileContent(plantOf(plant), before);
        plant.write(pending::kFileName, held);
        constexpr uid_t kStationUser = 4302;
        QCOMPARE(::chmod(QFile::encodeName(plant.programFolder()).constData(), 0755), 0);
        QCOMPARE(
            ::chown(QFile::encodeName(plant.dataFolder()).constData(), kStationUser, kStationUser),
            0);
        QCOMPARE(::chmod(QFile::encodeName(plant.file(pending::kFileName)).constData(), 0644), 0);
        const pending::Plant named = plantOf(plant);  // read as root: the user may not open it
        const QByteArray waiting = pending::fileContent(named, {before[1]});
        bool written = false;
        {
            const ActingAs station(kStationUser);
            FileSizeLimit full(rlim_t(waiting.size() + 10));
            written = PendingPostingsFile(plant.dataFolder(), named).write({before[1]});
        }
        QVERIFY(written);
        QCOMPARE(plant.read(pending::kFileName), waiting);
        const QStringList aside = QDir(plant.dataFolder()).entryList({"Pending-replaced-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(plant.read(aside[0]), held);
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
