#include "app/new_plant.h"

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

#include "common/database.h"
#include "common/file_names.h"
#include "common/plant_schema.h"
#include "common/program_state.h"
#include "setup/gate/password_store.h"
#include "station/settings_files.h"

namespace newplant {
namespace {

// The rows the program expects: the five break codes (set later in the break-codes window)
// and the job-number counter before the first job.
const char* const kExpectedRows =
    "BEGIN;"
    "INSERT INTO CONCUR (recnum, OpCode) VALUES (1, NULL), (2, NULL), (3, NULL), (4, NULL), "
    "(5, NULL);"
    "INSERT INTO MAXJOB (JOB) VALUES ('00000000');"
    "COMMIT;";

// The schema is a script of many statements (triggers among them), run as the sqlite3 shell
// runs it; the database layer runs one statement at a time.
QString runScripts(const QString& file) {
    sqlite3* db = nullptr;
    QString failure;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        failure = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        for (const char* script : {schema::kScript, kExpectedRows}) {
            char* error = nullptr;
            if (sqlite3_exec(db, script, nullptr, nullptr, &error) == SQLITE_OK) continue;
            failure = QString::fromUtf8(error);
            sqlite3_free(error);
            break;
        }
    }
    sqlite3_close(db);
    return failure;
}

// A group named on the command line: its name, or its number.
std::optional<gid_t> groupId(const QString& group) {
    if (const struct group* found = ::getgrnam(QFile::encodeName(group).constData()))
        return found->gr_gid;
    bool isNumber = false;
    const uint number = group.toUInt(&isNumber);
    if (isNumber) return static_cast<gid_t>(number);
    return std::nullopt;
}

// Gives `path` to `group` with the mode bits of `keep` it has and those of `add`. Through a
// handle: a file of the folder is opened without following a link, so that a link planted there
// gives nothing else away.
bool giveTo(const QString& path, gid_t group, mode_t keep, mode_t add, bool followLink) {
    const int handle = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (handle < 0) return false;
    struct stat status {};
    const bool given = ::fstat(handle, &status) == 0 &&
                       ::fchown(handle, static_cast<uid_t>(-1), group) == 0 &&
                       ::fchmod(handle, (status.st_mode & keep) | add) == 0;
    ::close(handle);
    return given;
}

// SQLite makes a database readable by all and writable by its owner only; its journal takes the
// database's mode. Stations of other users write it through the group.
bool letGroupWrite(const QString& file) {
    return QFile::setPermissions(file,
                                 QFile::permissions(file) | QFile::ReadGroup | QFile::WriteGroup);
}

QString noGroup(const QString& group) {
    return QStringLiteral("there is no group %1 (make it first: groupadd %1).").arg(group);
}

Outcome refused(const QString& why) {
    return {false, QStringLiteral("No plant was created: %1").arg(why)};
}

}  // namespace

QString shareWithGroup(const QString& folder, const QString& group) {
    const auto id = groupId(group);
    if (!id) return noGroup(group);
    bool given = giveTo(folder, *id, 0, S_ISGID | S_IRWXU | S_IRWXG, true);
    const auto files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (auto file = files.cbegin(); given && file != files.cend(); ++file)
        given = giveTo(file->filePath(), *id, 0777, S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP, false);
    if (!given)
        return QStringLiteral("%1 could not be given to the group %2 (%3).")
            .arg(folder, group, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

Outcome create(const QString& folderText, const QString& group) {
    if (folderText.isEmpty()) return refused(QStringLiteral("name the folder for the plant."));
    const QString folder = files::fromCommandLine(folderText);
    const QString database = databaseFileIn(folder);
    if (QFileInfo::exists(database))
        return refused(QStringLiteral("%1 already holds a plant database.").arg(folder));
    if (!group.isEmpty() && !groupId(group)) return refused(noGroup(group));
    if (!QDir().mkpath(folder))
        return refused(QStringLiteral("the folder %1 cannot be made.").arg(folder));
    // Given to the group first: the database is then made with the folder's group.
    if (!group.isEmpty())
        if (const QString failure = shareWithGroup(folder, group); !failure.isEmpty())
            return refused(failure);
    // Built under another name and renamed when whole: a station never finds half a plant.
    const QString building = database + QStringLiteral(".new");
    QFile::remove(building);
    if (const QString failure = runScripts(building); !failure.isEmpty()) {
        QFile::remove(building);
        return refused(QStringLiteral("the database could not be written (%1).").arg(failure));
    }
    const passwords::SecuritySettings settings = passwords::SecuritySettings::current();
    if (passwords::setCode(building, passwords::kMasterCodeId, settings.defaultCode, settings)
            .isError() ||
        !letGroupWrite(building) || !QFile::rename(building, database)) {
        QFile::remove(building);
        return refused(QStringLiteral("the database could not be written in %1.").arg(folder));
    }
    const QString dataFolder = programState().defaultFolder();
    const QString securityFile =
        files::inFolder(dataFolder, QString::fromLatin1(passwords::kSettingsFile));
    const QString codeSource =
        settings.defaultCode == passwords::SecuritySettings{}.defaultCode
            ? QStringLiteral("the README's, under Maintenance code: %1 sets no other")
            : QStringLiteral("DefaultCode in %1");
    return {true,
            QStringLiteral(
                "New plant created: %1\n"
                "Next: point each station at this folder (File > Path, or the first line of "
                "%2 on this computer), switch the station to Individual mode, "
                "and behind File Maintenance (the default maintenance code: %3) enter the "
                "departments, operations and employees, then the Break Codes; change the code "
                "with Modify Password.")
                .arg(database,
                     QDir::toNativeSeparators(files::inFolder(
                         dataFolder, QString::fromLatin1(settings::kPathCheckFile))),
                     codeSource.arg(QDir::toNativeSeparators(securityFile)))};
}

}  // namespace newplant
