#include "app/new_plant.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/database.h"
#include "common/file_names.h"
#include "common/plant_schema.h"
#include "common/program_state.h"
#include "setup/gate/password_store.h"
#include "station/window/settings_files.h"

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

Outcome refused(const QString& why) {
    return {false, QStringLiteral("No plant was created: %1").arg(why)};
}

}  // namespace

Outcome create(const QString& folderText) {
    if (folderText.isEmpty()) return refused(QStringLiteral("name the folder for the plant."));
    const QString folder = files::fromCommandLine(folderText);
    const QString database = databaseFileIn(folder);
    if (QFileInfo::exists(database))
        return refused(QStringLiteral("%1 already holds a plant database.").arg(folder));
    if (!QDir().mkpath(folder))
        return refused(QStringLiteral("the folder %1 cannot be made.").arg(folder));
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
        !QFile::rename(building, database)) {
        QFile::remove(building);
        return refused(QStringLiteral("the database could not be written in %1.").arg(folder));
    }
    return {true,
            QStringLiteral(
                "New plant created: %1\n"
                "Next: point each station at this folder (File > Path, or the first line of "
                "%2 on this computer), switch the station to Individual mode, "
                "and behind File Maintenance (the default maintenance code) enter the "
                "departments, operations and employees, then the Break Codes; change the code "
                "with Modify Password.")
                .arg(database, QDir::toNativeSeparators(files::inFolder(
                                   programState().defaultFolder(),
                                   QString::fromLatin1(settings::kPathCheckFile))))};
}

std::optional<QString> folderAsked(const QStringList& arguments) {
    const qsizetype at = arguments.indexOf(QStringLiteral("--new-plant"));
    if (at < 0) return std::nullopt;
    return arguments.value(at + 1);
}

}  // namespace newplant
