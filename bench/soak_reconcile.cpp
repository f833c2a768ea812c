// After the run, every scan a station journalled reconciled against the database rows, the
// month's activity file, the station's open postings and its refused file; and, at each kill, what
// the station had in hand.

#include <QDir>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "soak.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/station.h"
#include "whole_reads.h"

namespace soak {
namespace {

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

}  // namespace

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
    for (const pending::Entry& e : PendingPostingsFile(stationFolder(plant, station),
                                                       wholereads::plantOf(databaseFile(plant)))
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

namespace {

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

}  // namespace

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

namespace {

QHash<QString, QString> setAsideReasons(const QString& plant, int station) {
    QHash<QString, QString> reasons;
    for (const auto& [e, why] : setAsideIn(stationFolder(plant, station)))
        reasons.insert(scanKey(e.line, e.at), why);
    return reasons;
}

}  // namespace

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

namespace {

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

}  // namespace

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
        fig.stillKept += int(
            PendingPostingsFile(stationFolder(plant, s), wholereads::plantOf(databaseFile(plant)))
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

}  // namespace soak
