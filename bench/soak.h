#pragma once
// The plant soak's shared parts: the plant's files, the plant read with SQLite itself beside the
// program's own layer, the roles the soak starts as processes of its own, and the reconciling of
// what they left behind.

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "station/posting/pending_postings.h"

class QProcess;

namespace soak {

// ---- the plant's files and the soak's command line (soak_plant.cpp) ----

QString dataFolder(const QString& plant);
QString databaseFile(const QString& plant);
QString stationFolder(const QString& plant, int station);
QString journalFile(const QString& plant, int station);
QString stopFile(const QString& plant);
// There while the locker holds the database.
QString lockFlagFile(const QString& plant);
QString removedOperationsFile(const QString& plant);

int option(const QStringList& args, const QString& name, int fallback);
QString textOption(const QStringList& args, const QString& name, const QString& fallback);
int pick(int from, int to);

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

struct Employee {
    QString code, name;
};

Employee employeeOf(const QString& plant, int station);
void journal(QFile& file, const QByteArray& line);
void timeline(const QString& plant, const QString& what);
bool makePlant(const QString& plant, int stations);
QProcess* startRole(const QStringList& args);
QProcess* startLocker(const QString& plant, int seconds, int lockMin, int lockMax,
                      const QString& office);

// ---- the roles, each a process of the soak's own program (soak_roles.cpp) ----

int runStation(const QString& plant, int station, int seconds);
int drainStation(const QString& plant, int station);
int runLocker(const QString& plant, int seconds, int lockMin, int lockMax, const QString& office);
QString latestHire(const QString& plant);

// ---- what the plant holds, checked against what was scanned (soak_reconcile.cpp) ----

struct Figures {
    int scans = 0, recordedLive = 0, kept = 0, refusedLive = 0, inFlight = 0;
    int inFlightRecorded = 0, setAside = 0, setAsideUntrue = 0, stillKept = 0;
    int lost = 0, cutLost = 0, doubled = 0, monthlyMissing = 0, monthlyDoubled = 0;
    int openPostingsWrong = 0, keptAndSetAside = 0, rowsWithoutScan = 0, cutByKill = 0;
    int cutNotTaken = 0, dropped = 0, recordedOnRemoved = 0;
};

void noteKill(const QString& plant, int station, const QDateTime& killedAt);
Figures reconcile(const QString& plant, int stations);
QList<std::pair<pending::Entry, QString>> setAsideIn(const QString& folder);
bool reasonHolds(Plain& db, const QString& why, const QString& line, const QString& employee);

// ---- the soak with the program itself (soak_real.cpp) ----

int coordinateReal(const QStringList& args);

}  // namespace soak
