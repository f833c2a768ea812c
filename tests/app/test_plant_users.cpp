// A plant whose stations run as ordinary users, as the README sets it up: the plant folder given
// to a group of the stations' users. The tests run as root; each station runs as a user of its
// own (setpriv), with or without the plant's group.

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "app/new_plant.h"
#include "test_plant.h"

namespace {

constexpr int kPlantGroup = 4300;

struct User {
    int uid;
    bool inPlantGroup;
};

// A folder the user owns, as a station's own folder is.
QString stationFolder(const TestPlant& plant, const QString& name, const User& user) {
    const QString folder = QDir(plant.programFolder()).filePath(name);
    QDir().mkpath(folder);
    ::chown(QFile::encodeName(folder).constData(), user.uid, user.uid);
    return folder;
}

// The command that runs what follows it as `user`, as a station's login runs it.
QStringList asUser(const User& user) {
    return {"setpriv", QStringLiteral("--reuid=%1").arg(user.uid),
            QStringLiteral("--regid=%1").arg(user.uid),
            user.inPlantGroup ? QStringLiteral("--groups=%1").arg(kPlantGroup)
                              : QStringLiteral("--clear-groups"),
            "--"};
}

QProcess* run(const QStringList& command, const QString& home) {
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->start(command.first(), command.mid(1));
    process->waitForFinished(120000);
    return process;
}

// `program` run as `user`.
QProcess* runAs(const User& user, const QString& program, const QStringList& arguments,
                const QString& home) {
    return run(asUser(user) + QStringList{program} + arguments, home);
}

// The test's temporary folders are the root's alone; the stations' users must reach into them.
void openToOthers(const TestPlant& plant) {
    for (const QString& folder :
         {plant.programFolder(), QDir(plant.programFolder()).filePath("Data")})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
}

}  // namespace

class TestPlantUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        if (::geteuid() != 0) QSKIP("acting as other users needs root");
    }

    // The command the README gives a plant's administrator: the folder and the database given
    // to the stations' group, the folder passing its group on to what stations create in it.
    void newPlantIsGivenToTheGroup() {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath("plant");
        // A link someone left in the folder: what it points at is not given to the group.
        const QString outside = QDir(dir.path()).filePath("outside");
        QFile(outside).open(QIODevice::WriteOnly);
        QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(outside, folder + "/WX2601.dat"));
        QProcess program;
        program.start(JOBTRACKING,
                      {"--new-plant", folder, "--group", QString::number(kPlantGroup)});
        QVERIFY(program.waitForFinished(120000));
        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        struct stat folderStatus {
        }, databaseStatus{};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &folderStatus), 0);
        QCOMPARE(::stat(QFile::encodeName(folder + "/DOVovu.dud").constData(), &databaseStatus), 0);
        QCOMPARE(folderStatus.st_gid, gid_t(kPlantGroup));
        QCOMPARE(folderStatus.st_mode & 07777, mode_t(S_ISGID | 0770));
        QCOMPARE(databaseStatus.st_gid, gid_t(kPlantGroup));
        QCOMPARE(databaseStatus.st_mode & 0060, mode_t(0060));
        QCOMPARE(QFileInfo(outside).groupId(), 0u);
        QVERIFY(!(QFileInfo(outside).permissions() & (QFile::ReadGroup | QFile::WriteGroup)));

        program.start(JOBTRACKING, {"--new-plant", QDir(dir.path()).filePath("other"), "--group",
                                    "no-such-group-here"});
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().contains("there is no group no-such-group-here"));
    }

    // The plant made as the README says: two users' stations, the first post of a month
    // creating its activity file, the other user's station writing it next.
    void stationsOfTwoUsersPostInANewMonth() {
        TestPlant plant(true);
        QFile::remove(plant.file("WX2612.dat"));  // the month has no file yet
        openToOthers(plant);
        QCOMPARE(newplant::shareWithGroup(plant.dataFolder(), QString::number(kPlantGroup)),
                 QString());
        const int postingsBefore = plant.rowCount("MODA");
        const User first{4242, true}, second{4243, true};
        const struct {
            User user;
            QStringList employee;
        } stations[] = {{first, {"02", "Press Crew", "02002", "00012345"}},
                        {second, {"04", "Maria Lopez", "03004", "00012346"}}};
        for (const auto& station : stations) {
            const QString own =
                stationFolder(plant, QString::number(station.user.uid), station.user);
            std::unique_ptr<QProcess> worker(
                runAs(station.user, POSTING_WORKER,
                      QStringList{plant.databaseFile(), plant.dataFolder(), own} +
                          station.employee + QStringList{"1"},
                      own));
            QVERIFY2(worker->exitCode() == 0, worker->readAllStandardError().constData());
        }
        const QString month = plant.file("WX2612.dat");
        const QStringList lines = QString::fromLatin1(plant.read("WX2612.dat")).split("\r\n");
        QCOMPARE(lines.size(), 3);  // two lines and the end
        QVERIFY(lines.at(0).contains("Press Crew") && lines.at(1).contains("Maria Lopez"));
        QCOMPARE(QFileInfo(month).groupId(), uint(kPlantGroup));
        QVERIFY(QFileInfo(month).permissions() & QFile::WriteGroup);
        QCOMPARE(plant.rowCount("MODA"), postingsBefore + 2);
    }

    // A user not given the plant's group is told at start-up, and the log keeps it; given the
    // group, the same station starts without a word.
    void startUpTellsAUserWhoCannotWriteThePlant() {
        TestPlant plant(true);
        openToOthers(plant);
        const User outsider{4244, false};
        const QString own = stationFolder(plant, "station", outsider);
        plant.write("qvhalck.dat", (plant.dataFolder() + "\r\n" + own + "\r\n").toUtf8());

        std::unique_ptr<QProcess> refused(
            runAs(outsider, START_UP_PROBE, {plant.programFolder()}, own));
        QCOMPARE(refused->exitCode(), 1);
        const QString said = QString::fromLocal8Bit(refused->readAllStandardError());
        const QString expected = QStringLiteral(
                                     "This station's user (user number 4244) cannot "
                                     "write the plant folder %1: every posting would "
                                     "be refused.")
                                     .arg(plant.dataFolder());
        QVERIFY2(said.contains("Quorvane Plant Database: " + expected), qPrintable(said));
        QFile log(QDir(own).filePath("JobTracking.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY2(log.readAll().contains(expected.toUtf8()), "not logged");

        QCOMPARE(newplant::shareWithGroup(plant.dataFolder(), QString::number(kPlantGroup)),
                 QString());
        const User member{4244, true};
        std::unique_ptr<QProcess> started(
            runAs(member, START_UP_PROBE, {plant.programFolder()}, own));
        QVERIFY2(started->exitCode() == 0, started->readAllStandardError().constData());
    }

    // A station folder its user cannot write is told as that folder's matter, with what is done
    // about it there, never as the plant folder's group.
    void startUpTellsOfAStationFolderItCannotWrite_data() {
        QTest::addColumn<bool>("readOnlyMount");
        QTest::addColumn<QString>("remedy");
        QTest::newRow("another user's folder")
            << false << "The administrator gives this folder to this station's user";
        QTest::newRow("a file system mounted read-only")
            << true << "It lies on a file system mounted read-only.";
    }
    void startUpTellsOfAStationFolderItCannotWrite() {
        QFETCH(bool, readOnlyMount);
        QFETCH(QString, remedy);
        TestPlant plant(true);
        openToOthers(plant);
        QCOMPARE(newplant::shareWithGroup(plant.dataFolder(), QString::number(kPlantGroup)),
                 QString());
        const QString own = QDir(plant.programFolder()).filePath("station");
        QVERIFY(QDir().mkpath(own));  // the root's, open to all to read
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0755), 0);
        plant.write("qvhalck.dat", (plant.dataFolder() + "\r\n" + own + "\r\n").toUtf8());
        QStringList command =
            asUser({4245, true}) + QStringList{START_UP_PROBE, plant.programFolder()};
        if (readOnlyMount)
            command = QStringList{"unshare",
                                  "--mount",
                                  "--propagation",
                                  "private",
                                  "sh",
                                  "-c",
                                  "mount -t tmpfs -o ro station \"$0\" && exec \"$@\"",
                                  own} +
                      command;

        std::unique_ptr<QProcess> refused(run(command, own));
        const QString said = QString::fromLocal8Bit(refused->readAllStandardError());
        if (readOnlyMount && refused->exitCode() != 1) QSKIP("no file system can be mounted here");
        QCOMPARE(refused->exitCode(), 1);
        QVERIFY2(said.contains("cannot write the station's own folder " + own +
                               ": every posting "
                               "would be refused.") &&
                     said.contains(remedy) && said.contains("File > Path") &&
                     !said.contains("group"),
                 qPrintable(said));
    }
};

QTEST_MAIN(TestPlantUsers)
#include "test_plant_users.moc"
