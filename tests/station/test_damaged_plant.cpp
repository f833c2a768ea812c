// A station started on damaged or incomplete files: each damage named once, with what to do, and
// nothing of it taken as the plant's data. The service alone: what a window shows of it is the
// station window's test.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

#include "common/event_log.h"
#include "common/program_state.h"
#include "file_size_limit.h"
#include "service_station.h"
#include "test_plant.h"

namespace {

QByteArray garbage(int size) {
    QByteArray bytes;
    quint32 value = 12345;
    for (int i = 0; i < size; ++i) {
        value = value * 1103515245u + 12345u;
        bytes += char(value >> 16);
    }
    return bytes;
}

// The findings whose message a person is shown.
QList<station::Finding> said(const QList<station::Finding>& findings) {
    QList<station::Finding> shown;
    for (const station::Finding& finding : findings)
        if (!finding.message.isEmpty()) shown << finding;
    return shown;
}

QString logged(const TestPlant& plant) {
    return QString::fromUtf8(plant.read(eventlog::kFileName));
}

QByteArray record(const char* text) {
    return QByteArray(text).leftJustified(62, ' ');
}

const QByteArray kFirst = record("00012345 Tom Becker    Bindery, Stitching   07:30:00     03004");
const QByteArray kSecond = record("00012346 Ann Lee       Press, Running       09:05:00     02002");
const QByteArray kThird = record("00012350 Press Crew    Bindery, Cutting     08:10:00     03001");

QStringList recordsOf(std::initializer_list<QByteArray> records) {
    QStringList texts;
    for (const QByteArray& r : records) texts << QString::fromLatin1(r);
    return texts;
}

QStringList asideFiles(const TestPlant& plant) {
    return QDir(plant.dataFolder()).entryList({"LogFile-damaged-*"}, QDir::Files | QDir::Dirs);
}

}  // namespace

