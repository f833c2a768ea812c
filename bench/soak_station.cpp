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

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "common/clock.h"
#include "common/database.h"
#include "common/file_names.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/station.h"

namespace {

QString dataFolder(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("Data"));
}
QString databaseFile(const QString& plant) {
    return QDir(dataFolder(plant)).filePath(QStringLiteral("DOVovu.dud"));
}
QString stationFolder(const QString& plant, int station) {
    return QDir(plant).filePath(QStringLiteral("Station%1").arg(station));
}
QString journalFile(const QString& plant, int station) {
    return QDir(stationFolder(plant, station)).filePath(QStringLiteral("journal.txt"));
}
QString stopFile(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("stop"));
}

int option(const QStringList& args, const QString& name, int fallback) {
    for (const QString& arg : args)
        if (arg.startsWith(QStringLiteral("--%1=").arg(name))) return arg.section(u'=', 1).toInt();
    return fallback;
}
QString textOption(const QStringList& args, const QString& name, const QString& fallback) {
    for (const QString& arg : args)
        if (arg.startsWith(QStringLiteral("--%1=").arg(name))) return arg.section(u'=', 1);
    return fallback;
}

int pick(int from, int to) {
    return from + int(QRandomGenerator::global()->bounded(quint32(to - from + 1)));
}

// ---- reading the plant with SQLite itself, beside the program's own layer ----

class Plain {
public:
    explicit Plain(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 600000);
    }
    ~Plain() { sqlite3_close(db_); }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }
    // One statement with its values bound, in order.
    bool exec(const char* sql, const QStringList& values) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, i + 1, values[i].toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return done;
    }
    int changes() const { return sqlite3_changes(db_); }
    QList<QStringList> rows(const char* sql, const QString& bound = {}) {
        QList<QStringList> out;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return out;
        const QByteArray value = bound.toUtf8();
        if (!bound.isNull())
            sqlite3_bind_text(statement, 1, value.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            out << row;
        }
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// ---- a station ----

struct Employee {
    QString code, name;
};

Employee employeeOf(const QString& plant, int station) {
    Plain db(databaseFile(plant));
    const auto rows = db.rows("SELECT EmplID, Name FROM EMPLOYEES ORDER BY rowid");
    const QStringList row = rows.value(station % rows.size());
    return {row.value(0), row.value(1)};
}

void journal(QFile& file, const QByteArray& line) {
    file.write(line + '\n');
    file.flush();  // in the kernel before the next step: a kill loses nothing written here
}

posting::Request where(const QString& plant, int station) {
    return {{}, {}, {}, databaseFile(plant), dataFolder(plant), stationFolder(plant, station)};
}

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

QString lockFlagFile(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("locked"));
}

// What happened when, by the wall clock, for finding where a lost scan went: locks, kills,
// starts and typed scans, one line each.
void timeline(const QString& plant, const QString& what) {
    QFile file(QDir(plant).filePath(QStringLiteral("timeline.txt")));
    if (!file.open(QIODevice::Append)) return;
    file.write(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")).toLatin1() +
               what.toUtf8() + '\n');
}

// What the office changes while it holds the database, one change at a time: a job closed or
// added, an employee added or deleted (only those it added, under codes never used again, so
// that a reason to set a posting aside, once true, stays true), an operation removed. Returns
// what it did, for the timeline; empty when nothing changed.
QString removedOperationsFile(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("removed-operations.txt"));
}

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

