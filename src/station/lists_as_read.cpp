/*
 * Stores and recalls the lists a station answers scans from. listsContent and listsFromContent
 * turn them to and from compact JSON; keepLists writes Lists.Dat whole after moving another
 * plant's file aside; keptLists looks for the asked plant's lists in Lists.Dat, then in the aside
 * files, newest first. Each file names its plant by identity, database path and the database
 * file's disk identity, and readAt matches on these. identityReadFrom maps a database file back to
 * the identity its lists were kept under. logOnce holds a static per-folder record, so a lasting
 * write failure is logged once, not at every refresh.
 */
#include "station/lists_as_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/event_log.h"
#include "common/file_names.h"
#include "common/file_writes.h"
#include "common/plant_schema.h"

namespace station {
namespace {

// Each pair becomes an object under the two given keys: ("3", "Press") with "id", "name" gives
// {"id":"3","name":"Press"}.
QJsonArray pairs(const QList<std::pair<QString, QString>>& values, const char* first,
                 const char* second) {
    QJsonArray out;
    for (const auto& [a, b] : values)
        out.append(QJsonObject{{QLatin1String(first), a}, {QLatin1String(second), b}});
    return out;
}

// Reverses pairs; a value that is not an array gives an empty list and a missing key gives an
// empty string, so a damaged entry reads as blanks, not as a failure.
QList<std::pair<QString, QString>> pairsOf(const QJsonValue& array, const char* first,
                                           const char* second) {
    QList<std::pair<QString, QString>> out;
    for (const QJsonValue& item : array.toArray())
        out.append({item[QLatin1String(first)].toString(), item[QLatin1String(second)].toString()});
    return out;
}

QString listsFile(const QString& folder) {
    return files::inFolder(folder, QString::fromLatin1(kListsFileName));
}

// Moved out of the way under a name that says why; the log names both. Empty when it stays.
QString moveAside(const QString& folder, const QString& kind, const QString& why) {
    const QString path = listsFile(folder);
    const QString name = files::asideName(folder, QStringLiteral("Lists"), kind);
    // A failed rename logs nothing and leaves the file where it was.
    if (!QFile::rename(path, QDir(folder).filePath(name))) return {};
    eventlog::record(QStringLiteral("%1 %2: moved aside as %3.").arg(path, why, name));
    return name;
}

// The lists kept aside for other plants, the newest first.
QStringList asideFiles(const QString& folder) {
    // QDir::Time sorts the newest modified first, so where two aside files match one plant,
    // keptLists takes the more recent.
    return QDir(folder).entryList({QStringLiteral("Lists-other-plant-*.Dat")}, QDir::Files,
                                  QDir::Time);
}

// Without a word: Lists.Dat alone, which scans are answered from first, is named in the log
// when it cannot be read (keptLists).
std::optional<ListsAsRead> readQuietly(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray content = file.readAll();
    // A read error after opening counts like unparsable content: nullopt, with nothing logged
    // here.
    return file.error() == QFileDevice::NoError ? listsFromContent(content) : std::nullopt;
}

// Whether `lists` were read at `plant`, whose database file the disk knows as `plantFile`: by
// the identity where both are known, else by the database file, through links and renames.
bool readAt(const ListsAsRead& lists, const pending::Plant& plant, const QString& plantFile) {
    const pending::Plant& named = lists.plant;
    // Identities decide alone when both are set: the same path under another identity is not a
    // match.
    if (!named.id.isEmpty() && !plant.id.isEmpty()) return named.id == plant.id;
    // A file naming no database path matches no plant.
    if (named.path.isEmpty()) return false;
    // The disk identity catches the same database file reached by another path or name, but only
    // when the file recorded one.
    return pending::samePlace(named.path, plant.path) ||
           (!lists.plantFile.isEmpty() && lists.plantFile == plantFile);
}

// What was kept aside for the plant `lists` were read at: older than them.
void dropAsideOf(const QString& folder, const ListsAsRead& lists) {
    for (const QString& name : asideFiles(folder)) {
        const QString path = QDir(folder).filePath(name);
        const auto aside = readQuietly(path);
        // Aside files that cannot be read are left in place.
        if (aside && readAt(*aside, lists.plant, lists.plantFile)) QFile::remove(path);
    }
}

std::optional<ListsAsRead> found(const std::optional<ListsAsRead>& lists, const QString& name,
                                 QString* keptIn) {
    // The name is reported only when the caller asked for it.
    if (keptIn) *keptIn = name;
    return lists;
}

void logNotAnswered(const QString& path, const pending::Plant& named, const pending::Plant& plant) {
    // An empty path is what an earlier version's file reads as.
    if (named.path.isEmpty())
        eventlog::record(QStringLiteral("%1 names no plant (an earlier version wrote it): scans "
                                        "are not answered from it, since it may be another "
                                        "plant's.")
                             .arg(path));
    else
        eventlog::record(QStringLiteral("%1 holds the lists of the plant %2, not of %3 where this "
                                        "station posts: scans are not answered from it.")
                             .arg(path, named.path, plant.path));
}

// Said once for each folder while it lasts: the lists are kept again at every refresh.
void logOnce(const QString& folder, const QString& problem) {
    // Maps each folder to the last problem logged. Success stores an empty problem, so after a
    // failure, a success, then the same failure, that failure is logged again; the same failure
    // twice in a row is logged once.
    static QHash<QString, QString> logged;
    if (logged.value(folder) == problem) return;
    logged.insert(folder, problem);
    if (!problem.isEmpty()) eventlog::record(problem);
}

}  // namespace

QByteArray listsContent(const ListsAsRead& lists) {
    QList<std::pair<QString, QString>> employees, departments, operations;
    // Employees are stored code first; listsFromContent swaps them back into EmployeeEntry's
    // name-then-code order.
    for (const auto& employee : lists.employees) employees.append({employee.code, employee.name});
    QJsonObject root{
        {QStringLiteral("plant"), lists.plant.path},
        {QStringLiteral("plantId"), lists.plant.id},
        {QStringLiteral("plantFile"), lists.plantFile},
        {QStringLiteral("employees"), pairs(employees, "code", "name")},
        {QStringLiteral("departments"), QJsonArray::fromStringList(lists.departments)}};
    // The shop keys are written only when shopCodes is set; on reading, their presence alone sets
    // shopCodes, so empty shop codes stay distinct from none.
    if (lists.shopCodes) {
        for (const auto& department : lists.shopCodes->departments)
            departments.append({department.id, department.name});
        QJsonArray listed;
        for (const auto& [department, operation] : lists.shopCodes->operations)
            listed.append(QJsonObject{{QStringLiteral("department"), department},
                                      {QStringLiteral("code"), operation.code},
                                      {QStringLiteral("description"), operation.description}});
        root.insert(QStringLiteral("shopDepartments"), pairs(departments, "id", "name"));
        root.insert(QStringLiteral("operations"), listed);
    }
    const pickers::BreakCodes& codes = lists.breakCodes;
    // Stored as a five-entry array in this fixed order; listsFromContent reads it back by
    // position.
    root.insert(QStringLiteral("breakCodes"),
                QJsonArray::fromStringList({codes.lunch, codes.breakCode, codes.startShift,
                                            codes.endShift, codes.shiftInfo}));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<ListsAsRead> listsFromContent(const QByteArray& content) {
    const QJsonDocument document = QJsonDocument::fromJson(content);
    // Only the top level is checked: an object missing keys still yields lists, with those fields
    // empty.
    if (!document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    ListsAsRead lists;
    lists.plant = {root[QLatin1String("plantId")].toString(),
                   root[QLatin1String("plant")].toString()};
    lists.plantFile = root[QLatin1String("plantFile")].toString();
    for (const auto& [code, name] : pairsOf(root[QLatin1String("employees")], "code", "name"))
        lists.employees.append({name, code});
    for (const QJsonValue& name : root[QLatin1String("departments")].toArray())
        lists.departments << name.toString();
    if (root.contains(QLatin1String("shopDepartments"))) {
        lookups::ShopCodes codes;
        for (const auto& [id, name] : pairsOf(root[QLatin1String("shopDepartments")], "id", "name"))
            codes.departments.append({id, name});
        for (const QJsonValue& item : root[QLatin1String("operations")].toArray())
            codes.operations.append({item[QLatin1String("department")].toString(),
                                     {item[QLatin1String("code")].toString(),
                                      item[QLatin1String("description")].toString()}});
        lists.shopCodes = codes;
    }
    const QJsonArray codes = root[QLatin1String("breakCodes")].toArray();
    // An index past the array's end reads as an empty string, so a short or missing array leaves
    // the later codes blank.
    lists.breakCodes = {codes[0].toString(), codes[1].toString(), codes[2].toString(),
                        codes[3].toString(), codes[4].toString()};
    return lists;
}

namespace {

// Another plant's lists are kept for the station's return there, one file a plant.
void keepOtherPlantsAside(const QString& folder, const ListsAsRead& lists) {
    const auto there = readQuietly(listsFile(folder));
    // Nothing is moved when Lists.Dat is missing or unreadable, names no plant (it is just
    // overwritten), or already holds the plant being written.
    if (!there || there->plant.path.isEmpty() || readAt(*there, lists.plant, lists.plantFile))
        return;
    // Older aside copies of that plant are removed first, so the move leaves one aside file for
    // it.
    dropAsideOf(folder, *there);
    moveAside(folder, QStringLiteral("other-plant"),
              QStringLiteral("holds the lists of the plant %1, where this station posts no "
                             "longer: kept for a return there while it is held")
                  .arg(there->plant.path));
}

}  // namespace

bool keepLists(const QString& folder, const ListsAsRead& lists) {
    if (!files::isUsableFolder(folder)) return false;
    keepOtherPlantsAside(folder, lists);
    const QString path = listsFile(folder);
    const QByteArray content = listsContent(lists);
    files::WholeFile file(path);
    // commit is tried only when prepare succeeded.
    files::Written written = file.prepare(content);
    if (written.ok) written = file.commit();
    // Only a file in the way is moved aside: one the disk had no room to replace stays as it was.
    if (written.inTheWay &&
        !moveAside(folder, QStringLiteral("replaced"), QStringLiteral("could not be replaced"))
             .isEmpty())
        written = file.commit();
    if (written.ok) {
        // Aside copies of this same plant are older than what was just written, so they go; the
        // empty problem marks the folder as well again.
        dropAsideOf(folder, lists);
        logOnce(folder, {});
        return true;
    }
    logOnce(folder, QStringLiteral("%1 could not be written (%2): the lists as last read are not "
                                   "kept for a start while the database is held.")
                        .arg(path, written.error));
    return false;
}

std::optional<ListsAsRead> keptLists(const QString& folder, const pending::Plant& plant,
                                     QString* keptIn) {
    if (!files::isUsableFolder(folder)) return std::nullopt;
    // Computed once, for Lists.Dat and every aside file alike.
    const QString plantFile = pending::diskIdentity(plant.path);
    QFile file(listsFile(folder));
    std::optional<ListsAsRead> lists;
    if (file.exists()) {
        // A failed open leaves empty content and sets the file's error, which the next check sees.
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (file.error() == QFileDevice::NoError) lists = listsFromContent(content);
        // Logged on every call, not through logOnce, with the file's error or, when the bytes were
        // read, the fact they are no lists.
        if (!lists)
            eventlog::record(QStringLiteral("%1 could not be read (%2): scans are not answered "
                                            "from it.")
                                 .arg(file.fileName(), file.error() == QFileDevice::NoError
                                                           ? QStringLiteral("not a file of lists")
                                                           : file.errorString()));
        else if (readAt(*lists, plant, plantFile))
            return found(lists, QString::fromLatin1(kListsFileName), keptIn);
    }
    // The first aside file that matches wins, newest first.
    for (const QString& name : asideFiles(folder))
        if (auto aside = readQuietly(QDir(folder).filePath(name));
            aside && readAt(*aside, plant, plantFile))
            return found(aside, name, keptIn);
    // Logged only when Lists.Dat was read but belongs to no match and no aside file matched; a
    // missing Lists.Dat logs nothing.
    if (lists) logNotAnswered(file.fileName(), lists->plant, plant);
    return std::nullopt;
}

QString identityReadFrom(const QString& folder, const QString& databaseFile) {
    const QString disk = pending::diskIdentity(databaseFile);
    // Without a disk identity for the database file nothing can be matched.
    if (disk.isEmpty() || !files::isUsableFolder(folder)) return {};
    QStringList names = asideFiles(folder);
    // Lists.Dat is tried before the aside files.
    names.prepend(QString::fromLatin1(kListsFileName));
    QStringList keptFor;  // the identities of the plants whose lists are kept here
    for (const QString& name : names)
        if (const auto lists = readQuietly(QDir(folder).filePath(name))) {
            // An exact file match returns at once, even with the empty identity of an earlier
            // version's file.
            if (lists->plantFile == disk) return lists->plant.id;
            // May collect empty identities; the non-empty check below keeps them from matching.
            keptFor << lists->plant.id;
        }
    // Another file since, a copy (the folder moved to another file system, or restored): its
    // identity read past the hold, and taken only as a plant whose lists are kept here.
    if (keptFor.isEmpty()) return {};
    const QString there = schema::plantIdentityPastLock(databaseFile);
    // Taken only when it is among the kept ones: lists kept for X and Y, a copy holding Y gives Y;
    // one holding Z gives empty.
    return !there.isEmpty() && keptFor.contains(there) ? there : QString();
}

}  // namespace station
