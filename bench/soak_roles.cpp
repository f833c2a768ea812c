// The roles the soak starts as processes of its own: a station posting through the station's own
// posting path, its drain after the run, and the other program holding the database (the office
// changing the plant meanwhile, or the month's file made unwritable).

#include <fcntl.h>
#include <stdio.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "common/clock.h"
#include "common/database.h"
#include "soak.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"

namespace soak {
namespace {

posting::Request where(const QString& plant, int station) {
    return {{}, {}, {}, databaseFile(plant), dataFolder(plant), stationFolder(plant, station)};
}

}  // namespace

// Posts as the station does at a job scan (the open-job check, then the posting within one
// scan's wait), ticks as its clock does (kept postings recorded without waiting), until the
// stop file appears or the time is up.
int runStation(const QString& plant, int station, int seconds) {
    Database::setBusyTimeoutMs(5000);
    const Employee employee = employeeOf(plant, station);
    QFile log(journalFile(plant, station));
    if (!log.open(QIODevice::Append)) return 2;
    journal(log, "S\t" + QByteArray::number(QCoreApplication::applicationPid()));
    {  // the start-up replay
        const LockWaitBudget startUp;
        posting::replayPending(where(plant, station));
    }
    QList<std::pair<QString, QString>> operations;  // code, description
    QStringList jobs;
    QList<Employee> hires;
    QElapsedTimer running, lastTick, lastRefresh;
    running.start();
    lastTick.start();
    QDateTime last;
    while (!QFile::exists(stopFile(plant)) && running.elapsed() < seconds * 1000LL) {
        if (jobs.isEmpty() || lastRefresh.hasExpired(10000)) {
            Database db = Database::open(databaseFile(plant));
            const LockWaitBudget noWait(Database::kBusySignAfterMs);
            if (auto q = db.select(QStringLiteral("SELECT Job FROM JOBLOG WHERE Status = 0"))) {
                jobs.clear();
                while (q->next()) jobs << q->value(0).toString();
            }
            if (auto q = db.select(QStringLiteral("SELECT OpCode, Desc FROM OPN ORDER BY rowid"))) {
                operations.clear();
                while (operations.size() < 20 && q->next())
                    operations.append({q->value(0).toString(), q->value(1).toString()});
            }
            // The office's hires post here too, now and then, until they are deleted.
            if (auto q = db.select(QStringLiteral(
                    "SELECT EmplID, Name FROM EMPLOYEES WHERE EmplID GLOB '[Q-Z]?'"))) {
                hires.clear();
                while (q->next()) hires.append({q->value(0).toString(), q->value(1).toString()});
            }
            lastRefresh.start();
        }
        if (lastTick.hasExpired(1000)) {
            const LockWaitBudget tick(0);
            posting::replayPending(where(plant, station));
            lastTick.start();
        }
        if (jobs.isEmpty() || operations.isEmpty()) {
            QThread::msleep(200);
            continue;
        }
        const QString job = jobs.at(pick(0, int(jobs.size()) - 1));
        const auto& [code, description] = operations.at(pick(0, int(operations.size()) - 1));
        const LockWaitBudget oneScan;
        if (posting::ScanQuestions(databaseFile(plant), code).jobIsOpen(job).none()) {
            jobs.removeAll(job);
            continue;
        }
        QDateTime at = Clock::now();
        if (last.isValid() && at <= last) at = last.addMSecs(1);
        last = at;
        const Employee& who =
            hires.isEmpty() || pick(0, 3) > 0 ? employee : hires.at(pick(0, int(hires.size()) - 1));
        const QString line = PostingLine::build(
            {job, who.name, QStringLiteral("Soak"), description, at.time(), code});
        const QByteArray stamp = at.toString(Qt::ISODateWithMs).toLatin1();
        journal(log,
                "I\t" + stamp + '\t' + QUrl::toPercentEncoding(line) + '\t' + who.code.toLatin1());
        posting::Request request = where(plant, station);
        request.line = line;
        request.at = at;
        request.employeeCode = who.code;
        const posting::Result result = posting::postOrKeep(request);
        const QByteArray outcome = result.kept ? "kept"
                                   : result.ok()
                                       ? "ok"
                                       : "refused " + QByteArray::number(int(result.failure));
        journal(log, "O\t" + stamp + '\t' + outcome);
        QThread::msleep(pick(30, 250));
    }
    return 0;
}

// After the run: the kept postings recorded, waiting for the database as long as it takes.
int drainStation(const QString& plant, int station) {
    Database::setBusyTimeoutMs(60000);
    const LockWaitBudget drain(600000);
    const posting::Replay replay = posting::replayPending(where(plant, station));
    return replay.waiting.isEmpty() ? 0 : 3;
}

// ---- the other program holding the database ----

namespace {

// What the office changes while it holds the database, one change at a time: a job closed or
// added, an employee added or deleted (only those it added, under codes never used again, so
// that a reason to set a posting aside, once true, stays true), an operation removed. Returns
// what it did, for the timeline; empty when nothing changed.
QString officeChange(const QString& plant, Plain& db, int& serial) {
    ++serial;
    switch (pick(0, 4)) {
        case 0:
            db.exec(
                "UPDATE JOBLOG SET Status = 1 WHERE Job = (SELECT Job FROM JOBLOG WHERE "
                "Status = 0 AND Job NOT LIKE '000090%' ORDER BY random() LIMIT 1) AND "
                "(SELECT count(*) FROM JOBLOG WHERE Status = 0) > 4");
            return db.changes() ? QStringLiteral("job closed") : QString();
        case 1: {
            const QString job = QStringLiteral("00077%1").arg(serial % 1000, 3, 10, QChar('0'));
            if (!db.exec("INSERT INTO JOBLOG (Job, Status) VALUES (?, 0)", {job})) return {};
            return QStringLiteral("job %1 added").arg(job);
        }
        case 2: {
            // Codes are two characters: Q0 to ZZ, 360 of them.
            const QString code =
                QChar(u'Q' + serial / 36 % 10) + QString::number(serial % 36, 36).toUpper();
            if (!db.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (?, ?)",
                         {code, QStringLiteral("Hire %1 of the Office").arg(code)}))
                return {};
            return QStringLiteral("employee %1 added").arg(code);
        }
        case 3:
            db.exec(
                "DELETE FROM EMPLOYEES WHERE EmplID = (SELECT EmplID FROM EMPLOYEES WHERE EmplID "
                "GLOB '[Q-Z]?' ORDER BY random() LIMIT 1)");
            return db.changes() ? QStringLiteral("employee deleted") : QString();
        default: {
            const QString code = db.rows(
                                       "SELECT OpCode FROM OPN WHERE OpCode NOT LIKE '09%' AND "
                                       "(SELECT count(*) FROM OPN) > 12 ORDER BY random() LIMIT 1")
                                     .value(0)
                                     .value(0);
            if (code.isEmpty() || !db.exec("DELETE FROM OPN WHERE OpCode = ?", {code})) return {};
            // When, so that a kept posting scanned after it can be told: it must be set aside.
            QFile removed(removedOperationsFile(plant));
            if (removed.open(QIODevice::Append))
                removed.write(code.toLatin1() + '\t' +
                              QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() +
                              '\n');
            return QStringLiteral("operation %1 removed").arg(code);
        }
    }
}

QString hiresFile(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("hires.txt"));
}

