#include <QDir>
#include <QTest>
#include <cstdio>

#include "file_size_limit.h"
#include "plant_zone.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "test_plant.h"

namespace {

// The day the clocks repeat an hour in Chicago.
const QDate kRepeatingDay(2026, 11, 1);

const QString kLine = "00012345 Press Crew    Bindery, Stitching   09:30:15     03004";
const QString kOther = "00012346 Maria Lopez   Press, Running       08:00:00     02002";

posting::Request request(const TestPlant& plant, const QString& code = "02") {
    return {
        kLine, TestPlant::kNow, code, plant.databaseFile(), plant.dataFolder(), plant.dataFolder()};
}

}  // namespace

class TestPostingRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsRowsOpenPostingAndMonthlyLine() {
        TestPlant plant(true);
        plant.write("LogFile.Dat", openpostings::content({kOther}));
        const posting::Result result = posting::recordPosting(request(plant));
        QVERIFY(result.ok());
        QCOMPARE(result.openPostings, (QStringList{kOther, kLine}));
        QCOMPARE(plant.read("LogFile.Dat"), openpostings::content({kOther, kLine}));
        QCOMPARE(plant.read("WX2612.dat"), "14 " + kLine.toLatin1() + "\r\n");
        QCOMPARE(plant.column("SELECT Job || Emplid || Code FROM JOB"), QStringList{"0001234502"
                                                                                    "03004"});
        QCOMPARE(plant.column("SELECT EMPLID || JOB || OPCODE FROM MODA"), QStringList{"02"
                                                                                       "00012345"
                                                                                       "03004"});
    }

    // A posting that cannot be written whole leaves nothing behind and says why.
    void failureLeavesNothingHalfWritten_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        using F = posting::Failure;
        QTest::newRow("database locked")
            << "locked" << int(F::Database) << "in use by another station";
        QTest::newRow("database missing")
            << "no database" << int(F::Database) << "could not be written";
        QTest::newRow("employee unknown")
            << "no employee" << int(F::NoEmployee) << "No employee is named \"Press Crew\"";
        QTest::newRow("job closed since its check")
            << "job closed" << int(F::JobNotOpen) << "no longer active";
        QTest::newRow("job archived since its check")
            << "job archived" << int(F::JobNotOpen) << "no longer active";
        QTest::newRow("station folder missing")
            << "no station folder" << int(F::OpenPostings) << "open-postings file";
        QTest::newRow("open postings unreadable")
            << "log is folder" << int(F::OpenPostings) << "open-postings file";
        QTest::newRow("open postings on a full disk")
            << "log on a full disk" << int(F::OpenPostings)
            << "open-postings file could not be written: No space left on device";
        QTest::newRow("monthly file unwritable")
            << "monthly is folder" << int(F::MonthlyFile) << "monthly activity file";
        QTest::newRow("data folder missing")
            << "no data folder" << int(F::MonthlyFile) << "monthly activity file";
    }
    void failureLeavesNothingHalfWritten() {
        QFETCH(QString, fault);
        QFETCH(int, failure);
        QFETCH(QString, message);
        TestPlant plant(true);
        const QByteArray openBefore = openpostings::content({kOther});
        plant.write("LogFile.Dat", openBefore);
        posting::Request r = request(plant);
        std::optional<Database> otherStation;
        const QString missing = QDir(plant.programFolder()).filePath("missing");
        if (fault == "locked") {
            otherStation.emplace(Database::open(plant.databaseFile()));
            QVERIFY(otherStation->execute("BEGIN EXCLUSIVE"));
        } else if (fault == "no database") {
            r.databaseFile = QDir(missing).filePath("DOVovu.dud");
        } else if (fault == "no employee") {
            r.employeeCode = "77";
            plant.exec("DELETE FROM EMPLOYEES WHERE EmplID = '02'");
        } else if (fault == "job closed") {
            plant.exec("UPDATE JOBLOG SET Status = 1 WHERE Job = ?", {PostingLine::jobOf(kLine)});
        } else if (fault == "job archived") {
            plant.exec("DELETE FROM JOBLOG WHERE Job = ?", {PostingLine::jobOf(kLine)});
        } else if (fault == "no station folder") {
            r.stationFolder = missing;
        } else if (fault == "log is folder") {
            QFile::remove(plant.file("LogFile.Dat"));
            QVERIFY(QDir(plant.dataFolder()).mkdir("LogFile.Dat"));
        } else if (fault == "log on a full disk") {
            QFile::remove(plant.file("LogFile.Dat"));
            QVERIFY(QFile::link("/dev/full", plant.file("LogFile.Dat")));
        } else if (fault == "monthly is folder") {
            QVERIFY(QDir(plant.dataFolder()).mkdir("WX2612.dat"));
        } else if (fault == "no data folder") {
            r.dataFolder = missing;
        }

        const posting::Result result = posting::recordPosting(r);
        if (otherStation) otherStation->execute("ROLLBACK");
        QCOMPARE(int(result.failure), failure);
        QVERIFY(!result.rowsLeftBehind);
        const QString shown = posting::failureMessage(result, PostingLine::nameFieldOf(kLine));
        QVERIFY2(shown.startsWith("The posting was NOT saved.") && shown.contains(message),
                 qPrintable(shown));
        QCOMPARE(plant.rowCount("JOB"), 0);
        QCOMPARE(plant.rowCount("MODA"), 0);
        if (!fault.startsWith("log ")) QCOMPARE(plant.read("LogFile.Dat"), openBefore);
        QCOMPARE(plant.read("WX2612.dat"), QByteArray());
    }

    // The reserved job and the shift-information job the shift events post to have no open
    // job row and take postings all the same.
    void reservedAndShiftJobsTakePostings() {
        TestPlant plant(true);
        const QString shiftJob =
            "000" + plant.column("SELECT OpCode FROM CONCUR WHERE recnum = 5").value(0);
        for (const QString& job : {QStringLiteral("00099999"), shiftJob}) {
            posting::Request r = request(plant);
            r.line = job + kLine.mid(8);
            QVERIFY2(posting::recordPosting(r).ok(), qPrintable(job));
        }
        QCOMPARE(plant.rowCount("MODA"), 2);
    }

    // A database file put in place of the old one (a restored copy) receives the next posting.
    void postsIntoTheFileNowUnderTheName() {
        TestPlant plant(true);
        const QString fresh = QDir(plant.programFolder()).filePath("fresh.dud");
        QVERIFY(QFile::copy(plant.databaseFile(), fresh));
        QVERIFY(posting::recordPosting(request(plant)).ok());
        QVERIFY(std::rename(QFile::encodeName(fresh).constData(),
                            QFile::encodeName(plant.databaseFile()).constData()) == 0);
        QVERIFY(posting::recordPosting(request(plant)).ok());
        QCOMPARE(plant.rowCount("JOB"), 1);
        QCOMPARE(plant.rowCount("MODA"), 1);
    }

    // The station's connection stays open between scans but holds no lock: another station
    // writes at once after the scan's checks and after the posting.
    void keptConnectionLeavesTheDatabaseFree() {
        TestPlant plant(true);
        const QStringList openJobs = plant.column("SELECT Job FROM JOBLOG WHERE Status = 0");
        QVERIFY(!openJobs.isEmpty());
        int written = 0;
        const auto otherStationWrites = [&] {
            const LockWaitBudget noWait(0);
            Database other = Database::open(plant.databaseFile());
            return other.execute("INSERT INTO DEPTS (DeptID, Dept) VALUES (?, 'Other')",
                                 {QString::number(70 + ++written)});
        };
        posting::ScanQuestions scan(plant.databaseFile(), "03004");
        QVERIFY(scan.jobIsOpen(openJobs.first()).found());
        QVERIFY(otherStationWrites());
        QVERIFY(scan.operationIsThePlants("03004").found());
        QVERIFY(scan.operationIsThePlants("03001").found());  // not the one shown: asked alone
        QVERIFY(otherStationWrites());
        QVERIFY(posting::recordPosting(request(plant)).ok());
        QVERIFY(otherStationWrites());
    }

    // A connection kept open by the caller posts the same way.
    void postsOnAKeptConnection() {
        TestPlant plant(true);
        Database db = Database::open(plant.databaseFile());
        for (int i = 0; i < 3; ++i) QVERIFY(posting::recordPosting(db, request(plant)).ok());
        QCOMPARE(plant.rowCount("JOB"), 3);
        QCOMPARE(plant.rowCount("MODA"), 3);
        QCOMPARE(plant.read("LogFile.Dat"), openpostings::content({kLine}));
        QCOMPARE(plant.read("WX2612.dat"), ("14 " + kLine.toLatin1() + "\r\n").repeated(3));
    }

    // A kept posting's clock is read back from its file without its offset from UTC: in the hour
    // the clocks repeat it may come back as the other occurrence, and is still found recorded,
    // never written twice. Chicago, 2026-11-01: 01:10 is 06:10 UTC (CDT) and 07:10 UTC (CST).
    void keptPostingOfTheRepeatedHourIsRecordedOnce_data() {
        QTest::addColumn<QString>("recordedAt");  // UTC
        QTest::addColumn<QString>("readBackAt");
        QTest::newRow("recorded in the second occurrence") << "07:10:05"
                                                           << "06:10:05";
        QTest::newRow("recorded in the first occurrence") << "06:10:05"
                                                          << "07:10:05";
    }
    void keptPostingOfTheRepeatedHourIsRecordedOnce() {
        QFETCH(QString, recordedAt);
        QFETCH(QString, readBackAt);
        const PlantZone zone("America/Chicago");
        TestPlant plant(true);
        posting::Request kept = request(plant);
        kept.at = PlantZone::readingAt(kRepeatingDay, recordedAt);
        QVERIFY(posting::recordPosting(kept).ok());
        kept.at = PlantZone::readingAt(kRepeatingDay, readBackAt);
        kept.completeWhenRecorded = true;
        QVERIFY(posting::recordPosting(kept).ok());
        QCOMPARE(plant.rowCount("JOB"), 1);
        QCOMPARE(plant.rowCount("MODA"), 1);
    }

    // A kept posting's clock comes back from its file as the instant it was: in the hour the
    // clocks repeat as the same one of the two, every other time as the plain reading it always
    // was (a file an earlier version wrote reads as before).
    void keptPostingsClockComesBackAsTheSameInstant_data() {
        QTest::addColumn<QString>("at");  // UTC
        QTest::addColumn<QString>("written");
        QTest::newRow("first of the repeated hour") << "06:10:05"
                                                    << "2026-11-01T01:10:05.000-05:00";
        QTest::newRow("second of the repeated hour") << "07:10:05"
                                                     << "2026-11-01T01:10:05.000-06:00";
        QTest::newRow("after it") << "08:10:05"
                                  << "2026-11-01T02:10:05.000";
    }
    void keptPostingsClockComesBackAsTheSameInstant() {
        QFETCH(QString, at);
        QFETCH(QString, written);
        const PlantZone zone("America/Chicago");
        const QDateTime reading = PlantZone::readingAt(kRepeatingDay, at);
        const pending::Entry kept{PostingLine::build({"00012345", "Press Crew", "Bindery",
                                                      "Stitching", reading.time(), "03004"}),
                                  reading, "02"};
        const QByteArray line = pending::lineOf(kept);
        QVERIFY2(line.startsWith(written.toLatin1() + '\t'), line.constData());
        const QList<pending::Entry> read = pending::entries(line);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].at.toMSecsSinceEpoch(), kept.at.toMSecsSinceEpoch());
    }

    // A line that does not fit whole must not stay in part: the next posting's line would be
    // joined to it and both would be misread.
    void monthlyLineIsAppendedWholeOrNotAtAll() {
        TestPlant plant(true);
        const QByteArray earlier = monthly::lineBytes(TestPlant::kNow.date(), kLine);
        plant.write("WX2612.dat", earlier);
        monthly::AppendResult appended;
        {
            FileSizeLimit limit(earlier.size() + 20);
            appended = monthly::PostFile(plant.dataFolder(), TestPlant::kNow, kLine);
        }
        QVERIFY(!appended.ok);
        QCOMPARE(plant.read("WX2612.dat"), earlier);
    }

    // A monthly file whose last line was cut (a crash mid-write, a copy cut short): the next
    // posting's line starts a line of its own and reads back whole.
    void monthlyLineAfterACutLineStartsALineOfItsOwn_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray whole = monthly::lineBytes(TestPlant::kNow.date(), kOther);
        const QByteArray line = monthly::lineBytes(TestPlant::kNow.date(), kLine);
        QTest::newRow("cut line") << whole.left(30) << whole.left(30) + "\r\n" + line;
        QTest::newRow("whole line") << whole << whole + line;
        QTest::newRow("ends in LF") << whole.chopped(2) + "\n" << whole.chopped(2) + "\n" + line;
        QTest::newRow("empty file") << QByteArray() << line;
    }
    void monthlyLineAfterACutLineStartsALineOfItsOwn() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TestPlant plant(true);
        plant.write("WX2612.dat", before);
        QVERIFY(posting::recordPosting(request(plant)).ok());
        QCOMPARE(plant.read("WX2612.dat"), after);
        QVERIFY(monthly::hasLine(plant.dataFolder(), TestPlant::kNow, kLine).found());
    }

    // The month's file is opened before a posting's rows and written after them: one removed or
    // replaced in between (old months deleted, a copy put back) gets the line under its name, not
    // the handle of a file no longer in the folder.
    void monthlyLineGoesToTheFileUnderItsName_data() {
        QTest::addColumn<bool>("putBack");
        QTest::addColumn<QByteArray>("after");
        const QByteArray other = monthly::lineBytes(TestPlant::kNow.date(), kOther);
        const QByteArray line = monthly::lineBytes(TestPlant::kNow.date(), kLine);
        QTest::newRow("removed") << false << line;
        QTest::newRow("replaced") << true << other + line;
    }
    void monthlyLineGoesToTheFileUnderItsName() {
        QFETCH(bool, putBack);
        QFETCH(QByteArray, after);
        TestPlant plant(true);
        plant.write("WX2612.dat", "earlier\r\n");
        monthly::MonthFile month;
        QVERIFY(month.open(plant.dataFolder(), TestPlant::kNow).ok);
        const QString path = QDir(plant.dataFolder()).filePath("WX2612.dat");
        if (putBack) {
            plant.write("copy.dat", monthly::lineBytes(TestPlant::kNow.date(), kOther));
            QVERIFY(std::rename(QFile::encodeName(QDir(plant.dataFolder()).filePath("copy.dat")),
                                QFile::encodeName(path)) == 0);
        } else {
            QVERIFY(QFile::remove(path));
        }
        QVERIFY(month.append(kLine).ok);
        QCOMPARE(plant.read("WX2612.dat"), after);
    }

    // When no work file can be made beside LogFile.Dat, a posting that is taken back must still
    // leave the open postings as they were, not list a posting it reports as not saved.
    void refusedPostingLeavesTheOpenPostingsAsTheyWere() {
        TestPlant plant(true);
        const QByteArray before = openpostings::content({kOther});
        plant.write("LogFile.Dat", before);
        QVERIFY(QDir(plant.dataFolder()).mkdir(openpostings::kWorkFileName));
        const QString missing = QDir(plant.programFolder()).filePath("missing");
        const posting::Result result = posting::recordPosting(
            {kLine, TestPlant::kNow, "02", plant.databaseFile(), missing, plant.dataFolder()});
        QCOMPARE(int(result.failure), int(posting::Failure::MonthlyFile));
        QCOMPARE(plant.rowCount("MODA"), 0);
        QCOMPARE(plant.read("LogFile.Dat"), before);
    }
};

QTEST_MAIN(TestPostingRecord)
#include "test_posting_record.moc"