// The office's latest hire, or empty.
QString latestHire(const QString& plant) {
    QFile hires(hiresFile(plant));
    if (!hires.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(hires.readAll().trimmed().split('\n').last());
}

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

// ---- the coordinator ----

struct Scan {
    QString line;
    QDateTime at;
    QByteArray outcome;  // empty: the station was killed before the posting returned
    int station = 0;
    QString employeeCode;
    // Killed before the posting returned, within a second of its typing, and not in Pending.Dat
    // when the station died: the station never took it (its note not yet written), as keys a
    // killed window never read.
    bool notTakenAtKill = false;
    // Killed a second or more after it was typed and not in Pending.Dat: it waited unnoted.
    bool waitedUnnoted = false;
};

QList<Scan> journalScans(const QByteArray& journal, int station) {
    QList<Scan> scans;
    QHash<QByteArray, qsizetype> byStamp;
    for (const QByteArray& raw : journal.split('\n')) {
        const QList<QByteArray> f = raw.split('\t');
        if (f.size() == 4 && f[0] == "I") {
            byStamp.insert(f[1], scans.size());
            scans.append({QUrl::fromPercentEncoding(f[2]),
                          QDateTime::fromString(QString::fromLatin1(f[1]), Qt::ISODateWithMs),
                          {},
                          station,
                          QString::fromLatin1(f[3])});
        } else if (f.size() == 3 && f[0] == "O" && byStamp.contains(f[1])) {
            scans[byStamp.value(f[1])].outcome = f[2];
        } else if (f.size() == 3 && f[0] == "K" && byStamp.contains(f[1])) {
            scans[byStamp.value(f[1])].notTakenAtKill = f[2] == "not-taken";
            scans[byStamp.value(f[1])].waitedUnnoted = f[2] == "not-noted";
        }
    }
    return scans;
}

QList<Scan> readJournal(const QString& plant, int station) {
    QFile file(journalFile(plant, station));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return journalScans(file.readAll(), station);
}

QString scanKey(const QString& line, const QDateTime& at) {
    return line + at.toString(Qt::ISODateWithMs);
}

// Right after a station was killed, before it starts again: whether the scan it had in hand
// (journalled as typed, no answer yet) was in its Pending.Dat when it died, the note the station
// writes before anything waits. One taken must be recorded later; one the kill met before its
// note was never the station's. But a scan stands still at most a second, and its note comes
// before any wait: one not noted a second after it was typed had been waiting without its note,
// and is lost if it has no row. Said in the station's journal ("K", the scan's stamp, then taken,
// not-taken or not-noted) and the timeline.
void noteKill(const QString& plant, int station, const QDateTime& killedAt) {
    QFile file(journalFile(plant, station));
    if (!file.open(QIODevice::ReadWrite)) return;
    const QByteArray journalled = file.readAll();
    // The station's last line is its scan journalled as typed only while it had one in hand: an
    // answer, or its start after an earlier kill, comes after it otherwise.
    const QList<Scan> scans = journalScans(journalled, station);
    if (!journalled.trimmed().split('\n').last().startsWith("I\t") || scans.isEmpty()) {
        timeline(plant, QStringLiteral("station %1 killed between scans").arg(station));
        return;
    }
    const Scan& inHand = scans.last();
    bool taken = false;
    for (const pending::Entry& e :
         PendingPostingsFile(stationFolder(plant, station), pending::plantOf(databaseFile(plant)))
             .read()
             .value_or(QList<pending::Entry>{}))
        taken = taken || scanKey(e.line, e.at) == scanKey(inHand.line, inHand.at);
    const bool late = inHand.at.msecsTo(killedAt) > station::kLongestScanWaitMs;
    const QByteArray stamp = inHand.at.toString(Qt::ISODateWithMs).toLatin1();
    journal(file, "K\t" + stamp + '\t' + (taken ? "taken" : late ? "not-noted" : "not-taken"));
    timeline(plant, QStringLiteral("station %1 killed with its scan of %2 in hand, %3")
                        .arg(station)
                        .arg(QString::fromLatin1(stamp),
                             taken  ? QStringLiteral("noted in Pending.Dat")
                             : late ? QStringLiteral("NOT noted a second after it was typed")
                                    : QStringLiteral("not noted yet")));
}

struct Figures {
    int scans = 0, recordedLive = 0, kept = 0, refusedLive = 0, inFlight = 0;
    int inFlightRecorded = 0, setAside = 0, setAsideUntrue = 0, stillKept = 0;
    int lost = 0, cutLost = 0, doubled = 0, monthlyMissing = 0, monthlyDoubled = 0;
    int openPostingsWrong = 0, keptAndSetAside = 0, rowsWithoutScan = 0, cutByKill = 0;
    int cutNotTaken = 0, dropped = 0, recordedOnRemoved = 0;
};

// Each operation the office removed, with when.
QHash<QString, QDateTime> removedOperations(const QString& plant) {
    QHash<QString, QDateTime> removed;
    QFile file(removedOperationsFile(plant));
    if (!file.open(QIODevice::ReadOnly)) return removed;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (const QList<QByteArray> parts = line.split('\t'); parts.size() == 2)
            removed.insert(QString::fromLatin1(parts[0]),
                           QDateTime::fromString(QString::fromLatin1(parts[1]), Qt::ISODateWithMs));
    return removed;
}

// A scan that should have its row and has none, named for the timeline.
void printLost(const Scan& scan, const char* how) {
    std::printf("lost: station %d, scanned %s, job %s, operation %s (%s)\n", scan.station,
                qPrintable(scan.at.toString(Qt::ISODateWithMs)),
                qPrintable(PostingLine::jobOf(scan.line)),
                qPrintable(PostingLine::operationCodeOf(scan.line)), how);
}

// Each posting of a Refused.Dat in `folder`, with why it was set aside: the note "# <time> <why>"
// before it.
QList<std::pair<pending::Entry, QString>> setAsideIn(const QString& folder) {
    QList<std::pair<pending::Entry, QString>> setAside;
    QFile file(QDir(folder).filePath(pending::kRefusedFileName));
    if (!file.open(QIODevice::ReadOnly)) return setAside;
    constexpr int kNoteTimeLength = 22;  // "# yyyy-MM-dd HH:mm:ss "
    QString why;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("#   ")) continue;  // the posting as a person reads it
        if (line.startsWith("# ")) {
            why = QString::fromUtf8(line.mid(kNoteTimeLength));
            continue;
        }
        for (const pending::Entry& e : pending::entries(line)) setAside.append({e, why});
    }
    return setAside;
}

