// Two stations taking job numbers from one counter at the same time.

#include <QProcess>
#include <QSet>
#include <QTest>

#include "test_plant.h"

class TestJobNumberProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two worker processes each take kEach numbers from the same counter at once. The counter
    // starts at 1000, so the 1000 numbers taken must be exactly 1001 to 2000, with none taken
    // twice.
    void twoStationsNeverShareANumber() {
        constexpr int kEach = 500;
        TestPlant plant;
        plant.exec("INSERT INTO MAXJOB (JOB) VALUES ('00001000')");
        QList<QProcess*> stations;
        for (int i = 0; i < 2; ++i) {
            auto* station = new QProcess(this);
            // JOB_NUMBER_WORKER is given the database file and a count; its output is read as one
            // taken number per line.
            station->start(JOB_NUMBER_WORKER, {plant.databaseFile(), QString::number(kEach)});
            stations << station;
        }
        QStringList taken;
        for (QProcess* station : stations) {
            // Each worker has up to 120 seconds, and its stderr becomes the failure message if it
            // exits non-zero.
            QVERIFY(station->waitForFinished(120000));
            QCOMPARE(station->exitStatus(), QProcess::NormalExit);
            QVERIFY2(station->exitCode() == 0, station->readAllStandardError().constData());
            const QStringList mine = QString::fromLatin1(station->readAllStandardOutput())
                                         .split('\n', Qt::SkipEmptyParts);
            QCOMPARE(mine.size(), kEach);
            taken << mine;
        }
        const QSet<QString> distinct(taken.begin(), taken.end());
        // A set as large as the list shows that no number was taken twice.
        QCOMPARE(distinct.size(), 2 * kEach);
        for (const QString& number : taken)
            QVERIFY2(number.size() == 8 && number >= "00001001" && number <= "00002000",
                     qPrintable(number));
        QCOMPARE(plant.column("SELECT JOB FROM MAXJOB"), QStringList{"00002000"});
    }
};

QTEST_MAIN(TestJobNumberProcesses)
#include "test_job_number_processes.moc"
