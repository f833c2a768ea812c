// The plant soak: several station processes post through the station's own posting path into
// one plant for minutes, while another process takes long locks on the database at random (and
// meanwhile changes jobs, employees and operations, as the office does) or makes the month's
// file unwritable for a while, and stations are killed at random and started again. Afterwards
// every scan is reconciled against the database rows, the monthly activity file, each station's
// open postings and its refused file: nothing lost, nothing doubled.
//
// Run by hand (not in CI):
//   build/bench/soak_station [--seconds=180] [--stations=4] [--lock-min=3] [--lock-max=45]
//                            [--folder=DIR] [--real [--program=FILE]]
// The exit code is 0 when everything reconciles. Roles of the same program, started by it:
// --station=N FOLDER SECONDS, --locker FOLDER SECONDS LOCKMIN LOCKMAX, --drain=N FOLDER.

#include <signal.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <map>

#include "common/file_names.h"
#include "soak.h"

using namespace soak;

namespace {

int coordinate(const QStringList& args) {
    const int seconds = option(args, QStringLiteral("seconds"), 180);
    const int stations = option(args, QStringLiteral("stations"), 4);
    const int lockMin = option(args, QStringLiteral("lock-min"), 3);
    const int lockMax = option(args, QStringLiteral("lock-max"), 45);
    const QString plant = files::fromCommandLine(
        textOption(args, QStringLiteral("folder"),
                   QDir(QDir::tempPath()).filePath(QStringLiteral("jt-soak"))));
    if (!makePlant(plant, stations)) {
        std::fprintf(stderr, "could not make the plant in %s\n", qPrintable(plant));
        return 2;
    }
    std::printf("soak: %d stations, %d s, locks of %d to %d s, in %s\n", stations, seconds, lockMin,
                lockMax, qPrintable(plant));
    std::fflush(stdout);
    const auto stationArgs = [&](int s) {
        return QStringList{QStringLiteral("--station=%1").arg(s), plant,
                           QString::number(seconds + 600)};
    };
    std::map<int, QProcess*> running;
    for (int s = 0; s < stations; ++s) running[s] = startRole(stationArgs(s));
    QProcess* locker = startLocker(plant, seconds, lockMin, lockMax, QStringLiteral("office"));
    QElapsedTimer elapsed;
    elapsed.start();
    int kills = 0;
    while (elapsed.elapsed() < seconds * 1000LL) {
        QThread::msleep(pick(2000, 9000));
        const int s = pick(0, stations - 1);
        const QDateTime killedAt = QDateTime::currentDateTime();
        ::kill(pid_t(running[s]->processId()), SIGKILL);
        running[s]->waitForFinished();
        delete running[s];
        noteKill(plant, s, killedAt);
        ++kills;
        running[s] = startRole(stationArgs(s));
    }
    QFile(stopFile(plant)).open(QIODevice::WriteOnly);
    locker->waitForFinished(-1);
    const QList<QByteArray> lockFigures = locker->readAllStandardOutput().trimmed().split(' ');
    // The run ends as a plant's day may: every station killed where it stands.
    for (auto& [s, process] : running) {
        const QDateTime killedAt = QDateTime::currentDateTime();
        ::kill(pid_t(process->processId()), SIGKILL);
        process->waitForFinished();
        delete process;
        noteKill(plant, s, killedAt);
    }
    int undrained = 0;
    for (int s = 0; s < stations; ++s) {
        QProcess drain;
        drain.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--drain=%1").arg(s), plant});
        drain.waitForFinished(-1);
        if (drain.exitCode() != 0) ++undrained;
    }
    const Figures f = reconcile(plant, stations);
    std::printf(
        "locks %s (%.0f s held in all, longest %.0f s), office changes %s, the month's file "
        "unwritable %s times, station kills %d\n",
        lockFigures.value(0).constData(), lockFigures.value(1).toDouble() / 1000,
        lockFigures.value(2).toDouble() / 1000, lockFigures.value(3).constData(),
        lockFigures.value(4).constData(), kills);
    std::printf(
        "scans %d: recorded at once %d, kept %d, refused at the scan %d, cut by a kill %d "
        "(of which recorded %d, killed before its note %d)\n",
        f.scans, f.recordedLive, f.kept, f.refusedLive, f.inFlight, f.inFlightRecorded,
        f.cutNotTaken);
    std::printf(
        "set aside in Refused.Dat %d (for a reason that does not hold %d), still kept %d, "
        "stations not drained %d\n",
        f.setAside, f.setAsideUntrue, f.stillKept, undrained);
    std::printf(
        "lost %d (set aside untruly %d, cut by a kill after its note or unnoted %d, refused at "
        "the scan for a passing reason %d), doubled %d, monthly "
        "line missing %d, monthly line doubled %d, recorded and set aside %d, open postings wrong "
        "%d (%d after a kill mid-posting), rows without a scan %d, recorded on an operation "
        "removed before its scan %d\n",
        f.lost + f.cutLost + f.setAsideUntrue + f.dropped, f.setAsideUntrue, f.cutLost, f.dropped,
        f.doubled, f.monthlyMissing, f.monthlyDoubled, f.keptAndSetAside, f.openPostingsWrong,
        f.cutByKill, f.rowsWithoutScan, f.recordedOnRemoved);
    const bool whole = f.openPostingsWrong == 0 && f.cutByKill == 0 && f.lost == 0 &&
                       f.dropped == 0 && f.cutLost == 0 && f.setAsideUntrue == 0 &&
                       f.doubled == 0 && f.monthlyMissing == 0 && f.monthlyDoubled == 0 &&
                       f.keptAndSetAside == 0 && f.rowsWithoutScan == 0 && f.stillKept == 0 &&
                       undrained == 0 && f.recordedOnRemoved == 0;
    std::printf("%s\n", whole ? "RECONCILED" : "NOT RECONCILED");
    return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString role = args.value(0);
    if (role.startsWith(QStringLiteral("--station=")))
        return runStation(args.value(1), role.section(u'=', 1).toInt(), args.value(2).toInt());
    if (role.startsWith(QStringLiteral("--drain=")))
        return drainStation(args.value(1), role.section(u'=', 1).toInt());
    if (role == QStringLiteral("--locker"))
        return runLocker(args.value(1), args.value(2).toInt(), args.value(3).toInt(),
                         args.value(4).toInt(), args.value(5));
    if (args.contains(QStringLiteral("--real"))) return coordinateReal(args);
    return coordinate(args);
}
