/*
 * Tests for the station's open-postings file, LogFile.Dat: each test builds a plant folder, works
 * on it through OpenPostingsFile and compares what the calls return with the bytes the file holds
 * afterwards. LoadLogFile adds or replaces one employee's record and hands back the whole list,
 * FindEmplPosting tells found, none or failed apart, and RebuildLogFile keeps what a rule keeps
 * through the work file LogTemp.Dat. A call that fails returns no list and leaves errorNumber and
 * errorString set, and the old file stays whole.
 */
#include <QDir>
#include <QTest>

#include "station/posting/open_postings_file.h"
#include "station/posting/posting_line.h"
#include "test_plant.h"

namespace {

// One record of the file: the job first, then the employee's name in a 13-character field from
// byte 9. The time argument lets two postings of one name differ.
QString line(const QString& job, const QString& employee, const QString& time = "09:30:15") {
    return PostingLine::build(
        {job, employee, "Press", "Running", QTime::fromString(time), "02002"});
}

// The file's bytes for these records, in the form the station writes them, to seed a file or
// compare one.
QByteArray bytes(const QStringList& records) {
    return openpostings::content(records);
}

// A failure shows as a list no operation returns.
QStringList got(const std::optional<QStringList>& records) {
    // A test comparing this against the records it expects then fails and shows "<failed>" in the
    // message.
    return records.value_or(QStringList{"<failed>"});
}

}  // namespace

class TestOpenPostingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each load answers with the file's records after it; a name already there loses its old
    // record, and the new one comes first.
    void loadLogFileKeepsOneRecordPerName() {
        TestPlant plant;
        OpenPostingsFile file(plant.dataFolder());
        const QString crew = line("00012345", "Press Crew");
        QCOMPARE(got(file.LoadLogFile(crew)), QStringList{crew});
        QCOMPARE(plant.read("LogFile.Dat"), crew.toLatin1());

        const QString maria = line("00012346", "Maria Lopez");
        const QString crewAgain = line("00012347", "Press Crew", "10:00:00");
        file.LoadLogFile(maria);
        QCOMPARE(got(file.LoadLogFile(crewAgain)), (QStringList{crewAgain, maria}));
        // Names alike in their first 13 characters share one record.
        const QString maintenance = line("00012348", "Maintenance Crew");
        // "Maintenance Crew" and "Maintenance Crew Lead" both cut to "Maintenance C", so the
        // lead's posting replaces the crew's.
        const QString maintenanceLead = line("00012349", "Maintenance Crew Lead");
        file.LoadLogFile(maintenance);
        file.LoadLogFile(maintenanceLead);
        QCOMPARE(plant.read("LogFile.Dat"), bytes({crewAgain, maria, maintenanceLead}));
    }

    void recordsAreWindows1252Bytes() {
        TestPlant plant;
        OpenPostingsFile file(plant.dataFolder());
        const QString zoe = line("00012345", "Zoë Brontë");
        QCOMPARE(got(file.LoadLogFile(zoe)), QStringList{zoe});
        // One record is 62 bytes: "Zoë Brontë" takes one byte a character, with ë as 0xEB, and is
        // padded with three blanks to fill its 13-character field.
        QCOMPARE(plant.read("LogFile.Dat").size(), 62);
        QCOMPARE(plant.read("LogFile.Dat").mid(9, 13), QByteArray("Zo\xEB Bront\xEB   "));
        QVERIFY(file.FindEmplPosting("Zoë Brontë").found());
    }

    void employeeTest_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("crew");
        QTest::addColumn<bool>("crewLead");
        QTest::newRow("Crew") << "Crew" << true << false;
        QTest::newRow("Crew Lead") << "Crew Lead" << false << true;
        QTest::newRow("13-character field") << "Crew         " << true << false;
        QTest::newRow("leading blanks") << "  Crew" << true << false;
        QTest::newRow("prefix") << "Cre" << false << false;
        QTest::newRow("other case") << "crew" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blanks") << "   " << false << false;
    }
    // The display is matched against the whole name field, leading and trailing blanks aside and
    // letter case kept. "Cre" is only a prefix of "Crew", so it does not pass, and blanks alone
    // match no record.
    void employeeTest() {
        QFETCH(QString, display);
        QFETCH(bool, crew);
        QFETCH(bool, crewLead);
        QCOMPARE(openpostings::passesEmployeeTest(line("00012345", "Crew"), display), crew);
        QCOMPARE(openpostings::passesEmployeeTest(line("00012345", "Crew Lead"), display),
                 crewLead);
    }

    void validRecord_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("listed");
        QTest::newRow("posting") << line("00012345", "Crew") << true << true;
        QTest::newRow("blanks") << QString(62, u' ') << false << false;
        QTest::newRow("job zero") << line("00000000", "Crew") << false << true;
        QTest::newRow("letters") << "ABCDE" + QString(57, u' ') << false << true;
    }
    // Listed at start-up and valid differ: a job of zeros or of letters is still listed, while a
    // blank record is neither listed nor valid.
    void validRecord() {
        QFETCH(QString, record);
        QFETCH(bool, valid);
        QFETCH(bool, listed);
        QCOMPARE(openpostings::isValidRecord(record), valid);
        QCOMPARE(openpostings::isListedAtStartUp(record), listed);
    }

    void findEmplPosting() {
        TestPlant plant;
        OpenPostingsFile file(plant.dataFolder());
        // A missing file is made empty and answers none. "Crew" later finds nothing in "Crew Lead"
        // because the whole field must match.
        QVERIFY(file.FindEmplPosting("Crew").none());
        QVERIFY(QFile::exists(plant.file("LogFile.Dat")));
        plant.write("LogFile.Dat",
                    bytes({line("00012345", "Crew Lead"), line("00012346", "Bindery")}));
        QVERIFY(file.FindEmplPosting("Crew").none());
        QVERIFY(file.FindEmplPosting("Bindery").found());
        // A file that cannot be read is not a file without the posting.
        TestPlant other;
        // A folder in the file's place makes the read fail, which must not read as none.
        QVERIFY(QDir(other.dataFolder()).mkdir("LogFile.Dat"));
        QVERIFY(OpenPostingsFile(other.dataFolder()).FindEmplPosting("Bindery").failed());
    }

    void rebuildKeepsWhatTheRuleKeeps() {
        TestPlant plant;
        const QStringList records{line("00012345", "Crew"), QString(62, u' '),
                                  line("00012346", "Crew Lead"), line("00012347", "Bindery")};
        plant.write("LogFile.Dat", bytes(records));
        OpenPostingsFile file(plant.dataFolder());
        // The rule keeps a record when it returns true; here blanks and Crew's posting go.
        const auto kept = file.RebuildLogFile([](const QString& record) {
            return openpostings::isValidRecord(record) &&
                   !openpostings::passesEmployeeTest(record, "Crew");
        });
        const QStringList expected{records[2], records[3]};
        QCOMPARE(got(kept), expected);
        QCOMPARE(plant.read("LogFile.Dat"), bytes(expected));
        QVERIFY(!QFile::exists(plant.file("LogTemp.Dat")));
    }

    void rebuildOfAnEmptyOrMissingFile() {
        TestPlant plant;
        OpenPostingsFile file(plant.dataFolder());
        // With no file, the rebuild leaves an empty file in its place.
        QCOMPARE(got(file.RebuildLogFile(openpostings::isValidRecord)), QStringList{});
        QVERIFY(QFile::exists(plant.file("LogFile.Dat")));
        QCOMPARE(plant.read("LogFile.Dat"), QByteArray());
    }

    void rebuildRemovesALeftOverWorkFile() {
        TestPlant plant;
        // A work file left from an earlier rebuild adds nothing to the result and is gone after
        // it.
        plant.write("LogTemp.Dat", bytes({line("00012399", "Left Over")}));
        plant.write("LogFile.Dat", bytes({line("00012345", "Crew")}));
        OpenPostingsFile file(plant.dataFolder());
        QCOMPARE(got(file.RebuildLogFile(openpostings::isValidRecord)),
                 QStringList{line("00012345", "Crew")});
        QVERIFY(!QFile::exists(plant.file("LogTemp.Dat")));
    }

    // Whatever stops a rebuild, the old file stays whole: it is replaced only by a finished one.
    void failedRebuildLeavesTheFileWhole() {
        TestPlant plant;
        const QByteArray before = bytes({line("00012345", "Crew"), line("00012346", "Bindery")});
        plant.write("LogFile.Dat", before);
        // A folder of the work file's name stops the rebuild before LogFile.Dat is touched.
        QVERIFY(QDir(plant.dataFolder()).mkdir("LogTemp.Dat"));  // the work file cannot be made
        OpenPostingsFile file(plant.dataFolder());
        QVERIFY(!file.RebuildLogFile([](const QString&) { return false; }));
        QVERIFY(file.errorNumber() != 0);
        QVERIFY(!file.errorString().isEmpty());
        QCOMPARE(plant.read("LogFile.Dat"), before);
    }

    void missingFolderIsAnError() {
        // Both a read and a load fail when the folder is missing, and an error string is left to
        // tell why.
        OpenPostingsFile file(QDir::temp().filePath("no-such-station-folder"));
        QVERIFY(!file.read());
        QVERIFY(!file.LoadLogFile(line("00012345", "Crew")));
        QVERIFY(!file.errorString().isEmpty());
    }

    void restorePutsContentBack() {
        TestPlant plant;
        const QByteArray before = bytes({line("00012345", "Crew")});
        plant.write("LogFile.Dat", before);
        OpenPostingsFile file(plant.dataFolder());
        // The load changes the file; restore then writes the earlier bytes back in full.
        file.LoadLogFile(line("00012346", "Bindery"));
        QVERIFY(file.restore(before));
        QCOMPARE(plant.read("LogFile.Dat"), before);
    }
};

QTEST_MAIN(TestOpenPostingsFile)
#include "test_open_postings_file.moc"