QHash<QString, QString> setAsideReasons(const QString& plant, int station) {
    QHash<QString, QString> reasons;
    for (const auto& [e, why] : setAsideIn(stationFolder(plant, station)))
        reasons.insert(scanKey(e.line, e.at), why);
    return reasons;
}

// Whether the reason a posting was set aside for holds now: a posting set aside for a job that
// is still open, an employee still there or an operation still the plant's, was lost.
bool reasonHolds(Plain& db, const QString& why, const QString& line, const QString& employee) {
    const auto says = [&](const char* start, const char* end) {
        return why.startsWith(QLatin1String(start)) && why.contains(QLatin1String(end));
    };
    if (says("its job ", " is not open"))
        return db
            .rows("SELECT 1 FROM JOBLOG WHERE Job = ? AND Status = 0", PostingLine::jobOf(line))
            .isEmpty();
    if (says("its employee ", " is not in the database"))
        return db.rows("SELECT 1 FROM EMPLOYEES WHERE EmplID = ?", employee).isEmpty();
    if (says("its operation ", " is not among the plant's operations"))
        return db.rows("SELECT 1 FROM OPN WHERE OpCode = ?", PostingLine::operationCodeOf(line))
            .isEmpty();
    return false;
}

// Only a posting whose own data is wrong may be refused at the scan: its employee gone or its job
// no longer open, as the database still says when the soak reconciles. A posting refused for a
// passing reason (a file it could not write now) was dropped.
bool refusedTruly(Plain& db, const Scan& scan) {
    const int failure = scan.outcome.mid(int(sizeof("refused"))).toInt();
    const char* why = failure == int(posting::Failure::NoEmployee)
                          ? "its employee is not in the database"
                      : failure == int(posting::Failure::JobNotOpen) ? "its job is not open"
                      : failure == int(posting::Failure::NoOperation)
                          ? "its operation is not among the plant's operations"
                          : "";
    return reasonHolds(db, QString::fromLatin1(why), scan.line, scan.employeeCode);
}

