// The station's plant and clock: the lists and break codes read, the kept postings recorded, the
// folders changed, and what start-up could not do, done at the tick.
#include <QFileInfo>

#include "common/event_log.h"
#include "common/file_names.h"
#include "common/plant_schema.h"
#include "station/lists_as_read.h"
#include "station/posting/kept_postings.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/posting.h"
#include "station/start_up.h"
#include "station/station.h"

namespace station {

void Station::recordKeptPostings(int lockWaitMs, const std::optional<pending::Entry>& justNoted) {
    knowPlantWithoutWaiting();
    const LockWaitBudget wait(lockWaitMs);
    posting::Request where{{}, {}, {}, databaseFile(), folders_.data, folders_.station};
    where.plantId = plant().id;
    const posting::Replay replay = posting::replayPending(where, justNoted);
    if (replay.recorded > 0 || replay.recordedElsewhere > 0)
        openPostings_.take(replay.openPostings);
    const bool changed = kept_.replayed(replay, readSetAside());
    databaseBusy_ = kept_.keptWhileBusy();
    if (changed && !warningScrolls()) showStationTitle();
    if (changed || replay.recorded > 0) view().changed();
}

// ---- the title ----

void Station::showStationTitle() {
    // Only the station sets things aside; what it did is read again while shown, so that a
    // supervisor who dealt with it sees the title go.
    if (kept_.anySetAside()) readSetAside();
    title_.showStation(kept_.waitingCaption(), kept_.damagedLinesCaption());
}

bool Station::readSetAside() {
    return kept_.readSetAside(folders_.station, plant());
}

void Station::RefreshJobs() {
    if (lists_.readJobs(databaseFile(), startUp_.unread)) view().listsChanged();
}

void Station::RefreshDept() {
    if (lists_.readDepartments(databaseFile(), startUp_.unread)) view().listsChanged();
}

void Station::RefreshEmpl() {
    if (!lists_.readEmployees(databaseFile(), startUp_.unread)) return;
    // A list read again chooses no default employee.
    defaults_.forgetEmployee();
    view().listsChanged();
}

// Run by a clock every minute: a database held by another station is waited for no longer than
// the busy sign's delay, so no sign shows; the lists stay as they are until the next refresh.
void Station::refreshPickersWithoutWaiting() {
    const LockWaitBudget shortWait(Database::kBusySignAfterMs);
    RefreshJobs();
    RefreshDept();
    RefreshEmpl();
    keepListsAsRead();
    takeListsAsLastRead();
}

void Station::keepListsAsRead() {
    lists_.keepAsRead(folders_.station, plant(), startUp_.unread);
}

void Station::takeListsAsLastRead() {
    if (lists_.takeAsLastRead(folders_.station, plant(), startUp_.unread)) view().listsChanged();
}

DbError Station::readBreakCodes() {
    // The office's database the station's again, whatever the path window read.
    useFolders(folders_);
    const QString file = databaseFile();
    lists_.readFrom(plant().path);
    Database db = Database::open(file);
    DbError error = db.error();
    if (db.isOpen()) {
        lists_.takeBreakCodes(pickers::readBreakCodes(db, error));
        knowPlant(db, file);
    }
    Unread::note(startUp_.unread.breakCodes, error, "break codes");
    return error;
}

pending::Plant Station::plant() const {
    const QString path = pending::pathOf(databaseFile());
    return {plantIds_.value(path), path};
}

// Kept for the database file it was read from: a moment the database is held does not make
// the plant unknown. Held since the start, the plant is the one this station read from that
// very file before (its lists kept say so), wherever its folder was moved or linked since.
void Station::knowPlant(Database& db, const QString& databaseFile) {
    QString id = schema::plantIdentity(db);
    if (id.isEmpty() && isBusy(db.error()))
        id = identityReadFrom(folders_.station, databaseFile);
    if (!id.isEmpty()) plantIds_.insert(pending::pathOf(databaseFile), id);
}

void Station::knowPlantWithoutWaiting() {
    if (!plant().id.isEmpty()) return;  // known: asked again at every posting otherwise
    const LockWaitBudget noWait(0);
    const QString file = databaseFile();
    Database db = Database::open(file);
    if (db.isOpen()) knowPlant(db, file);
}

void Station::leaveFolders(const QString& stationFolder) {
    settle();
    const QString& leaving = folders_.station;
    if (PendingPostingsFile(leaving, plant()).hasAny()) recordKeptPostings(scanWaitMs());
    if (QFileInfo(leaving) == QFileInfo(stationFolder)) return;
    const auto moved = posting::moveKept(leaving, stationFolder, plant());
    if (moved && *moved == 0) return;
    eventlog::record(
        moved ? QStringLiteral("File > Path: %1 kept postings follow the station from %2 to %3.")
                    .arg(*moved)
                    .arg(leaving, stationFolder)
              : QStringLiteral("File > Path: the kept postings in %1 were not moved to %2 (they "
                               "name another plant, or a file could not be written): they wait "
                               "there for a station pointed at that folder.")
                    .arg(leaving, stationFolder));
}

void Station::moveTo(const Folders& chosen) {
    const QString stationFolder =
        files::isUsableFolder(chosen.station) && QFileInfo(chosen.station).isDir()
            ? chosen.station
            : folders_.station;
    useFolders(folders_);  // the office's database back to the station's, whatever was shown
    if (folders_.data == chosen.data && folders_.station == stationFolder) return;
    if (stationFolder != chosen.station)
        eventlog::record(QStringLiteral("File > Path: the job tracking folder %1 is not there; "
                                        "the station keeps its own files in %2.")
                             .arg(chosen.station, stationFolder));
    leaveFolders(stationFolder);
    useFolders({chosen.data, stationFolder});
    eventlog::record(QStringLiteral("File > Path: the station posts to %1 and keeps its own files "
                                    "in %2 from now on.")
                         .arg(folders_.data, folders_.station));
    StartUp(*this).checkPlant();
    takeNewFolders();
    view().listsChanged();
}

void Station::takeNewFolders() {
    // As every verb: a shift event handed over (leaveFolders posted any before the folders
    // changed) is posted before the display goes.
    settle();
    const LockWaitBudget wait(scanWaitMs());
    // Only the station's own folder changed: the lists as read go with it, so that scans are
    // answered from them while another program holds the plant, as at a start.
    lists_.keepInNewFolder(folders_.station, plant(), startUp_.unread);
    shown() = Display{};
    defaults_.forget();
    lists_.forget();
    startUp_.unread = {};
    databaseBusy_ = false;
    kept_.forget();
    title_.forgetWarning();
    readBreakCodes();
    refreshPickersWithoutWaiting();
    openPostings_.reload(folders_.station, true);
    recordKeptPostings(scanWaitMs());
    showStationTitle();
    view().changed();
}

// What start-up (or a refresh) could not read because another program held the database is read
// again, without waiting, until it is read.
void Station::readAgainWhatStartUpCouldNot() {
    if (!startUp_.unread.any()) return;
    const LockWaitBudget noWait(0);
    if (startUp_.unread.breakCodes) readBreakCodes();
    if (startUp_.unread.jobs) RefreshJobs();
    if (startUp_.unread.departments) RefreshDept();
    if (startUp_.unread.employees) readEmployeesKeepingDefault();
    keepListsAsRead();
}

void Station::found(const Finding& finding) {
    startUp_.findings.append(finding);
    if (!finding.caption.isEmpty()) title_.keepFindingCaption(finding.caption);
    if (!warningScrolls()) showStationTitle();
    view().found(finding);
    view().changed();
}

// At the clock tick, without waiting, until the database is free.
void Station::checkVersionHeldOff() {
    if (!startUp_.versionHeldOff) return;
    const LockWaitBudget noWait(0);
    const QString upgradeRefused = upgradePlant(startUp_, databaseFile());
    if (startUp_.versionHeldOff) return;
    if (const auto problem = plantProblem(databaseFile(), upgradeRefused)) found(*problem);
}

void Station::tick() {
    checkVersionHeldOff();
    // Before the kept postings: a shift event's note among them is recorded after its employee's
    // open postings closed.
    settle();
    // Postings of this plant, or of another one waiting for it (in place, or moved aside).
    if (kept_.count() > 0 || kept_.ofOtherPlants() > 0 ||
        PendingPostingsFile(folders_.station, plant()).hasAny())
        recordKeptPostings(0);
    else if (readSetAside() && !warningScrolls()) {
        showStationTitle();
        view().changed();
    }
    readAgainWhatStartUpCouldNot();
    shift_.endUnderWay();
}

}  // namespace station