// A hire that a real station can scan while the database is held: a number (a badge of
// letters is no employee's), never the 77 typed into the shift dialogs as no one's.
QString officeHire(const QString& plant, Plain& db, int& serial) {
    const QString code = QString::number(10 + ++serial % 67);
    if (!db.exec("INSERT INTO EMPLOYEES (EmplID, Name) VALUES (?, ?)",
                 {code, QStringLiteral("Hire %1 of the Office").arg(code)}))
        return {};
    QFile hires(hiresFile(plant));
    if (hires.open(QIODevice::Append)) hires.write(code.toLatin1() + '\n');
    return QStringLiteral("employee %1 added").arg(code);
}

}  // namespace

// The office's latest hire, or empty.
QString latestHire(const QString& plant) {
    QFile hires(hiresFile(plant));
    if (!hires.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(hires.readAll().trimmed().split('\n').last());
}

namespace {

// The month's activity file made unwritable for a while: a folder takes its place (swapped in
// at once, so that no station's line is written between), then the file is swapped back whole,
// with any line a station still wrote into it meanwhile.
bool swapMonthFile(const QString& plant, const QString& folder) {
    const QByteArray file = QFile::encodeName(
        QDir(dataFolder(plant)).filePath(monthly::fileName(QDate::currentDate())));
    QFile(QString::fromLocal8Bit(file)).open(QIODevice::Append);  // there to be swapped
    return ::renameat2(AT_FDCWD, QFile::encodeName(folder).constData(), AT_FDCWD, file.constData(),
                       RENAME_EXCHANGE) == 0;
}

void monthFileUnwritable(const QString& plant, int seconds) {
    const QString folder = QDir(plant).filePath(QStringLiteral("month-file-aside"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (!swapMonthFile(plant, folder)) return;
    timeline(plant, QStringLiteral("month file unwritable"));
    QThread::msleep(seconds * 1000);
    swapMonthFile(plant, folder);
    timeline(plant, QStringLiteral("month file back"));
}

}  // namespace

// `office`: "office" for every office change, "hires" for hires only, else none.
int runLocker(const QString& plant, int seconds, int lockMin, int lockMax, const QString& office) {
    const bool changes = office == QLatin1String("office") || office == QLatin1String("hires");
    Plain db(databaseFile(plant));
    QElapsedTimer running;
    running.start();
    int locks = 0;
    qint64 lockedMs = 0;
    qint64 longestMs = 0;
    int changed = 0, serial = 0, monthOutages = 0;
    while (!QFile::exists(stopFile(plant)) && running.elapsed() < seconds * 1000LL) {
        QThread::msleep(pick(2000, 8000));
        if (pick(0, 3) == 0) {  // now and then the month's file cannot be written
            monthFileUnwritable(plant, pick(2, 8));
            ++monthOutages;
            continue;
        }
        // Most locks are another program's exclusive hold; some an ordinary writer's.
        const bool exclusive = pick(0, 3) > 0;
        if (!db.exec(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE")) continue;
        QElapsedTimer held;
        held.start();
        QFile(lockFlagFile(plant)).open(QIODevice::WriteOnly);
        timeline(plant,
                 exclusive ? QStringLiteral("lock exclusive") : QStringLiteral("lock immediate"));
        for (int i = changes ? pick(0, 2) : 0; i > 0; --i)
            if (const QString change = office == QLatin1String("hires")
                                           ? officeHire(plant, db, serial)
                                           : officeChange(plant, db, serial);
                !change.isEmpty()) {
                timeline(plant, change);
                ++changed;
            }
        QThread::msleep(pick(lockMin * 1000, lockMax * 1000));
        QFile::remove(lockFlagFile(plant));
        db.exec("COMMIT");
        timeline(plant, QStringLiteral("unlocked"));
        ++locks;
        lockedMs += held.elapsed();
        longestMs = std::max(longestMs, held.elapsed());
    }
    std::printf("%d %lld %lld %d %d\n", locks, lockedMs, longestMs, changed, monthOutages);
    return 0;
}

}  // namespace soak