Figures reconcile(const QString& plant, int stations) {
    Figures fig;
    Plain db(databaseFile(plant));
    // MODA rows of the soak, by employee and moment.
    QHash<QString, int> rows;
    for (const QStringList& r :
         db.rows("SELECT EMPLID || ' ' || CAST(round(TIMESTAMP * 86400000) AS INTEGER) || ' ' || "
                 "JOB || ' ' || OPCODE FROM MODA"))
        rows[r.value(0)] += 1;
    // Monthly lines, counted.
    QHash<QByteArray, int> monthlyLines;
    QDir data(dataFolder(plant));
    for (const QString& name : data.entryList({QStringLiteral("WX*.dat")})) {
        QFile file(data.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) monthlyLines[line.trimmed()] += 1;
    }
    const QHash<QString, QDateTime> removed = removedOperations(plant);
    QSet<QString> expectedRows;
    // Two scans of one second, job and operation make the same line: lines are counted.
    QHash<QByteArray, int> expectedMonthly;
    for (int s = 0; s < stations; ++s) {
        const QHash<QString, QString> refused = setAsideReasons(plant, s);
        fig.stillKept +=
            int(PendingPostingsFile(stationFolder(plant, s), pending::plantOf(databaseFile(plant)))
                    .read()
                    .value_or(QList<pending::Entry>{})
                    .size());
        // Each employee's latest recorded posting at this station, and whether a kill cut it.
        QHash<QString, std::pair<QString, bool>> lastRecorded;
        for (const Scan& scan : readJournal(plant, s)) {
            ++fig.scans;
            const double stamp = QDate(1899, 12, 30).daysTo(scan.at.date()) +
                                 scan.at.time().msecsSinceStartOfDay() / 86400000.0;
            const QString rowKey =
                scan.employeeCode + ' ' + QString::number(qRound64(stamp * 86400000)) + ' ' +
                PostingLine::jobOf(scan.line) + ' ' + PostingLine::operationCodeOf(scan.line);
            expectedRows.insert(rowKey);
            const int inRows = rows.value(rowKey);
            const QString key = scanKey(scan.line, scan.at);
            const bool setAside = refused.contains(key);
            const bool setAsideTruly =
                setAside && reasonHolds(db, refused.value(key), scan.line, scan.employeeCode);
            if (inRows > 0)
                expectedMonthly[monthly::lineBytes(scan.at.date(), scan.line).trimmed()] += 1;
            if (setAside) ++fig.setAside;
            if (setAside && !setAsideTruly) ++fig.setAsideUntrue;
            if (inRows > 1) ++fig.doubled;
            if (inRows == 1 && setAside) ++fig.keptAndSetAside;
            if (inRows == 1) lastRecorded[scan.employeeCode] = {scan.line, scan.outcome.isEmpty()};
            if (scan.outcome == "ok") {
                ++fig.recordedLive;
                if (inRows == 0) {
                    ++fig.lost;
                    printLost(scan, "answered as recorded");
                }
            } else if (scan.outcome == "kept") {
                ++fig.kept;
                if (inRows == 0 && !setAsideTruly) {
                    ++fig.lost;
                    printLost(scan, "answered as kept");
                }
                // Kept after its operation was removed, it was recorded after too.
                const QDateTime gone = removed.value(PostingLine::operationCodeOf(scan.line));
                if (inRows > 0 && gone.isValid() && gone < scan.at) {
                    ++fig.recordedOnRemoved;
                    printLost(scan, "kept after its operation was removed, and recorded");
                }
            } else if (scan.outcome.isEmpty()) {
                // Cut by a kill: a posting noted before anything waited is recorded at the next
                // start or set aside for a reason that holds; one the kill met before its note
                // was never taken.
                ++fig.inFlight;
                if (inRows == 1 || setAsideTruly)
                    ++fig.inFlightRecorded;
                else if (inRows == 0 && scan.notTakenAtKill)
                    ++fig.cutNotTaken;
                else if (inRows == 0) {
                    ++fig.cutLost;
                    printLost(scan, scan.waitedUnnoted
                                        ? "cut by a kill, not noted a second after it was typed"
                                        : "cut by a kill after its note");
                }
            } else {
                ++fig.refusedLive;
                if (inRows > 0) ++fig.doubled;  // a refused posting must have left nothing
                if (inRows == 0 && !refusedTruly(db, scan)) {
                    ++fig.dropped;
                    printLost(scan, "refused at the scan for a passing reason");
                }
            }
        }
        // The station's open postings hold each employee's latest recorded posting.
        const auto open = OpenPostingsFile(stationFolder(plant, s)).read();
        const QStringList records = open.value_or(QStringList{});
        for (const auto& [line, inFlight] : std::as_const(lastRecorded))
            if (!records.contains(line)) ++(inFlight ? fig.cutByKill : fig.openPostingsWrong);
    }
    for (auto it = expectedMonthly.cbegin(); it != expectedMonthly.cend(); ++it) {
        const int written = monthlyLines.value(it.key());
        fig.monthlyMissing += std::max(0, it.value() - written);
        fig.monthlyDoubled += std::max(0, written - it.value());
    }
    for (auto it = monthlyLines.cbegin(); it != monthlyLines.cend(); ++it)
        if (!expectedMonthly.contains(it.key())) fig.monthlyDoubled += it.value();
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        if (!expectedRows.contains(it.key())) fig.rowsWithoutScan += it.value();
    return fig;
}

bool makePlant(const QString& plant, int stations) {
    QDir(plant).removeRecursively();
    if (!QDir().mkpath(dataFolder(plant))) return false;
    for (int s = 0; s < stations; ++s) QDir().mkpath(stationFolder(plant, s));
    QFile(databaseFile(plant)).open(QIODevice::WriteOnly);
    Plain fresh(databaseFile(plant));
    for (const char* script : {"schema.sql", "demo.sql"}) {
        QFile file(QStringLiteral(JT_SOURCE_DIR "/data/") + QString::fromLatin1(script));
        if (!file.open(QIODevice::ReadOnly) || !fresh.exec(file.readAll().constData()))
            return false;
    }
    return true;
}

