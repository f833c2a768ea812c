// A station started on damaged or incomplete files: each damage named once, with what to do, and
// nothing of it taken as the plant's data.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "common/message_box.h"
#include "common/program_state.h"
#include "station/window/wexbury1.h"
#include "station_driver.h"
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

QStringList shownTexts() {
    QStringList texts;
    for (const auto& shown : MessageBox::shown()) texts << shown.text;
    return texts;
}

}  // namespace

class TestDamagedPlant : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MessageBox::clearShown(); }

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
        Wexbury1 station(plant.programFolder());
        station.startUp();
        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(QDir::toNativeSeparators(file) + " " + problem),
                 qPrintable(texts[0]));
        QVERIFY2(texts[0].contains(remedy), qPrintable(texts[0]));
        QCOMPARE(QFileInfo::exists(file) ? plant.read("DOVovu.dud") : QByteArray(), before);
        // Logged once, when found, in the words the screen shows.
        const QString log = QString::fromUtf8(plant.read("JobTracking.log"));
        QCOMPARE(log.count(QDir::toNativeSeparators(file) + " " + problem), 1);
        QVERIFY(!log.contains("could not be brought up"));
    }

    // The operation's name read from a column the plant lacks is never its column's name.
    void noPostingCarriesAColumnName() {
        TestPlant plant(true);
        plant.exec("ALTER TABLE OPN DROP COLUMN [Desc]");
        Wexbury1 station(plant.programFolder());
        station.startUp();
        scanAll(station, {"02", "03004", "00012345"});
        QVERIFY(!plant.read("LogFile.Dat").contains("Desc"));
    }

    void garbledPathFileGivesOneMessage() {
        TestPlant plant(true);
        plant.write("qvhalck.dat", garbage(300));
        Wexbury1 station(plant.programFolder());
        station.startUp();
        QCOMPARE(MessageBox::shown().size(), 1);
        // The file is named, not its content; the log has it before anyone answers.
        const QString named = QDir::toNativeSeparators(plant.file("qvhalck.dat"));
        QVERIFY2(shownTexts()[0].contains(named), qPrintable(shownTexts()[0]));
        QVERIFY(QString::fromUtf8(plant.read("JobTracking.log")).contains(named));
    }

    void openPostingsOfGarbageAreSetAside_data() {
        QTest::addColumn<QByteArray>("junk");
        QTest::newRow("bytes") << garbage(200);
        QByteArray printable;
        for (int i = 0; i < 186; ++i)
            printable += "abcdefghijklmnopqrstuvwxyz0123456789"[i * 7 % 36];
        QTest::newRow("letters and digits") << printable;
        QTest::newRow("a posting, then a line of another file") << QByteArray(
            "00012345 Tom Becker    Bindery, Stitching   07:30:00     03004"
            "Total hours this week, all departments, as of Friday 14:00 ok.");
    }
    void openPostingsOfGarbageAreSetAside() {
        QFETCH(QByteArray, junk);
        TestPlant plant(true);
        plant.write("LogFile.Dat", junk);
        Wexbury1 station(plant.programFolder());
        station.startUp();
        QCOMPARE(station.lstJob->count(), 0);
        const QStringList aside =
            QDir(plant.dataFolder()).entryList({"LogFile-damaged-*.Dat"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(plant.read(aside[0]), junk);
        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(aside[0]), qPrintable(texts[0]));
        scanAll(station, {"02", "03004", "00012345"});  // the next posting starts a clean file
        QCOMPARE(plant.read("LogFile.Dat").size(), 62);
    }
};

QTEST_MAIN(TestDamagedPlant)
#include "test_damaged_plant.moc"
