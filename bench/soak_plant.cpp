// The plant the soak runs on: its folders and files, made from the schema, and the processes of
// the soak's own program started on it.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include "soak.h"

namespace soak {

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

// Looks for the first argument of the form "--name=value" and returns everything after the first
// '=' through toInt, so "--seconds=90" gives 90 and a value that is not a number gives 0 rather
// than the fallback.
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

// Both ends are included: bounded(to - from + 1) yields 0 through to - from, so pick(5000, 15000)
// returns from 5000 through 15000.
int pick(int from, int to) {
    return from + int(QRandomGenerator::global()->bounded(quint32(to - from + 1)));
}

// Stations take the employees in rowid order and wrap around, so with three employees station 4
// gets the second one (4 % 3 = 1).
Employee employeeOf(const QString& plant, int station) {
    Plain db(databaseFile(plant));
    const auto rows = db.rows("SELECT EmplID, Name FROM EMPLOYEES ORDER BY rowid");
    const QStringList row = rows.value(station % rows.size());
    return {row.value(0), row.value(1)};
}

void journal(QFile& file, const QByteArray& line) {
    file.write(line + '\n');
    // Each line ends with a newline.
    file.flush();  // in the kernel before the next step: a kill loses nothing written here
}

QString lockFlagFile(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("locked"));
}

// What happened when, by the wall clock, for finding where a lost scan went: locks, kills,
// starts and typed scans, one line each.
void timeline(const QString& plant, const QString& what) {
    QFile file(QDir(plant).filePath(QStringLiteral("timeline.txt")));
    // A timeline line that cannot be appended is dropped, and the soak carries on.
    if (!file.open(QIODevice::Append)) return;
    file.write(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")).toLatin1() +
               what.toUtf8() + '\n');
}

QString removedOperationsFile(const QString& plant) {
    return QDir(plant).filePath(QStringLiteral("removed-operations.txt"));
}

// Wipes the folder, then makes Data and each Station<n> folder, and creates an empty database file
// that Plain then opens. schema.sql is run before demo.sql on that one connection. Returns false
// at the first script that cannot be read or run.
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

// Starts this same executable in the role the arguments name. Its stderr goes to this process's
// stderr. The caller gets the heap QProcess and must delete it.
QProcess* startRole(const QStringList& args) {
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), args);
    process->waitForStarted();
    return process;
}

QProcess* startLocker(const QString& plant, int seconds, int lockMin, int lockMax,
                      const QString& office) {
    // The arguments are positional: the flag, then plant, seconds, lockMin, lockMax and office, in
    // that order.
    return startRole({QStringLiteral("--locker"), plant, QString::number(seconds),
                      QString::number(lockMin), QString::number(lockMax), office});
}

}  // namespace soak