QProcess* startRole(const QStringList& args) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), args);
    process->waitForStarted();
    return process;
}

QProcess* startLocker(const QString& plant, int seconds, int lockMin, int lockMax,
                      const QString& office) {
    return startRole({QStringLiteral("--locker"), plant, QString::number(seconds),
                      QString::number(lockMin), QString::number(lockMax), office});
}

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

// ---- real station processes: the program under a virtual display, codes typed as a scanner ----

// One station: the program copied into a folder of its own (its settings file points at the
// plant's Data folder and at its own), on a virtual display of its own, typed at with xdotool.
struct RealStation {
    int index = 0;
    QString folder;
    QString display;
    Employee employee;
    QProcess* xvfb = nullptr;
    QProcess* program = nullptr;
    qint64 startedAt = 0;  // ms of the soak's clock
    bool ready = false;
    bool withDefaults = false;  // set up with defaults after every start; its scans lean on them
    qint64 logAtStart = 0;      // the size of its log when it was last started
};

QString realFolder(const QString& plant, int station) {
    return QDir(plant).filePath(QStringLiteral("Real%1").arg(station));
}

// A tool run on the station's display to its end (at most 20 s).
std::unique_ptr<QProcess> runOn(const QString& display, const QString& program,
                                const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process->setProcessEnvironment(env);
    process->start(program, args);
    if (!process->waitForFinished(20000)) {
        process->kill();
        process->waitForFinished();
    }
    return process;
}

int run(const QString& display, const QString& program, const QStringList& args) {
    const auto process = runOn(display, program, args);
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

QString output(const QString& display, const QString& program, const QStringList& args) {
    return QString::fromLatin1(runOn(display, program, args)->readAllStandardOutput())
        .section(u'\n', 0, 0)
        .trimmed();
}

// A display of the station's own: the X server takes a free display number itself and says
// which (-displayfd), so that no one else's session is typed into.
bool startDisplay(RealStation& station) {
    station.xvfb = new QProcess;
    station.xvfb->start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
         QStringLiteral("tcp")});
    QByteArray said;
    while (!said.contains('\n') && station.xvfb->waitForReadyRead(30000))
        said += station.xvfb->readAllStandardOutput();
    const QByteArray number = said.trimmed();
    if (number.isEmpty() || number.toInt() < 0) return false;
    station.display = QStringLiteral(":") + QString::fromLatin1(number);
    return run(station.display, QStringLiteral("xdpyinfo"), {}) == 0;
}

QString stationLog(const RealStation& station) {
    return QDir(station.folder).filePath(QStringLiteral("Data/JobTracking.log"));
}

// Whether the station's employees come from the database since its start, not from the lists it
// kept: a start while the database is held reads them again once it is free, and that reading
// drops a default employee chosen meanwhile, as every reading of the list does.
bool employeesRead(const RealStation& station) {
    QFile log(stationLog(station));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(station.logAtStart)) return true;
    const QByteArray since = log.readAll();
    return !since.contains("the employees are read again when it is free") ||
           since.contains("The employees were read.");
}

void startProgram(RealStation& station, qint64 now) {
    station.program = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), station.display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    station.program->setProcessEnvironment(env);
    station.program->setWorkingDirectory(station.folder);
    station.program->setStandardOutputFile(QDir(station.folder).filePath("program.out"),
                                           QIODevice::Append);
    station.program->setStandardErrorFile(QDir(station.folder).filePath("program.out"),
                                          QIODevice::Append);
    station.logAtStart = QFileInfo(stationLog(station)).size();
    station.program->start(QDir(station.folder).filePath(QStringLiteral("jobtracking")), {});
    station.program->waitForStarted();
    station.startedAt = now;
    station.ready = false;
}

void killProgram(RealStation& station) {
    ::kill(pid_t(station.program->processId()), SIGKILL);
    station.program->waitForFinished();
    delete station.program;
    station.program = nullptr;
}

// A visible window of that title on the station's display, or empty.
QString windowNamed(const RealStation& station, const QString& title) {
    return output(station.display, QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), title});
}

