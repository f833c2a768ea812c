/*
 * Holds the station's picker lists, shop codes and break codes, refreshes them from the plant
 * database, and writes them to the station folder for a start during another program's lock. Each
 * read method opens the database, logs busy transitions through Unread::note, and keeps its old
 * list when the database was busy. keepAsRead writes only when nothing is unread and the content
 * changed. takeAsLastRead fills missing lists from that file once, until forget() resets it.
 */
#include "station/station_lists.h"

#include <algorithm>

#include "common/database.h"
#include "common/event_log.h"
#include "station/lists_as_read.h"
#include "station/posting/posting_line.h"

namespace station {
namespace {

template <class T>
bool keepsItsList(const std::optional<T>& read, const Database& db) {
    return !read && isBusy(db.error());
}

}  // namespace

void Unread::note(bool& flag, const DbError& error, const char* what) {
    const bool unread = isBusy(error);
    // Logs only on transitions, the first busy read and the first read after it; repeated busy
    // reads stay silent.
    if (unread && !flag)
        eventlog::record(QStringLiteral("The database is held by another program: the %1 are "
                                        "read again when it is free.")
                             .arg(QString::fromLatin1(what)));
    else if (!unread && flag)
        eventlog::record(QStringLiteral("The %1 were read.").arg(QString::fromLatin1(what)));
    flag = unread;
}

bool StationLists::addOpenJob(const QString& job) {
    if (openJobs_.contains(job)) return false;
    openJobs_.append(job);
    std::sort(openJobs_.begin(), openJobs_.end());
    return true;
}

std::optional<lookups::Employee> StationLists::employeeFromList(const QString& code) const {
    QList<lookups::Listed> listed;
    // Entries are copied into Listed pairs so namesakeCodes can scan the whole list; the first
    // entry with the code wins.
    for (const auto& entry : employees_) listed.append({entry.code, entry.name});
    for (const lookups::Listed& employee : listed)
        if (employee.code == code)
            return lookups::Employee{employee.name,
                                     lookups::namesakeCodes(listed, code, employee.name)};
    return std::nullopt;
}

QStringList StationLists::codesNamedAs(const QString& name) const {
    const QString field = PostingLine::storedNameField(name);
    QStringList codes;
    // Names compare by their stored name field rather than as written, and each code is listed
    // once.
    for (const auto& employee : employees_)
        if (PostingLine::storedNameField(employee.name) == field && !codes.contains(employee.code))
            codes << employee.code;
    return codes;
}

QString StationLists::namesakeRefusal(const QString& name, const QString& code) const {
    if (name.trimmed().isEmpty()) return {};
    QStringList codes = codesNamedAs(name);
    // Fewer than two codes means the name is nobody's twice, so nothing is refused.
    if (codes.size() < 2) return {};
    // Example: codes {A7, B2} with code B2 name B2 and leave A7 as the other; a code outside them
    // names A7, the first.
    const QString named = codes.contains(code) ? code : codes.first();
    codes.removeOne(named);
    return lookups::badgeRefusal(named, {name, codes});
}

pickers::BreakCodes StationLists::breakCodes() const {
    return {lunchCode_, breakCode_, startShiftCode_, endShiftCode_, shiftInfoCode_};
}

QString StationLists::breakCodeOf(const QString& shiftEvent) const {
    return shiftEvent == QLatin1String("Start")   ? startShiftCode_
           : shiftEvent == QLatin1String("End")   ? endShiftCode_
           : shiftEvent == QLatin1String("Lunch") ? lunchCode_
                                                  : breakCode_;
}

void StationLists::takeBreakCodes(const pickers::BreakCodes& codes) {
    // An empty value leaves the current code, so a partial source cannot erase one.
    auto keep = [](QString& target, const QString& value) {
        if (!value.isEmpty()) target = value;
    };
    keep(lunchCode_, codes.lunch);
    keep(breakCode_, codes.breakCode);
    keep(startShiftCode_, codes.startShift);
    keep(endShiftCode_, codes.endShift);
    if (!codes.shiftInfo.isEmpty()) {
        shiftInfoCode_ = codes.shiftInfo;
        // The shift job is "000" followed by the info code: info code 12 gives job 00012.
        shiftJob_ = QStringLiteral("000") + shiftInfoCode_;
    }
}

bool StationLists::readJobs(const QString& file, Unread& unread) {
    Database db = Database::open(file);
    const auto jobs = pickers::openJobNumbers(db);
    Unread::note(unread.jobs, jobs ? DbError{} : db.error(), "open jobs");
    if (keepsItsList(jobs, db)) return false;
    openJobs_ = jobs.value_or(QStringList{});
    return true;
}

bool StationLists::readDepartments(const QString& file, Unread& unread) {
    Database db = Database::open(file);
    const auto names = pickers::departmentNames(db);
    Unread::note(unread.departments, names ? DbError{} : db.error(), "departments");
    if (keepsItsList(names, db)) return false;
    departments_ = names.value_or(QStringList{});
    // Shop codes replace the old ones only when they were read; a failed read keeps them.
    if (auto codes = lookups::readShopCodes(db)) shopCodes_ = std::move(codes);
    return true;
}

bool StationLists::readEmployees(const QString& file, Unread& unread) {
    Database db = Database::open(file);
    const auto employees = pickers::employees(db);
    Unread::note(unread.employees, employees ? DbError{} : db.error(), "employees");
    if (keepsItsList(employees, db)) return false;
    employees_ = employees.value_or(QList<pickers::EmployeeEntry>{});
    return true;
}

void StationLists::keepAsRead(const QString& folder, const pending::Plant& plant,
                              const Unread& unread) {
    // Nothing is written while any of these lists is unread or no employees are known, so a
    // partial set never overwrites the kept one.
    if (unread.employees || unread.departments || unread.breakCodes || employees_.isEmpty()) return;
    const ListsAsRead lists{plant,      pending::diskIdentity(plant.path),
                            employees_, departments_,
                            shopCodes_, breakCodes()};
    const QByteArray content = listsContent(lists);
    if (content == listsKept_) return;
    // listsKept_ is updated only when the write succeeds, so a failed write is tried again at the
    // next call.
    if (keepLists(folder, lists)) listsKept_ = content;
}

void StationLists::keepInNewFolder(const QString& folder, const pending::Plant& plant,
                                   const Unread& unread) {
    // Only lists read from this same plant are moved; otherwise nothing is written.
    if (plantRead_ != plant.path) return;
    // Clearing the last written content forces the write even though the lists are unchanged.
    listsKept_.clear();
    keepAsRead(folder, plant, unread);
}

bool StationLists::takeAsLastRead(const QString& folder, const pending::Plant& plant,
                                  const Unread& unread) {
    const bool noEmployees = unread.employees && employees_.isEmpty();
    const bool noShopCodes = unread.departments && !shopCodes_;
    const bool noBreakCodes = unread.breakCodes && shiftInfoCode_.isEmpty();
    // The flag is set before the file is read, so a missing or unreadable file is not looked for
    // again until forget().
    if (listsTakenAtStart_ || (!noEmployees && !noShopCodes && !noBreakCodes)) return false;
    listsTakenAtStart_ = true;
    QString keptIn;
    const auto kept = keptLists(folder, plant, &keptIn);
    if (!kept) return false;
    // Only lists that are both unread and empty are taken from the file; departments and shop
    // codes are taken together.
    if (noEmployees) employees_ = kept->employees;
    if (noShopCodes) {
        shopCodes_ = kept->shopCodes;
        departments_ = kept->departments;
    }
    if (noBreakCodes) takeBreakCodes(kept->breakCodes);
    eventlog::record(QStringLiteral("Scans are answered from the lists as last read (%1) until "
                                    "the database is free.")
                         .arg(keptIn));
    return true;
}

void StationLists::forget() {
    openJobs_.clear();
    departments_.clear();
    employees_.clear();
    operations_.clear();
    shopCodes_.reset();
    for (QString* code :
         {&lunchCode_, &breakCode_, &startShiftCode_, &endShiftCode_, &shiftInfoCode_, &shiftJob_})
        code->clear();
    listsKept_.clear();
    listsTakenAtStart_ = false;
}

}  // namespace station
