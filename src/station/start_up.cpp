#include "station/start_up.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/file_names.h"
#include "common/file_writes.h"
#include "common/plant_check.h"
#include "common/plant_schema.h"
#include "common/program_state.h"
#include "station/pickers.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/settings_files.h"

namespace station {
namespace {

// File-system errors after which start-up falls back to the default folders.
constexpr int kBadFileNameOrNumber = 52;
constexpr int kInputPastEndOfFile = 62;
constexpr int kPathNotFound = 76;

const char* const kPathWarning = "Quorvane Path Warning";
const char* const kPlantDatabase = "Quorvane Plant Database";

// Whether a settings file's line can name a folder at all: a damaged file gives control
// characters or no absolute path. A folder that is only missing is a matter for File > Path.
bool namesAFolder(const QString& path) {
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return files::isUsableFolder(path);
}

QString oneLine(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

// Another program's lock holds the start no longer than it would hold a scan.
StartUp::StartUp(Station& station)
    : station_(station), state_(station.startUpState()), wait_(scanWaitMs()) {}

void StartUp::report(Finding finding, const QString& logged, Say say) {
    eventlog::record(logged);
    if (say == Say::UnlessSaid && saidWhatToDo_) {
        finding.message.clear();
        finding.caption.clear();
    }
    if (say != Say::Always) saidWhatToDo_ = true;
    station_.found(finding);
}

void StartUp::readFolders() {
    const QString defaultFolder = programState().defaultFolder();
    const QString path =
        files::inFolder(defaultFolder, QString::fromLatin1(settings::kPathCheckFile));
    station_.useFolders({defaultFolder, defaultFolder});
    if (QFileInfo(path).size() == 0) {
        settings::writeLines(path, {defaultFolder, defaultFolder});
    } else {
        const auto folders = settings::foldersFromPathCheck(
            settings::readItemFile(path).value_or(QStringList{}), defaultFolder);
        if (namesAFolder(folders.dataPath) && namesAFolder(folders.localDataPath)) {
            station_.useFolders({folders.dataPath, folders.localDataPath});
        } else {
            // A damaged settings file is named, not its content: what it holds may be a screenful
            // of anything.
            const QString text =
                QStringLiteral(
                    "The settings file %1 does not name the station's data folders: "
                    "it may be damaged.\r\n\r\nChoose the plant's data folder under "
                    "File > Path; Continue writes the file anew.")
                    .arg(shownPath(path));
            report({text, QString::fromLatin1(kPathWarning), MessageKind::Warning,
                    QStringLiteral("Settings file damaged: choose File > Path"), true},
                   QStringLiteral("Start-up: ") + oneLine(text), Say::UnlessSaid);
        }
    }
}

// A database that cannot serve is named by its check; an upgrade it refused is logged only when
// it can. Until an upgrade another program's lock held off is taken, the check would find missing
// what the upgrade adds: both wait for the clock tick, and busy is never named as a wrong
// database. The user's rights are looked at first: to a user who cannot enter the folder, the
// database would seem missing.
void StartUp::checkPlant() {
    const QString file = station_.databaseFile();
    const QString upgradeRefused = upgradePlant(state_, file);
    if (reportUnwritablePlant() || state_.versionHeldOff) return;
    if (const auto problem = plantProblem(file, upgradeRefused)) {
        station_.found(*problem);
        saidWhatToDo_ = true;
    }
}

// Stations run as ordinary users: one not given the plant folder's group, or a station folder it
// may not write, would refuse every scan, so it says so at start-up, and logs it for the office.
bool StartUp::reportUnwritablePlant() {
    const Folders& folders = station_.folders();
    const plantcheck::WriteProblem problem = plantcheck::writeProblem(
        {folders.data, station_.databaseFile(),
         files::inFolder(folders.data, monthly::fileName(Clock::now().date())), folders.station});
    if (problem.message.isEmpty()) return false;
    const QString caption = problem.stationFolder
                                ? QStringLiteral(
                                      "Postings refused: the station's folder cannot "
                                      "be written")
                                : QStringLiteral("Postings refused: the plant cannot be written");
    report({problem.message, QString::fromLatin1(kPlantDatabase), MessageKind::Critical, caption},
           problem.message, Say::AndNoMore);
    return true;
}

void StartUp::readPlant() {
    const DbError breakCodes = station_.readBreakCodes();
    if (!reportMissingRows()) reportPathNotSet(157, breakCodes);
    station_.refreshPickersWithoutWaiting();
    readOpenPostings();
    station_.recordKeptPostings(Database::busyTimeoutMs());
    station_.showStationTitle();
}

// A database that is found but lacks rows the program expects (a plant made from the bare
// schema) is no matter of paths: the message says which rows, and where they are entered.
bool StartUp::reportMissingRows() {
    const QString file = station_.databaseFile();
    Database db = Database::open(file);
    const auto missing = db.isOpen() ? pickers::missingRows(db) : std::nullopt;
    if (!missing || missing->isEmpty()) return false;
    const QString text =
        QStringLiteral(
            "The plant database %1 lacks rows the station needs:\r\n\r\n- %2\r\n\r\n"
            "Choose File > Job Tracking > Individual, then File Maintenance, and "
            "enter each in the area named. Until the break codes are entered the "
            "station cannot post shift, lunch and break events.")
            .arg(shownPath(file), missing->join(QStringLiteral("\r\n- ")));
    report({text, QStringLiteral("Quorvane Plant Set-up"), MessageKind::Warning,
            QStringLiteral("Plant set-up incomplete: see File Maintenance")},
           QStringLiteral("The plant database %1 lacks rows: %2")
               .arg(file, missing->join(QStringLiteral("; "))),
           Say::Always);
    return true;
}

// After the plant database's own message, the steps that fail because of it say nothing more. A
// database another program holds is no wrong folder: what could not be read is read again at
// the clock tick (the station logged it).
void StartUp::reportPathNotSet(int line, const DbError& error) {
    if (error.number == 0 || isBusy(error)) return;
    const QString logged = QStringLiteral(
                               "Start-up: Path not set or Error # %1 in Line %2 (data "
                               "folder %3): %4 Choose the plant's data folder under "
                               "File > Path.")
                               .arg(error.number)
                               .arg(line)
                               .arg(station_.folders().data, plainWords(error));
    report({QStringLiteral("Path not set or Error # %1 in Line %2.\r\n\r\n")
                .arg(error.number)
                .arg(line),
            QString::fromLatin1(kPathWarning), MessageKind::Plain,
            QStringLiteral("Path not set: choose File > Path"), true},
           logged, Say::UnlessSaid);
    if (error.number == kBadFileNameOrNumber || error.number == kPathNotFound ||
        error.number == kInputPastEndOfFile) {
        const QString defaultFolder = programState().defaultFolder();
        station_.useFolders({defaultFolder, defaultFolder});
    }
}

void StartUp::readOpenPostings() {
    const QString folder = station_.folders().station;
    station_.takeOpenPostings({});
    if (!files::isUsableFolder(folder) || !QDir(folder).exists())
        return reportPathNotSet(179, DbError{kPathNotFound, {}});
    QFile file(files::inFolder(folder, QString::fromLatin1(openpostings::kFileName)));
    if (!file.open(QIODevice::ReadWrite)) {
        // The folder is right: the file alone is the matter, and the station takes scans.
        const QString text = QStringLiteral(
                                 "The open postings file %1 cannot be opened for "
                                 "writing.\r\n\r\nMake it writable for the station's "
                                 "user, or move it out of its folder; then start the "
                                 "station again. Until then the open postings are not "
                                 "listed.")
                                 .arg(shownPath(file.fileName()));
        report({text, QStringLiteral("Warning"), MessageKind::Warning,
                QStringLiteral("Open postings file not writable: see the log")},
               QStringLiteral("Start-up: ") + oneLine(text), Say::UnlessSaid);
        return;
    }
    const openpostings::SortedContent sorted = openpostings::sortContent(file.readAll());
    file.close();
    if (!sorted.damaged.isEmpty() &&
        !setAsideDamagedLines(file.fileName(), sorted.damaged, sorted.records))
        return;
    QStringList listed;
    for (const QString& record : sorted.records)
        if (openpostings::isListedAtStartUp(record)) listed.append(record);
    station_.takeOpenPostings(listed);
}

// The damaged lines go to a plain text file of their own beside the open postings, one a line,
// for a person to read and enter by hand; the open postings keep every whole record. Nothing is
// taken out of the file before the lines are safe in the other.
bool StartUp::setAsideDamagedLines(const QString& path, const QList<QByteArray>& damaged,
                                   const QStringList& records) {
    const QFileInfo info(path);
    const QString aside =
        info.dir().filePath(QStringLiteral("LogFile-damaged-%1.txt")
                                .arg(Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QByteArray lines;
    for (const QByteArray& line : damaged) lines += line + "\r\n";
    const files::Written written = files::appendWhole(aside, lines);
    OpenPostingsFile openPostings(info.absolutePath());
    if (!written.ok || !openPostings.keepOnly(records)) {
        const QString why = written.ok ? openPostings.errorString() : written.error;
        const QString text = QStringLiteral(
                                 "The open postings file %1 holds damaged lines, and "
                                 "they cannot be set aside (%2). Move it out of its "
                                 "folder, then start the station again. Until then "
                                 "the open postings are not listed.")
                                 .arg(shownPath(path), why);
        report({text, QStringLiteral("Warning"), MessageKind::Warning,
                QStringLiteral("Open postings file damaged: see the log")},
               QStringLiteral("Start-up: ") + text, Say::Always);
        return false;
    }
    const qsizetype count = damaged.size();
    const QString text =
        QStringLiteral(
            "The open postings file %1 held %2 damaged %3. Every whole posting was "
            "kept; the damaged %3 %4 set aside in %5.")
            .arg(shownPath(path))
            .arg(count)
            .arg(count == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
                 count == 1 ? QStringLiteral("was") : QStringLiteral("were"), shownPath(aside));
    report({text, QStringLiteral("Warning"), MessageKind::Warning,
            QStringLiteral("%1 damaged %2 of %3 set aside")
                .arg(count)
                .arg(count == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
                     QLatin1String(openpostings::kFileName))},
           QStringLiteral("Start-up: ") + text, Say::Always);
    return true;
}

QList<Finding> startUp(Station& station) {
    StartUp start(station);
    start.readFolders();
    start.checkPlant();
    start.readPlant();
    return station.findings();
}

// ---- the plant's version, at the start and at the tick ----

// A database an earlier version made is brought up to this one before anything reads it. Where
// another program holds it, the station goes on as it is and tries again at the clock tick: a
// version it could not read is said to wait, never to be refused. Returns what a refusal for any
// other reason says (logged once the plant check finds the database can serve); empty: none.
QString upgradePlant(StartUpState& state, const QString& file) {
    Database db = Database::open(file);
    const bool wasHeldOff = state.versionHeldOff;
    state.versionHeldOff = false;
    if (!db.isOpen()) return {};  // the plant check names it
    const schema::Upgrade upgrade = schema::upgrade(db);
    if (upgrade != schema::Upgrade::Failed && upgrade != schema::Upgrade::Unchecked) {
        if (wasHeldOff)
            eventlog::record(
                (upgrade == schema::Upgrade::Upgraded
                     ? QStringLiteral("The plant database %1 was brought up to this version of "
                                      "the program.")
                     : QStringLiteral("The version of the plant database %1 was checked."))
                    .arg(shownPath(file)));
        return {};
    }
    state.versionHeldOff = isBusy(db.error());
    if (state.versionHeldOff && wasHeldOff) return {};  // said once, when found
    if (state.versionHeldOff && upgrade == schema::Upgrade::Unchecked) {
        eventlog::record(QStringLiteral("The version check of the plant database %1 waits for the "
                                        "database: another program holds it. It is done when the "
                                        "database is free.")
                             .arg(shownPath(file)));
        return {};
    }
    const QString refused =
        QStringLiteral(
            "The plant database %1 could not be brought up to this version of the "
            "program (error %2): %3 ")
            .arg(shownPath(file))
            .arg(db.error().number)
            .arg(plainWords(db.error())) +
        (state.versionHeldOff ? QStringLiteral("It is tried again when the database is free.")
                              : QStringLiteral("It is tried again at the next start."));
    if (!state.versionHeldOff) return refused;
    eventlog::record(refused);
    return {};
}

// A plant database that cannot serve is named with what is wrong with it and what to do, once,
// instead of each later step failing on its own.
std::optional<Finding> plantProblem(const QString& file, const QString& upgradeRefused) {
    const QString problem = plantcheck::problemWith(file, QString::fromUtf8(schema::kScript));
    if (problem.isEmpty()) {
        if (!upgradeRefused.isEmpty()) eventlog::record(upgradeRefused);
        return std::nullopt;
    }
    const QString text = plantcheck::message(file, problem);
    eventlog::record(QStringLiteral("Start-up: ") + text);
    return Finding{text, QString::fromLatin1(kPlantDatabase), MessageKind::Critical,
                   QStringLiteral("The plant database cannot serve: see File > Path"), true};
}

}  // namespace station