// The window of that title once it shows (at most `ms`), with the keyboard; empty if it never did.
QString focusWhenShown(const RealStation& station, const QString& title, qint64 ms) {
    QElapsedTimer shown;
    shown.start();
    QString window;
    while ((window = windowNamed(station, title)).isEmpty() && shown.elapsed() < ms)
        QThread::msleep(100);
    if (!window.isEmpty())
        run(station.display, QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    return window;
}

void pressKeys(const RealStation& station, const QStringList& keys) {
    run(station.display, QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

// A station a person keeps defaults on, as after each start of the program: Individual mode (its
// warning answered), then in the defaults frame the first department, its first operation and
// the first employee, each taken from its list with the arrow keys (Down then Up lands on the
// first entry whatever was shown); the employee's choice closes the frame, Esc shows them.
bool takeDefaults(RealStation& station) {
    const QString mainWindow = QStringLiteral("Job Tracking");
    pressKeys(station, {QStringLiteral("alt+f"), QStringLiteral("t"), QStringLiteral("i")});
    if (focusWhenShown(station, QStringLiteral("Individual Usage"), 5000).isEmpty()) return false;
    pressKeys(station, {QStringLiteral("Return")});
    if (focusWhenShown(station, mainWindow + QStringLiteral(" .Individual."), 5000).isEmpty())
        return false;
    pressKeys(station, {QStringLiteral("alt+d"), QStringLiteral("Down"), QStringLiteral("Up"),
                        QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Up"),
                        QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Escape")});
    return true;
}

// The station window is up and has the keyboard: a scanner's keys reach it.
bool makeReady(RealStation& station) {
    const QString window = output(station.display, QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), QStringLiteral("Job Tracking")});
    if (window.isEmpty() || (station.withDefaults && !employeesRead(station))) return false;
    run(station.display, QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    station.ready = !station.withDefaults || takeDefaults(station);
    return station.ready;
}

// A code as a keyboard-wedge scanner sends it: its characters, then Enter.
void typeCode(const RealStation& station, const QString& code) {
    run(station.display, QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"), code});
    run(station.display, QStringLiteral("xdotool"),
        {QStringLiteral("key"), QStringLiteral("Return")});
}

struct ShiftKey {
    const char* key;    // its F-key, also typed as text into the scan box
    const char* title;  // its dialog's
    const char* code;   // the break code it posts
};
constexpr ShiftKey kShiftKeys[] = {{"F5", "Start Shift", "09003"},
                                   {"F6", "End Shift", "09004"},
                                   {"F7", "Go To Lunch", "09001"},
                                   {"F8", "Go On Break", "09002"}};
constexpr const char* kShiftJob = "00009005";
constexpr qint64 kShiftCountdownMs = 7000;  // the dialog closes by itself, posting nothing

// The F-key pressed or its code scanned as text; the event's dialog once it shows, or empty.
QString openShiftDialog(RealStation& station, const ShiftKey& shift) {
    if (pick(0, 1) == 0)
        typeCode(station, QString::fromLatin1(shift.key));
    else
        run(station.display, QStringLiteral("xdotool"),
            {QStringLiteral("key"), QString::fromLatin1(shift.key)});
    station.ready = false;  // the station window takes the keyboard back afterwards
    return focusWhenShown(station, QString::fromLatin1(shift.title), 5000);
}

// A number of no one typed into the event's dialog: refused, the dialog closes at once, so the
// next person's badge goes to the station, not into the dialog. Waits (at most 2 s) for it to go.
void refuseInShiftDialog(RealStation& station, const ShiftKey& shift) {
    if (openShiftDialog(station, shift).isEmpty()) return;
    typeCode(station, QStringLiteral("77"));
    QElapsedTimer gone;
    gone.start();
    bool open = true;
    while ((open = !windowNamed(station, QString::fromLatin1(shift.title)).isEmpty()) &&
           gone.elapsed() < 2000)
        QThread::msleep(100);
    if (!open) makeReady(station);  // else the scanner types on where the keyboard is
}

// A shift event as an employee makes it: the dialog opened, the employee's own number confirmed.
// True when it was confirmed well within the dialog's countdown.
bool enterShiftEvent(RealStation& station, const ShiftKey& shift) {
    QElapsedTimer shown;
    shown.start();
    if (openShiftDialog(station, shift).isEmpty()) return false;
    typeCode(station, station.employee.code);
    return shown.elapsed() < kShiftCountdownMs / 2;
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
                                          pending::plantOf(databaseFile(plant)))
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
        stillKept += int(PendingPostingsFile(data, pending::plantOf(databaseFile(plant)))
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