class TestDamagedPlant : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedDatabaseIsNamedOnce_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("remedy");
        const QString restore = "Restore the database from its last backup";
        QTest::newRow("missing") << "missing"
                                 << "does not exist"
                                 << "File > Path";
        QTest::newRow("empty") << "empty"
                               << "is empty" << restore;
        QTest::newRow("not a database") << "garbage"
                                        << "is not a database" << restore;
        QTest::newRow("truncated") << "truncated"
                                   << "is damaged" << restore;
        // The tables all there, the last rows' pages gone: an unfinished copy.
        QTest::newRow("cut at its end") << "cut"
                                        << "is damaged" << restore;
        QTest::newRow("no employees") << "DROP TABLE EMPLOYEES"
                                      << "lacks the table EMPLOYEES" << restore;
        QTest::newRow("no job log") << "DROP TABLE JOBLOG"
                                    << "lacks the table JOBLOG" << restore;
        QTest::newRow("no operation names") << "ALTER TABLE OPN DROP COLUMN [Desc]"
                                            << "lacks the column Desc of the table OPN" << restore;
    }
    void damagedDatabaseIsNamedOnce() {
        QFETCH(QString, damage);
        QFETCH(QString, problem);
        QFETCH(QString, remedy);
        TestPlant plant(true);
        const QString file = plant.databaseFile();
        if (damage == "missing") {
            QVERIFY(QFile::remove(file));
        } else if (damage == "empty") {
            plant.write("DOVovu.dud", {});
        } else if (damage == "garbage") {
            plant.write("DOVovu.dud", garbage(8192));
        } else if (damage == "truncated") {
            plant.write("DOVovu.dud", plant.read("DOVovu.dud").left(5 * 4096));
        } else if (damage == "cut") {
            plant.exec("CREATE TABLE Filler(x)");
            plant.exec(
                "INSERT INTO Filler WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                "FROM n WHERE i < 2000) SELECT randomblob(500) FROM n");
            const QByteArray whole = plant.read("DOVovu.dud");
            plant.write("DOVovu.dud", whole.left(whole.size() - 8 * 4096));
        } else {
            plant.exec(damage);
        }
        const QByteArray before = QFileInfo::exists(file) ? plant.read("DOVovu.dud") : QByteArray();
        ServiceStation s(plant);
        const auto shown = said(s.startUp());
        QCOMPARE(shown.size(), 1);
        const QString text = shown[0].message;
        QVERIFY2(text.contains(QDir::toNativeSeparators(file) + " " + problem), qPrintable(text));
        QVERIFY2(text.contains(remedy), qPrintable(text));
        QVERIFY(shown[0].choosePlantFolder);
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);
        QCOMPARE(QFileInfo::exists(file) ? plant.read("DOVovu.dud") : QByteArray(), before);
        // Logged once, when found, in the words the screen shows.
        QCOMPARE(logged(plant).count(QDir::toNativeSeparators(file) + " " + problem), 1);
        QVERIFY(!logged(plant).contains("could not be brought up"));
    }

    // The operation's name read from a column the plant lacks is never its column's name.
    void noPostingCarriesAColumnName() {
        TestPlant plant(true);
        plant.exec("ALTER TABLE OPN DROP COLUMN [Desc]");
        ServiceStation s(plant);
        s.startUp();
        s.scanAll({"02", "03004", "00012345"});
        QVERIFY(!plant.read("LogFile.Dat").contains("Desc"));
    }

    // A line of the path check file that names no folder: the station's files stay in the
    // default folder, never in a relative one. Damage is named (the file, not its content) with
    // what to do, logged when found; lines only empty are no damage.
    void pathCheckFile_data() {
        QTest::addColumn<QByteArray>("content");  // @: the plant's data folder
        QTest::addColumn<bool>("damaged");
        QTest::newRow("empty second line") << QByteArray("@\r\n\r\n") << false;
        QTest::newRow("one line") << QByteArray("@\r\n") << false;
        QTest::newRow("empty first line") << QByteArray("\r\n@\r\n") << false;
        QTest::newRow("control characters") << QByteArray("\x01\x02\r\n\x03", 5) << true;
        QTest::newRow("garbage") << garbage(300) << true;
    }
    void pathCheckFile() {
        QFETCH(QByteArray, content);
        QFETCH(bool, damaged);
        TestPlant plant(true);
        content.replace("@", plant.dataFolder().toLatin1());
        plant.write("qvhalck.dat", content);
        ServiceStation s(plant);
        const auto shown = said(s.startUp());
        QCOMPARE(programState().DataPath, plant.dataFolder());
        QCOMPARE(programState().LocalDataPath, plant.dataFolder());
        QVERIFY(QFile::exists(plant.file("LogFile.Dat")));
        QVERIFY(!QFile::exists(QDir::current().filePath("LogFile.Dat")));
        QCOMPARE(shown.size(), damaged ? 1 : 0);
        if (!damaged) return;
        const QString named = QDir::toNativeSeparators(plant.file("qvhalck.dat"));
        QVERIFY2(shown[0].message.contains(named) && shown[0].message.contains("File > Path"),
                 qPrintable(shown[0].message));
        QVERIFY(shown[0].choosePlantFolder);
        QVERIFY(logged(plant).contains(named));
    }

    void databaseWithoutBreakCodes_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pathWindow");
        // The table is there without its rows: which rows, and where they are entered.
        QTest::newRow("empty CONCUR")
            << ""
            << "lacks rows the station needs:\r\n\r\n- the break codes (Break Codes (Lunch, "
               "etc.)): no code for Lunch (row 1), Break (row 2), Start Shift (row 3), End Shift "
               "(row 4), Shift Information (row 5)\r\n- the job-number counter (Change Job "
               "Number Start): none\r\n\r\nChoose File > Job Tracking > Individual, then File "
               "Maintenance, and enter each in the area named."
            << false;
        // No such table: not a plant database, or not the one the folder should hold.
        QTest::newRow("no CONCUR table")
            << "DROP TABLE CONCUR"
            << "lacks the table CONCUR.\r\n\r\nRestore the database" << true;
    }
    void databaseWithoutBreakCodes() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(bool, pathWindow);
        TestPlant plant;
        if (!setup.isEmpty()) plant.exec(setup);
        ServiceStation s(plant);
        const auto findings = s.startUp();
        const auto shown = said(findings);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].message.contains(message), qPrintable(shown[0].message));
        const bool pathChosen = std::any_of(findings.begin(), findings.end(),
                                            [](const auto& f) { return f.choosePlantFolder; });
        QCOMPARE(pathChosen, pathWindow);
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);
        QVERIFY(s.station.shiftJob().isEmpty());
        QVERIFY(s.station.breakCodes().lunch.isEmpty());
    }

    // The folder is right, the open-postings file alone cannot be written (a folder stands where
    // it should be): the message names the file and what to do, the log says it at once, and no
    // other folder is asked for.
    void unwritableOpenPostingsFileIsNamed() {
        TestPlant plant(true);
        QVERIFY(QDir(plant.dataFolder()).mkdir("LogFile.Dat"));
        ServiceStation s(plant);
        const auto findings = s.startUp();
        const QString named = QDir::toNativeSeparators(plant.file("LogFile.Dat"));
        QCOMPARE(findings.size(), 1);
        QVERIFY2(findings[0].message.contains(named) && findings[0].message.contains("writable"),
                 qPrintable(findings[0].message));
        QVERIFY(!findings[0].choosePlantFolder);
        QVERIFY(logged(plant).contains(named));
        QCOMPARE(programState().DataPath, plant.dataFolder());
    }

    // Every whole record stays an open posting, in its order; only what is none is set aside,
    // in a plain text file beside it, one stretch a line, named in the log and the title.
    void damagedOpenPostingsLinesAreSetAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QByteArray>("aside");
        QTest::addColumn<int>("lines");
        const QByteArray junk = "Total hours this week, all departments, as of Friday 14:00 ok.";
        QByteArray control = kFirst;
        control[30] = '\x01';
        QTest::newRow("two good records and a damaged one")
            << kFirst + junk + kSecond << recordsOf({kFirst, kSecond}) << junk + "\r\n"
            << 1;
        QTest::newRow("a record cut short at the end")
            << kFirst + kSecond.left(40) << recordsOf({kFirst}) << kSecond.left(40) + "\r\n"
            << 1;
        QTest::newRow("a byte lost inside a record")
            << kFirst + kSecond.left(20) + kSecond.mid(21) + kThird << recordsOf({kFirst, kThird})
            << kSecond.left(20) + kSecond.mid(21) + "\r\n"
            << 1;
        QTest::newRow("a control character")
            << control + kSecond << recordsOf({kSecond}) << control + "\r\n"
            << 1;
        QTest::newRow("damage at both ends")
            << junk + kFirst + kSecond + junk.left(9) << recordsOf({kFirst, kSecond})
            << junk + "\r\n" + junk.left(9) + "\r\n"
            << 2;
        QTest::newRow("nothing but garbage")
            << garbage(200) << QStringList{} << garbage(200) + "\r\n"
            << 1;
    }
    void damagedOpenPostingsLinesAreSetAside() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, kept);
        QFETCH(QByteArray, aside);
        QFETCH(int, lines);
        TestPlant plant(true);
        plant.write("LogFile.Dat", content);
        ServiceStation s(plant);
        const auto findings = s.startUp();
        QCOMPARE(s.station.openPostings(), kept);
        QCOMPARE(plant.read("LogFile.Dat"), kept.join("").toLatin1());
        QCOMPARE(asideFiles(plant).size(), 1);
        const QString asideName = asideFiles(plant).first();
        QVERIFY(asideName.endsWith(".txt"));
        QCOMPARE(plant.read(asideName), aside);
        QCOMPARE(findings.size(), 1);
        QVERIFY2(findings[0].message.contains(asideName), qPrintable(findings[0].message));
        QVERIFY(!findings[0].choosePlantFolder);
        QVERIFY(logged(plant).contains(asideName));
        QCOMPARE(s.station.title().caption, QString("%1 damaged %2 of LogFile.Dat set aside")
                                                .arg(lines)
                                                .arg(lines == 1 ? "line" : "lines"));
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);

        // The next posting goes into the file kept; the title names the damaged lines' file until
        // a person has dealt with it and taken it away.
        s.scanAll({"04", "03004", "00012345"});
        QCOMPARE(plant.read("LogFile.Dat").size(), (kept.size() + 1) * 62);
        QCOMPARE(s.station.title().caption,
                 "Damaged lines of LogFile.Dat set aside: see " + asideName);
        QCOMPARE(s.station.title().tone, station::Tone::Refusal);
        s.station.tick();
        QCOMPARE(s.station.title().caption,
                 "Damaged lines of LogFile.Dat set aside: see " + asideName);
        QVERIFY(QFile::remove(plant.file(asideName)));
        s.station.tick();
        QCOMPARE(s.station.title().caption, QString::fromLatin1(station::kStationTitle));
    }

    // Where the damaged lines cannot be set aside (a folder in the way, a disk with no room for
    // them), the file is left whole for a person to move: nothing of it is taken out, nothing
    // listed, and no part of the lines is left in a file of their own.
    void damagedLinesThatCannotBeSetAsideStayInTheFile_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("a folder in the way") << false;
        QTest::newRow("a full disk") << true;
    }
    void damagedLinesThatCannotBeSetAsideStayInTheFile() {
        QFETCH(bool, diskFull);
        TestPlant plant(true);
        const QByteArray content = kFirst + garbage(62) + kSecond;
        plant.write("LogFile.Dat", content);
        const QString asideName =
            "LogFile-damaged-" + TestPlant::kNow.toString("yyyyMMdd-HHmmss") + ".txt";
        if (!diskFull) QVERIFY(QDir(plant.dataFolder()).mkdir(asideName));
        ServiceStation s(plant);
        QList<station::Finding> findings;
        {
            std::optional<FileSizeLimit> full;
            if (diskFull) full.emplace(30);
            findings = s.startUp();
        }
        QCOMPARE(asideFiles(plant), diskFull ? QStringList{} : QStringList{asideName});
        QCOMPARE(plant.read("LogFile.Dat"), content);
        QCOMPARE(s.station.openPostings(), QStringList{});
        QCOMPARE(findings.size(), 1);
        QVERIFY2(findings[0].message.contains("cannot be set aside"),
                 qPrintable(findings[0].message));
        if (!diskFull) QVERIFY(logged(plant).contains("cannot be set aside"));  // no room for it
    }
};

QTEST_GUILESS_MAIN(TestDamagedPlant)
#include "test_damaged_plant.moc"
