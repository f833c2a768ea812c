// The soak with the program itself: real stations typed at under virtual displays while the
// locker holds the database, then what was typed reconciled with what the plant holds.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "common/file_names.h"
#include "soak.h"
#include "soak_real_station.h"
#include "station/posting/posting_line.h"
#include "whole_reads.h"

namespace soak {
namespace {

QString realFolder(const QString& plant, int station) {
    return QDir(plant).filePath(QStringLiteral("Real%1").arg(station));
}

struct TypedScan {
    int station = 0;
    QString employee, operation, job;
    qint64 at = 0;               // ms of the soak's clock, after the job's Enter
    bool settled = false;        // its station lived on for kSettleMs after it
    bool mayBeUnposted = false;  // counted as a scan cut by a kill: a row or none
    bool onDefaults = false;     // only the job typed: the employee and operation the defaults'
};
constexpr qint64 kSettleMs = 2000;

bool makeRealPlant(const QString& plant, int stations, const QString& program) {
    if (!makePlant(plant, 0)) return false;
    for (int s = 0; s < stations; ++s) {
        const QString folder = realFolder(plant, s);
        const QString data = QDir(folder).filePath(QStringLiteral("Data"));
        if (!QDir().mkpath(data) ||
            !QFile::copy(program, QDir(folder).filePath(QStringLiteral("jobtracking"))))
            return false;
        QFile settings(QDir(data).filePath(QStringLiteral("qvhalck.dat")));
        if (!settings.open(QIODevice::WriteOnly)) return false;
        settings.write(QFile::encodeName(dataFolder(plant)) + "\r\n" + QFile::encodeName(data) +
                       "\r\n");
    }
    return true;
}

}  // namespace

// Runs real stations for `seconds` while the locker holds the database at random and stations are
// killed and started again (some while the database is held), then reconciles what was typed.
int coordinateReal(const QStringList& args) {
    const int seconds = option(args, QStringLiteral("seconds"), 120);
    const int stations = option(args, QStringLiteral("stations"), 2);
    const int lockMin = option(args, QStringLiteral("lock-min"), 3);
    const int lockMax = option(args, QStringLiteral("lock-max"), 25);
    const QString program = textOption(args, QStringLiteral("program"), QStringLiteral(JT_PROGRAM));
    const QString plant = files::fromCommandLine(
        textOption(args, QStringLiteral("folder"),
                   QDir(QDir::tempPath()).filePath(QStringLiteral("jt-soak-real"))));
    if (!makeRealPlant(plant, stations, program)) {
        std::fprintf(stderr, "could not make the plant in %s\n", qPrintable(plant));
        return 2;
    }
    std::printf("soak with real stations: %d stations, %d s, locks of %d to %d s, in %s\n",
                stations, seconds, lockMin, lockMax, qPrintable(plant));
    std::fflush(stdout);
    QStringList jobs, operations;
    QString defaultOperation;  // the first operation of the first department
    {
        Plain db(databaseFile(plant));
        for (const QStringList& r : db.rows("SELECT Job FROM JOBLOG WHERE Status = 0"))
            jobs << r[0];
        for (const QStringList& r : db.rows("SELECT OpCode FROM OPN ORDER BY rowid LIMIT 12"))
            operations << r[0];
        defaultOperation =
            db.rows(
                  "SELECT OpCode FROM OPN WHERE \"Desc\" <> '' AND DeptID = (SELECT DeptID FROM "
                  "DEPTS WHERE Dept IS NOT NULL ORDER BY rowid LIMIT 1) ORDER BY rowid LIMIT 1")
                .value(0)
                .value(0);
    }
    QElapsedTimer clock;
    clock.start();
    QList<RealStation> real(stations);
    for (int s = 0; s < stations; ++s) {
        RealStation& station = real[s];
        station.index = s;
        station.folder = realFolder(plant, s);
        station.employee = employeeOf(plant, s);
        station.withDefaults = s == 0;  // its defaults' employee is its own, the first one
        if (!startDisplay(station)) {
            std::fprintf(stderr, "no X display could be started for station %d\n", s);
            return 2;
        }
        startProgram(station, clock.elapsed());
    }
    QProcess* locker = startLocker(plant, seconds, lockMin, lockMax, QStringLiteral("hires"));

    QList<TypedScan> typed;
    int kills = 0, killsDuringLock = 0, shiftEvents = 0;
    qint64 nextKill = pick(5000, 15000);
    bool killDuringLock = false;  // half the kills wait (up to 10 s) for the database to be held
    while (clock.elapsed() < seconds * 1000LL) {
        const qint64 now = clock.elapsed();
        const bool held = QFile::exists(lockFlagFile(plant));
        if (now >= nextKill && (!killDuringLock || held || now >= nextKill + 10000)) {
            RealStation& victim = real[pick(0, stations - 1)];
            killProgram(victim);
            timeline(plant, QStringLiteral("station %1 killed and started").arg(victim.index));
            ++kills;
            if (held) ++killsDuringLock;
            startProgram(victim, clock.elapsed());
            nextKill = clock.elapsed() + pick(5000, 15000);
            killDuringLock = pick(0, 1) == 0;
        }
        RealStation& station = real[pick(0, stations - 1)];
        if (!station.ready && (clock.elapsed() - station.startedAt < 1500 || !makeReady(station))) {
            QThread::msleep(100);
            continue;
        }
        TypedScan scan{station.index, station.employee.code,
                       operations.at(pick(0, int(operations.size()) - 1)),
                       jobs.at(pick(0, int(jobs.size()) - 1))};
        bool confirmed = true;
        if (station.withDefaults && pick(0, 1) == 0) {
            // The job alone: the posting takes the default employee and operation, which a
            // posting of another operation before must have given back to the display.
            scan.operation = defaultOperation;
            scan.onDefaults = true;
            typeCode(station, scan.job);
        } else if (!station.withDefaults && pick(0, 5) == 0) {
            // A shift event now and then, after a refused one and a scan.
            const ShiftKey& shift = kShiftKeys[pick(0, 3)];
            refuseInShiftDialog(station, shift);
            TypedScan next = scan;
            for (const QString& code : {next.employee, next.operation, next.job})
                typeCode(station, code);
            next.at = clock.elapsed();
            timeline(plant, QStringLiteral("station %1 refused 77, then typed %2 %3 %4")
                                .arg(station.index)
                                .arg(next.employee, next.operation, next.job));
            typed << next;
            scan.operation = QString::fromLatin1(shift.code);
            scan.job = QString::fromLatin1(kShiftJob);
            confirmed = enterShiftEvent(station, shift);
            ++shiftEvents;
        } else {
            // Now and then, while the database is held, the office's newest hire, whom the
            // station's lists may not hold yet: taken and kept, never refused.
            if (held && pick(0, 2) == 0)
                if (const QString hire = latestHire(plant); !hire.isEmpty()) scan.employee = hire;
            for (const QString& code : {scan.employee, scan.operation, scan.job})
                typeCode(station, code);
        }
        scan.at = clock.elapsed();
        // An event whose dialog came late or was confirmed near its countdown's end may have
        // closed unposted: it may have its row, as a scan cut by a kill may.
        scan.mayBeUnposted = !confirmed;
        timeline(plant, QStringLiteral("station %1 typed %2 %3 %4")
                            .arg(station.index)
                            .arg(scan.employee, scan.operation, scan.job));
        typed << scan;
        QThread::msleep(pick(100, 600));
        // Scans typed long enough before now on a station still running are settled.
        for (TypedScan& t : typed)
            if (!t.settled && !t.mayBeUnposted && real[t.station].startedAt < t.at &&
                clock.elapsed() - t.at >= kSettleMs)
                t.settled = true;
    }
    QFile(stopFile(plant)).open(QIODevice::WriteOnly);
    locker->waitForFinished(-1);
    // The stations record what they keep at their clock tick once the database is free.
    QThread::msleep(kSettleMs);
    for (TypedScan& t : typed)
        if (!t.mayBeUnposted && real[t.station].startedAt < t.at) t.settled = true;
    for (int wait = 0; wait < 120; ++wait) {
        bool anyKept = false;
        for (const RealStation& station : real)
            anyKept = anyKept ||
                      PendingPostingsFile(QDir(station.folder).filePath(QStringLiteral("Data")),
                                          wholereads::plantOf(databaseFile(plant)))
                          .hasAny();
        if (!anyKept) break;
        QThread::msleep(500);
    }
    for (RealStation& station : real) {
        killProgram(station);
        station.xvfb->terminate();
        station.xvfb->waitForFinished();
        delete station.xvfb;
    }

    // Reconciled by employee, job and operation: each settled scan has its row, or was set aside
    // for a reason that holds; none has two.
    Plain db(databaseFile(plant));
    QHash<QString, int> settled, cut, rows, setAsideTruly;
    for (const TypedScan& t : typed)
        (t.settled ? settled : cut)[t.employee + ' ' + t.job + ' ' + t.operation] += 1;
    for (const QStringList& r : db.rows("SELECT EMPLID || ' ' || JOB || ' ' || OPCODE FROM MODA"))
        rows[r[0]] += 1;
    int setAside = 0, setAsideUntrue = 0, stillKept = 0, monthlyLines = 0;
    for (const RealStation& station : real) {
        const QString data = QDir(station.folder).filePath(QStringLiteral("Data"));
        stillKept += int(PendingPostingsFile(data, wholereads::plantOf(databaseFile(plant)))
                             .read()
                             .value_or(QList<pending::Entry>{})
                             .size());
        for (const auto& [e, why] : setAsideIn(data)) {
            ++setAside;
            if (!reasonHolds(db, why, e.line, e.employeeCode)) {
                ++setAsideUntrue;
                continue;
            }
            setAsideTruly[e.employeeCode + ' ' + PostingLine::jobOf(e.line) + ' ' +
                          PostingLine::operationCodeOf(e.line)] += 1;
        }
    }
    // A station's postings reach the month's file in the order they were scanned, also those
    // kept while the database was held or the file could not be written: its employee's lines
    // (the shift events aside, posted at the clock's tick) never go back in time.
    QHash<QString, QString> lastTimeOf;
    for (const RealStation& station : real)
        lastTimeOf.insert(PostingLine::nameField(station.employee.name), QString());
    int outOfOrder = 0;
    QDir dataDir(dataFolder(plant));
    for (const QString& name : dataDir.entryList({QStringLiteral("WX*.dat")})) {
        QFile file(dataDir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            if (raw.trimmed().isEmpty()) continue;
            ++monthlyLines;
            const QString line = QString::fromLatin1(raw.trimmed()).mid(3);  // after the day
            const auto last = lastTimeOf.find(PostingLine::nameFieldOf(line));
            if (last == lastTimeOf.end() || PostingLine::jobOf(line) == QLatin1String(kShiftJob))
                continue;
            const QString time = line.mid(44, 8);
            if (time < *last) {
                std::printf("out of order in the month's file: %s\n", qPrintable(line));
                ++outOfOrder;
            }
            *last = std::max(*last, time);
        }
    }
    // Scans of the job alone whose station posted them with another operation than the
    // default's: each also counts as lost and its row as doubled below.
    QHash<QString, int> onDefaults;
    int onDefaultsCount = 0;
    for (const TypedScan& t : typed)
        if (t.onDefaults && t.settled) {
            onDefaults[t.employee + ' ' + t.job] += 1;
            ++onDefaultsCount;
        }
    int offDefaults = 0;
    for (const QStringList& r : db.rows("SELECT EMPLID || ' ' || JOB, OPCODE FROM MODA"))
        if (onDefaults.value(r[0]) > 0 && r[1] != defaultOperation &&
            !settled.contains(r[0] + ' ' + r[1]) && !cut.contains(r[0] + ' ' + r[1])) {
            std::printf("not the default operation %s: %s %s\n", qPrintable(defaultOperation),
                        qPrintable(r[0]), qPrintable(r[1]));
            ++offDefaults;
        }
    int lost = 0, doubled = 0, settledCount = 0, cutCount = 0, rowCount = 0;
    QSet<QString> keys;
    for (const auto* table : {&settled, &cut, &rows})
        keys.unite(QSet<QString>(table->keyBegin(), table->keyEnd()));
    for (const QString& key : keys) {
        settledCount += settled.value(key);
        cutCount += cut.value(key);
        rowCount += rows.value(key);
        const int lostHere =
            std::max(0, settled.value(key) - rows.value(key) - setAsideTruly.value(key));
        if (lostHere > 0) std::printf("lost: %d of %s\n", lostHere, qPrintable(key));
        lost += lostHere;
        doubled += std::max(0, rows.value(key) - settled.value(key) - cut.value(key));
    }
    std::printf("station kills %d (%d while the database was held), shift events %d\n", kills,
                killsDuringLock, shiftEvents);
    std::printf(
        "scans typed %d: settled %d, cut by a kill %d; rows %d, monthly lines %d, set aside "
        "%d (for a reason that does not hold %d), still kept %d\n",
        int(typed.size()), settledCount, cutCount, rowCount, monthlyLines, setAside, setAsideUntrue,
        stillKept);
    std::printf(
        "scans of the job alone on the defaults %d (settled), posted with another "
        "operation %d\n",
        onDefaultsCount, offDefaults);
    std::printf("lost %d, doubled %d, out of order in the month's file %d\n", lost, doubled,
                outOfOrder);
    const bool whole = lost == 0 && doubled == 0 && offDefaults == 0 && outOfOrder == 0 &&
                       setAsideUntrue == 0 && stillKept == 0 && monthlyLines == rowCount;
    std::printf("%s\n", whole ? "RECONCILED" : "NOT RECONCILED");
    return whole ? 0 : 1;
}

}  // namespace soak
