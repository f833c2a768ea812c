// A request to end the program from outside (SIGTERM at log-out or shutdown) is no person at the
// window: the station ends within seconds whatever box or question is up, without a crash, an
// office window's typing dropped unasked and named in the log. And a write past the file-size
// limit is a failed write the station tells, not a signal that ends it with the scan in hand.

#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QProcess>
#include <QTest>

#include "setup/gate/password_store.h"
#include "test_plant.h"

namespace {

constexpr int kBoundMs = 60000;  // against a hang only

const QByteArray kExport =
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\tBADDR4\n"
    "CUST\tCUSTOM PRINTING\t1\t0\tCUSTOM PRINTING\t5 Main St\t\"Fudge, CA 94555\"\t\n";

// The demo plant with a maintenance code (the one the helper types) and an export to import.
struct EndingPlant {
    EndingPlant() {
        passwords::setRoundsForNewCodes(1000);  // a quick digest: the code is not what is tested
        if (passwords::setCode(plant.databaseFile(), 1, "73950", {}).isError())
            qFatal("the maintenance code could not be set");
        plant.write("Cust.iif", kExport);
    }
    TestPlant plant{true};
};

// The station run by the helper, brought to `where`; `limit` bytes a file may grow to, with the
// system's default for a write past it.
class EndingStation {
public:
    EndingStation(const TestPlant& plant, const QString& where, rlim_t limit = RLIM_INFINITY) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        process_.setChildProcessModifier([limit] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit files{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &files);
        });
        process_.start(ENDING_STATION, {where, plant.programFolder()});
    }
    ~EndingStation() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }

    // Whether it said it is there before it ended.
    bool there() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(kBoundMs)) return false;
        return process_.readLine().trimmed() == "there";
    }
    // Sends SIGTERM; whether it then ended by itself, as a program ends, with exit code 0.
    bool endsOnRequest() {
        ::kill(pid_t(process_.processId()), SIGTERM);
        if (!process_.waitForFinished(kBoundMs)) {
            qWarning("the station did not end within %d s", kBoundMs / 1000);
            return false;
        }
        if (process_.exitStatus() != QProcess::NormalExit)
            qWarning("the station crashed (signal %d)", process_.exitCode());
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

QString logOf(const TestPlant& plant) {
    return QString::fromUtf8(plant.read("JobTracking.log"));
}

}  // namespace

class TestEndingProcesses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The import's EXIT box left up, the import run again and EXIT pressed again: the two boxes
    // go unanswered, and the window the first box waits over is not deleted under it.
    void endsWithTheImportsBoxesUp() {
        EndingPlant p;
        EndingStation station(p.plant, "import");
        QVERIFY(station.there());
        QVERIFY(station.endsOnRequest());
    }

    // A menu running a loop of its own (a spin box's, in the printer's properties) is closed too:
    // the program's loop is never reached while it stays up.
    void endsWithAMenuUpInADialog() {
        TestPlant plant(true);
        EndingStation station(plant, "menu");
        QVERIFY(station.there());
        QVERIFY(station.endsOnRequest());
    }

    // An employee's typing is dropped, nobody asked, and the log names it: whether the request
    // comes as the name is typed or while its question is up.
    void endsDroppingAnEmployeesTyping_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("typed") << "employee";
        QTest::newRow("question up") << "asking";
    }
    void endsDroppingAnEmployeesTyping() {
        QFETCH(QString, where);
        EndingPlant p;
        const QStringList employees = p.plant.column("SELECT Name FROM EMPLOYEES ORDER BY Name");
        EndingStation station(p.plant, where);
        QVERIFY(station.there());
        QVERIFY(station.endsOnRequest());
        QVERIFY2(logOf(p.plant).contains("The program was asked to end: the changes to the new "
                                         "employee were dropped, not saved."),
                 qPrintable(logOf(p.plant)));
        QCOMPARE(p.plant.column("SELECT Name FROM EMPLOYEES ORDER BY Name"), employees);
    }

    // A station whose program folder holds no plant, and whose folder file cannot be written (a
    // folder in its place): before the program's loop runs, start-up says so in boxes and opens
    // File > Path. The request withdraws the box up, asks nothing after it (what a box would have
    // said is logged), and ends the program.
    void endsWithTheStartUpsBoxesUp() {
        TestPlant plant;
        QVERIFY(QFile::remove(plant.databaseFile()));
        QVERIFY(QDir(plant.dataFolder()).mkdir("qvhalck.dat"));
        EndingStation station(plant, "start");
        QVERIFY(station.there());
        QVERIFY(station.endsOnRequest());
        QVERIFY2(logOf(plant).contains("Not shown, the program being asked to end: The folder "
                                       "file"),
                 qPrintable(logOf(plant)));
    }

    // The month's file is a few bytes short of the limit files may grow to: the scan's line
    // fails to go in, and the station lives to keep the posting and log it; no part of the line
    // stays in the file.
    void aScanPastTheFileSizeLimitIsKeptAndLogged() {
        TestPlant plant(true);
        const rlim_t limit = 1024 * 1024;
        QVERIFY(QFileInfo(plant.databaseFile()).size() < qint64(limit) / 2);
        const QByteArray month = QByteArray(int(limit) - 12, 'x') + "\r\n";  // 10 bytes' room
        plant.write("WX2612.dat", month);
        EndingStation station(plant, "scan", limit);
        QVERIFY(station.there());
        QVERIFY(station.endsOnRequest());
        QVERIFY2(logOf(plant).contains("posting kept in Pending.Dat: scanned 2026-12-14 09:30:15 "
                                       "by 04: 00012346"),
                 qPrintable(logOf(plant)));
        QVERIFY(plant.read("Pending.Dat").contains("00012346"));
        QCOMPARE(plant.read("WX2612.dat"), month);
    }
};

QTEST_MAIN(TestEndingProcesses)
#include "test_ending_processes.moc"
