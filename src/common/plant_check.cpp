#include "common/plant_check.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <cerrno>
#include <memory>

#include "common/database.h"
#include "common/lock_retry.h"

namespace plantcheck {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

struct Table {
    QString name;
    QStringList columns;
};

QString text(const unsigned char* utf8) {
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8));
}

// The rows of a one-column query; nullopt with the engine's result code on failure.
std::optional<QStringList> column(sqlite3* db, const char* sql, const QString& value, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return std::nullopt;
    const QByteArray bound = value.toUtf8();
    if (!value.isNull())
        sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
    QStringList rows;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        rows << text(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return std::nullopt;
    code = SQLITE_OK;
    return rows;
}

const char* const kTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
    "ORDER BY rowid";
const char* const kColumns = "SELECT name FROM pragma_table_info(?)";

// The tables and columns a new plant has, read from its schema built in memory.
QList<Table> expectedTables(const QString& schemaSql) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Connection db(raw, &sqlite3_close);
    QList<Table> tables;
    if (sqlite3_exec(raw, schemaSql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return tables;
    int code = SQLITE_OK;
    for (const QString& name : column(raw, kTables, {}, code).value_or(QStringList{}))
        tables.append({name, column(raw, kColumns, name, code).value_or(QStringList{})});
    return tables;
}

// The engine's word on a file it cannot read; empty when the file may be fine (held by another
// station, or a failure the later steps report themselves).
QString engineProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            return QStringLiteral("is not a database");
        case SQLITE_CORRUPT:
            return QStringLiteral("is damaged");
        case SQLITE_CANTOPEN:
            return QStringLiteral("cannot be opened");
        default:
            return {};
    }
}

// The user the system checks access for (the real user, as the station's files are opened).
QString userName() {
    const passwd* user = ::getpwuid(::getuid());
    return user ? QString::fromLocal8Bit(user->pw_name)
                : QStringLiteral("user number %1").arg(::getuid());
}

bool writable(const QString& path, int mode) {
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// What is done about a place the station cannot write: the plant's folder is shared by the
// stations' group, the station's own folder is its user's alone, and a file system mounted
// read-only is nobody's to write until it is mounted again.
QString remedy(bool stationFolder, bool readOnlyMount) {
    const QString elsewhere = QStringLiteral(
        "or choose under File > Path (right) a station folder of this user's own, which "
        "takes effect at once");
    if (readOnlyMount)
        return QStringLiteral(
                   "It lies on a file system mounted read-only. The administrator "
                   "mounts it for writing, then the station is started again%1.")
            .arg(stationFolder ? QStringLiteral("; ") + elsewhere : QString());
    if (stationFolder)
        return QStringLiteral(
                   "The administrator gives this folder to this station's user (each "
                   "station has a folder of its own; README: \"Pointing each station "
                   "at the plant\"), then the station is started again; ") +
               elsewhere + u'.';
    return QStringLiteral(
        "The plant's administrator gives the stations' users the plant "
        "folder's group and the group the right to write (README: \"A plant "
        "for the stations' users\"); then log in again and start the station.");
}

QString missingPart(sqlite3* db, const QString& schemaSql, int& code) {
    for (const Table& table : expectedTables(schemaSql)) {
        const auto columns = column(db, kColumns, table.name, code);
        if (!columns) return {};
        if (columns->isEmpty()) return QStringLiteral("lacks the table %1").arg(table.name);
        for (const QString& name : table.columns)
            if (!columns->contains(name, Qt::CaseInsensitive))
                return QStringLiteral("lacks the column %1 of the table %2").arg(name, table.name);
    }
    return {};
}

}  // namespace

QString problemWith(const QString& file, const QString& schemaSql) {
    const QFileInfo info(file);
    if (!info.exists()) return QStringLiteral("does not exist");
    if (info.isDir()) return QStringLiteral("is a folder, not a database");
    if (info.size() == 0) return QStringLiteral("is empty: it holds no tables");
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Connection db(raw, &sqlite3_close);
    if (code != SQLITE_OK) return engineProblem(code);
    lockretry::setLockWait(raw, LockWaitBudget::remainingMs());
    // The engine finds a file cut short when it opens it (fewer pages than its header counts),
    // and a damaged page when a statement reads it. Reading every page here (PRAGMA
    // quick_check) took seconds a gigabyte at every start of every station.
    const QString missing = missingPart(raw, schemaSql, code);
    return code == SQLITE_OK ? missing : engineProblem(code);
}

QString message(const QString& file, const QString& problem) {
    const bool notThere = !QFileInfo(file).isFile();
    const QString remedy = notThere
                               ? QStringLiteral(
                                     "Choose the folder that holds the plant's database under "
                                     "File > Path.")
                               : QStringLiteral(
                                     "Restore the database from its last backup (stop every "
                                     "station first), or, if this is not the plant's database, "
                                     "choose the right folder under File > Path.");
    // A name read from a damaged settings file may hold control characters: shown, not obeyed.
    QString shown = QDir::toNativeSeparators(file);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
    return QStringLiteral("The plant database %1 %2.\r\n\r\n%3").arg(shown, problem, remedy);
}

WriteProblem writeProblem(const StationFiles& files) {
    struct Target {
        const QString& path;
        const char* what;
        bool isFolder;
    };
    const Target targets[] = {{files.plantFolder, "the plant folder", true},
                              {files.database, "the plant database", false},
                              {files.monthFile, "this month's activity file", false},
                              {files.stationFolder, "the station's own folder", true}};
    for (const Target& target : targets) {
        const QFileInfo info(target.path);
        if (target.path.isEmpty() || !info.exists() || info.isDir() != target.isFolder) continue;
        if (writable(target.path, target.isFolder ? W_OK | X_OK : R_OK | W_OK)) continue;
        const bool readOnlyMount = errno == EROFS;
        const bool stationFolder = &target.path == &files.stationFolder;
        return {
            QStringLiteral("This station's user (%1) cannot write %2 %3: every posting would "
                           "be refused.\r\n\r\n%4")
                .arg(userName(), QLatin1String(target.what), QDir::toNativeSeparators(target.path),
                     remedy(stationFolder, readOnlyMount)),
            stationFolder};
    }
    return {};
}

}  // namespace plantcheck
