// Two stations posting into one database and one monthly file at the same time.

#include <QDir>
#include <QProcess>
#include <QTest>

#include "station/posting/open_postings_file.h"
#include "station/posting/posting_line.h"
#include "test_plant.h"

namespace {

constexpr int kPostings = 1000;

struct Worker {
    QString code, name, operation, job;
};

QStringList expectedLines(const Worker& w) {
    QStringList lines;
    QTime time(9, 30, 15);
    for (int i = 0; i < kPostings; ++i, time = time.addSecs(1))
        lines << "14 " + PostingLine::build({w.job, w.name, "Press", "Running", time, w.operation});
    return lines;
}

}  // namespace

class TestPostingProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoStationsLoseNothing() {
        TestPlant plant(true);
        const Worker workers[] = {{"02", "Press Crew", "02002", "00012345"},
                                  {"04", "Maria Lopez", "03004", "00012346"}};
        QList<QProcess*> processes;
        for (const Worker& w : workers) {
            const QString station = QDir(plant.programFolder()).filePath("Station" + w.code);
            QVERIFY(QDir().mkpath(station));
            auto* process = new QProcess(this);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(POSTING_WORKER,
                           {plant.databaseFile(), plant.dataFolder(), station, w.code, w.name,
                            w.operation, w.job, QString::number(kPostings)});
            processes << process;
        }
        for (QProcess* process : processes) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        QStringList monthly = QString::fromLatin1(plant.read("WX2612.dat")).split("\r\n");
        QCOMPARE(monthly.takeLast(), QString());  // the file ends with a whole line
        QCOMPARE(monthly.size(), 2 * kPostings);
        for (const Worker& w : workers) {
            QStringList mine;
            for (const QString& l : monthly)
                if (PostingLine::nameFieldOf(l.mid(3)) == PostingLine::nameField(w.name)) mine << l;
            QCOMPARE(mine, expectedLines(w));  // whole lines, each in its station's order

            QCOMPARE(plant.column("SELECT count(*) FROM JOB WHERE Emplid = ? AND Job = ? AND "
                                  "Code = ?",
                                  {w.code, w.job, w.operation}),
                     QStringList{QString::number(kPostings)});
            QCOMPARE(plant.column("SELECT count(DISTINCT LOGINTIME) FROM MODA WHERE EMPLID = ? "
                                  "AND JOB = ? AND OPCODE = ?",
                                  {w.code, w.job, w.operation}),
                     QStringList{QString::number(kPostings)});
            QFile open(QDir(plant.programFolder()).filePath("Station" + w.code + "/LogFile.Dat"));
            QVERIFY(open.open(QIODevice::ReadOnly));
            QCOMPARE(openpostings::records(open.readAll()),
                     QStringList{expectedLines(w).last().mid(3)});
        }
        QCOMPARE(plant.column("SELECT count(*) FROM JOB"), QStringList{"2000"});
        QCOMPARE(plant.column("SELECT count(*) FROM MODA"), QStringList{"2000"});
    }
};

QTEST_MAIN(TestPostingProcesses)
#include "test_posting_processes.moc"
