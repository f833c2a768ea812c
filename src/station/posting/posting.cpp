#include "station/posting/posting.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "common/engine_query.h"
#include "common/event_log.h"
#include "common/job_status.h"
#include "station/posting/monthly_activity_file.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting_line.h"
#include "station/posting/posting_rows.h"
#include "station/posting/station_lookups.h"

namespace posting {
namespace {

Result failed(Failure failure, const QString& detail = {}) {
    Result result;
    result.failure = failure;
    result.detail = detail;
    return result;
}

Result databaseFailed(const DbError& error) {
    Result result = failed(Failure::Database, plainWords(error));
    result.dbError = error;
    return result;
}

// A station posts all day into one database: its connection is kept between postings instead
// of being opened, and its schema read, each time. It is opened again when the name leads to
// another file (a new path, or the file replaced under the same name), so that no posting goes
// into a file that is no longer the plant's, and after any failure.
//
// Each step holds the connection it runs on: a drop (or a reopening) while a step still uses it
// only lets go of the kept one, and the step finishes on its own before it is freed.
class PostingConnection {
public:
    using Held = std::shared_ptr<Database>;
    Held to(const QString& file) {
        const FileIdentity identity = identityOf(file);
        if (!db_ || !db_->isOpen() || file != file_ || identity != identity_) {
            db_ = std::make_shared<Database>(Database::open(file));
            // The same few statements run at every posting: prepared once (with them the
            // triggers that keep the job's location).
            db_->keepStatements(true);
            file_ = file;
            identity_ = identity;
        }
        return db_;
    }
    void drop() { db_.reset(); }
    // Ends a step on the connection: no statement of it holds the database until the next one.
    void release() {
        if (db_) db_->finishStatements();
    }

private:
    using FileIdentity = std::pair<dev_t, ino_t>;
    static FileIdentity identityOf(const QString& file) {
        struct stat info {};
        if (::stat(QFile::encodeName(file).constData(), &info) != 0) return {};
        return {info.st_dev, info.st_ino};
    }

    Held db_;
    QString file_;
    FileIdentity identity_;
};

PostingConnection& postingConnection() {
    static PostingConnection* const connection = [] {
        auto* kept = new PostingConnection;
        // Closed with the application, while the database layer still stands.
        qAddPostRoutine([] { postingConnection().drop(); });
        return kept;
    }();
    return *connection;
}

}  // namespace

Result recordPosting(const Request& request) {
    PostingConnection& connection = postingConnection();
    const PostingConnection::Held db = connection.to(request.databaseFile);
    const Result result = recordPosting(*db, request);
    if (result.failure == Failure::Database)
        connection.drop();
    else
        connection.release();
    return result;
}

namespace {

// The posting's open-postings record and monthly line, after its rows. `missingOnly`: a kept
// posting whose rows were there already gets only the parts it still lacks.
// `month`: the month's file opened before the rows; none for a kept posting's missing parts.
Result writeFiles(OpenPostingsFile& openPostings, const QByteArray& before, const Request& request,
                  monthly::MonthFile* month) {
    const bool missingOnly = month == nullptr;
    const QStringList records = openpostings::records(before);
    std::optional<QStringList> after = records;
    if (!request.recordClosed && !(missingOnly && records.contains(request.line)))
        after = openPostings.LoadLogFile(request.line, records);
    if (!after) return failed(Failure::OpenPostings, openPostings.errorString());
    const auto hasLine = missingOnly
                             ? monthly::hasLine(request.dataFolder, request.at, request.line)
                             : Found<Present>::nothing();
    Result result;
    if (hasLine.failed())
        result = failed(Failure::MonthlyFile, QStringLiteral("the monthly file cannot be read"));
    else if (const auto appended =
                 hasLine.found() ? monthly::AppendResult{true, {}}
                 : month         ? month->append(request.line)
                                 : monthly::PostFile(request.dataFolder, request.at, request.line);
             !appended.ok)
        result = failed(Failure::MonthlyFile, appended.error);
    else
        result.openPostings = *after;
    if (!result.ok()) openPostings.restore(before);
    return result;
}

}  // namespace

namespace {

// A posting recorded later than its scan, or taken while the database was held, holds only if its
// employee (by code: a rename since is no other person) and its operation are still the plant's.
// A provisional posting's line takes their names from the database. Fills the employee's id and
// whether the operation holds; a failure when the employee does not or nothing could be read.
Result checkedLater(Database& db, Request& request, QString& emplId, bool& operationHolds) {
    const auto employee = postingrows::employeeByCode(db, request.employeeCode);
    if (employee.failed()) return databaseFailed(db.error());
    if (employee.none()) return failed(Failure::NoEmployee, request.employeeCode);
    const QString code = PostingLine::operationCodeOf(request.line);
    const auto operation = lookups::operationByCode(db, code);
    if (operation.failed()) return databaseFailed(db.error());
    emplId = employee->id;
    operationHolds = operation.found() && operation->description;
    if (request.provisional && operationHolds)
        request.line = PostingLine::build({PostingLine::jobOf(request.line), employee->name,
                                           operation->department, *operation->description,
                                           request.at.time(), code});
    return {};
}

}  // namespace

Result recordPosting(Database& db, const Request& scanned) {
    if (!db.isOpen()) return databaseFailed(db.error());
    OpenPostingsFile openPostings(scanned.stationFolder);
    const auto before = openPostings.readBytes();
    if (!before) return failed(Failure::OpenPostings, openPostings.errorString());

    // The employee, the job, the check for a kept posting and the rows in one transaction: the
    // database is locked once per posting, and no other station can archive or close the job
    // between its check and the rows. Whatever fails before the commit leaves nothing written.
    Transaction transaction(db);
    if (!transaction.isActive()) return databaseFailed(db.error());
    Request request = scanned;
    QString emplId;
    bool operationHolds = true;
    if (request.completeWhenRecorded || request.provisional) {
        if (Result refused = checkedLater(db, request, emplId, operationHolds); !refused.ok())
            return refused;
    } else {
        const QString nameField = PostingLine::nameFieldOf(request.line);
        const auto found = postingrows::employeeId(db, request.employeeCode, nameField);
        if (!found) return databaseFailed(db.error());
        if (found->isEmpty()) return failed(Failure::NoEmployee);
        emplId = *found;
    }
    const postingrows::Values values = postingrows::valuesFor(request.line, request.at, emplId);
    if (request.completeWhenRecorded) {
        const auto recorded = postingrows::isRecorded(db, values);
        if (recorded.failed()) return databaseFailed(db.error());
        if (recorded.found()) {
            transaction.commit();  // nothing written: the database is let go before the files
            return writeFiles(openPostings, *before, request, nullptr);
        }
    }
    if (!operationHolds) return failed(Failure::NoOperation, values.opCode);
    // A monthly file that will not take the line costs no rows written and taken back: a kept
    // posting is tried again at every clock tick.
    monthly::MonthFile month;
    if (const auto appendable = month.open(request.dataFolder, request.at); !appendable.ok)
        return failed(Failure::MonthlyFile, appendable.error);
    const auto takesPostings = postingrows::jobTakesPostings(db, values.job);
    if (takesPostings.failed()) return databaseFailed(db.error());
    if (takesPostings.none()) return failed(Failure::JobNotOpen, values.job);
    const auto rows = postingrows::PostHal(db, values);
    if (!rows || !postingrows::keepLaterRowsLast(db, values, rows->job) || !transaction.commit())
        return databaseFailed(db.error());

    Result result = writeFiles(openPostings, *before, request, &month);
    if (!result.ok()) result.rowsLeftBehind = !postingrows::removeRows(db, *rows);
    return result;
}

ScanQuestions::ScanQuestions(QString databaseFile, QString shownOperation)
    : databaseFile_(std::move(databaseFile)), shownOperation_(std::move(shownOperation)) {}

// Both answers in one statement on the connection postings use, kept open between scans: whether
// `job` is open (none for no job), and whether `operation` is listed as operationByCode finds it
// (the department by the code's first two characters, the code exactly).
std::optional<std::pair<bool, bool>> ScanQuestions::read(const QString& job,
                                                         const QString& operation) const {
    static const QByteArray sql =
        (QStringLiteral("SELECT EXISTS (SELECT 1 FROM JOBLOG WHERE Job = ?1 AND ") +
         jobstatus::isOpen() +
         QStringLiteral("), EXISTS (SELECT 1 FROM OPN WHERE DeptID = ?2 AND OpCode = ?3 COLLATE "
                        "BINARY AND EXISTS (SELECT 1 FROM DEPTS WHERE DeptID = ?2))"))
            .toUtf8();
    const PostingConnection::Held db = postingConnection().to(databaseFile_);
    const LockWaitBudget wait(kPlantCheckWaitMs);
    std::optional<std::pair<bool, bool>> answers;
    {
        EngineQuery both(*db, sql.constData(), {job, operation.left(2), operation});
        if (both && both.next()) answers = {both.integer(0) != 0, both.integer(1) != 0};
    }
    if (answers)
        postingConnection().release();
    else
        postingConnection().drop();
    return answers;
}

Found<Present> ScanQuestions::jobIsOpen(const QString& job) {
    const auto answers = read(job, shownOperation_);
    if (!answers) {
        shownOperationListed_ = Found<Present>::failure();
        return Found<Present>::failure();
    }
    shownOperationListed_ = foundIf(answers->second);
    return foundIf(answers->first);
}

Found<Present> ScanQuestions::operationIsThePlants(const QString& code) {
    if (shownOperationListed_ && code == shownOperation_) return *shownOperationListed_;
    const auto answers = read(QString(), code);
    return answers ? foundIf(answers->second) : Found<Present>::failure();
}

namespace {

Request keptPosting(const Request& where, const pending::Entry& entry) {
    Request request = where;
    request.line = entry.line;
    request.at = entry.at;
    request.employeeCode = entry.employeeCode;
    request.completeWhenRecorded = true;
    request.recordClosed = entry.recordClosed;
    request.provisional = entry.provisional;
    return request;
}

// The station's kept postings of the plant `where` posts to.
PendingPostingsFile keptFile(const Request& where) {
    return PendingPostingsFile(where.stationFolder,
                               {where.plantId, pending::pathOf(where.databaseFile)});
}

pending::Entry entryOf(const Request& request) {
    return {request.line, request.at, request.employeeCode, false, request.provisional};
}

Result keptAs(int pendingCount, const Result& why, bool behindKept) {
    Result result;
    result.kept = true;
    result.pendingCount = pendingCount;
    result.databaseBusy = why.failure == Failure::Database && isBusy(why.dbError);
    result.behindKept = behindKept;
    result.waitingReason = waitingReason(why);
    return result;
}

// Adds the posting to the kept ones; `refusal` is what the station says when that fails, `why`
// what keeps them waiting.
Result keep(const Request& request, QList<pending::Entry> kept, const Result& refusal,
            const Result& why) {
    PendingPostingsFile file = keptFile(request);
    kept.append(entryOf(request));
    if (!file.write(kept)) {
        if (refusal.ok()) return failed(Failure::PendingFile, file.errorString());
        Result notKept = refusal;
        notKept.notKept = file.errorString();
        return notKept;
    }
    return keptAs(int(kept.size()), why, why.ok() && refusal.ok());
}

// Refusals that belong to the posting itself: the database will never take it as it is.
bool refusesThePosting(const DbError& error) {
    constexpr int kTooBig = 18;
    constexpr int kMismatch = 20;
    constexpr int kRange = 25;
    return error.number == kDbConstraintError || error.number == kTooBig ||
           error.number == kMismatch || error.number == kRange;
}

// A posting that cannot be written for a passing reason (the database held or failing, a file
// it cannot write now, a disk full) waits to be recorded; only one the plant refuses as it
// stands does not.
bool waitsToBeRecorded(const Result& result) {
    switch (result.failure) {
        case Failure::Database:
            return !refusesThePosting(result.dbError);
        case Failure::OpenPostings:
        case Failure::MonthlyFile:
            return true;
        default:
            return false;
    }
}

// Why a kept posting can never be recorded; empty when it may be later. True also of a posting
// whose codes were taken while the database was held and that it never knew.
QString reasonToSetAside(const Result& result) {
    switch (result.failure) {
        case Failure::NoEmployee:
            return QStringLiteral("its employee %1 is not in the database").arg(result.detail);
        case Failure::NoOperation:
            return QStringLiteral("its operation %1 is not among the plant's operations")
                .arg(result.detail);
        case Failure::JobNotOpen:
            return QStringLiteral("its job %1 is not open (closed, archived or never opened)")
                .arg(result.detail);
        case Failure::Database:
            if (refusesThePosting(result.dbError))
                return QStringLiteral("the database refused it: ") + plainWords(result.dbError);
            return {};
        default:
            return {};
    }
}

// A kept posting that waits for another reason than a busy database (a file the station cannot
// write) is said in the log when the reason is found, not again at every clock tick.
void logWaitingReason(const QString& stationFolder, const Result& failure) {
    static QHash<QString, QString> logged;
    const QString reason = waitingReason(failure);
    if (reason == logged.value(stationFolder)) return;
    logged.insert(stationFolder, reason);
    if (!reason.isEmpty())
        eventlog::record(QStringLiteral("Kept postings not saved, tried again at every clock "
                                        "tick: ") +
                         reason);
}

Replay replayKept(const Request& where, PendingPostingsFile& file,
                  const std::optional<pending::Entry>& justNoted = std::nullopt) {
    Replay replay;
    if (!file.hasAny()) return replay;
    auto kept = file.load();
    if (!kept) {
        replay.failure = failed(Failure::PendingFile, file.errorString());
        return replay;
    }
    while (!kept->isEmpty()) {
        const Result result = recordPosting(keptPosting(where, kept->first()));
        if (const QString why = reasonToSetAside(result); !why.isEmpty()) {
            if (!file.setAside(kept->first(), why)) {
                replay.failure = failed(Failure::PendingFile, file.errorString());
                break;
            }
            ++replay.setAside;
        } else if (!result.ok()) {
            replay.failure = result;
            break;
        } else {
            ++replay.recorded;
            replay.openPostings = result.openPostings;
            if (kept->first() != justNoted)
                eventlog::record(QStringLiteral("Kept posting saved: ") +
                                 pending::plainLineOf(kept->first()));
        }
        kept->removeFirst();
        if (!file.write(*kept)) {
            replay.failure = failed(Failure::PendingFile, file.errorString());
            break;
        }
    }
    // A rewrite that failed left the file as it was: what it holds still waits.
    replay.waiting =
        replay.failure.failure == Failure::PendingFile ? file.read().value_or(*kept) : *kept;
    return replay;
}

// Postings kept for `plant`, which the station posts to no longer, recorded there when its
// database is there and is that plant: its monthly files beside it, the open postings the
// station's own.
void recordAtTheirPlant(const Request& where, const pending::Plant& plant, const QString& name,
                        Replay& replay) {
    if (!pending::isThere(plant)) return;
    Request there = where;
    there.databaseFile = plant.path;
    there.dataFolder = QFileInfo(plant.path).absolutePath();
    there.plantId = plant.id;
    PendingPostingsFile file(where.stationFolder, plant, name);
    const Replay theirs = replayKept(there, file);
    replay.recordedElsewhere += theirs.recorded;
    replay.setAside += theirs.setAside;
    if (theirs.recorded > 0) {
        replay.openPostings = theirs.openPostings;
        eventlog::record(QStringLiteral("%1 postings kept for the plant %2 were recorded there%3.")
                             .arg(theirs.recorded)
                             .arg(plant.path, theirs.waiting.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral("; %1 still wait")
                                                        .arg(theirs.waiting.size())));
    }
}

// What the station's folder keeps for other plants: a Pending.Dat of the plant it left, and the
// files moved aside, each taken back when it names this plant or recorded at its own.
void recordOtherPlants(const Request& where, PendingPostingsFile& own, Replay& replay) {
    if (own.hasAny())
        if (const auto left = own.otherPlant())
            recordAtTheirPlant(where, *left, QString::fromLatin1(pending::kFileName), replay);
    for (const PendingPostingsFile::Aside& aside : own.asideFiles()) {
        if (own.namesThisPlant(aside.plant))
            own.takeBack(aside);
        else if (aside.plant)
            recordAtTheirPlant(where, *aside.plant, aside.name, replay);
    }
}

}  // namespace

Replay replayPending(const Request& where, const std::optional<pending::Entry>& justNoted) {
    PendingPostingsFile own = keptFile(where);
    Replay others;
    recordOtherPlants(where, own, others);
    // A folder without a plant, or one the station cannot read yet, leaves another plant's
    // postings where they are: they go aside only to make room for this plant's.
    const bool leftInPlace = where.plantId.isEmpty() && own.hasAny() && own.otherPlant();
    Replay replay = leftInPlace ? Replay{} : replayKept(where, own, justNoted);
    replay.recordedElsewhere = others.recordedElsewhere;
    replay.setAside += others.setAside;
    if (replay.recorded == 0 && others.recordedElsewhere > 0)
        replay.openPostings = others.openPostings;
    logWaitingReason(where.stationFolder, replay.failure);
    return replay;
}

Result postOrKeep(const Request& request) {
    PendingPostingsFile file = keptFile(request);
    // Postings already kept are recorded by the clock tick, oldest first: this one joins them at
    // once, stamped with its scan's time, and the station takes the next scan without waiting.
    const bool anyKept = file.hasAny();
    if (anyKept)
        if (const auto count = file.join(entryOf(request))) return keptAs(*count, {}, true);
    auto kept = anyKept ? file.load() : QList<pending::Entry>{};
    if (!kept) return failed(Failure::PendingFile, file.errorString());
    if (!kept->isEmpty()) return keep(request, *kept, {}, {});
    // Noted in the pending file before anything waits: a station that dies while it waits, or
    // after the rows and before the files, finds it at its next start and completes it as any
    // kept posting.
    const bool noted = file.note(entryOf(request));
    const Result result = recordPosting(request);
    if (waitsToBeRecorded(result)) {
        // The note holds the posting as keeping it would write it: kept once it is on the disk.
        const Result kept = noted && file.keepNote() ? keptAs(1, result, false)
                                                     : keep(request, {}, result, result);
        if (kept.kept) logWaitingReason(request.stationFolder, result);
        return kept;
    }
    if (noted) file.dropNote();
    return result;
}

bool closeKeptRecords(const QString& stationFolder, const pending::Plant& plant,
                      const QString& display, const std::optional<pending::Entry>& sparing) {
    PendingPostingsFile file(stationFolder, plant);
    if (!file.hasAny()) return true;
    auto kept = file.load();
    if (!kept) return false;
    bool changed = false;
    for (pending::Entry& entry : *kept) {
        if (entry.recordClosed || entry == sparing ||
            !openpostings::passesEmployeeTest(entry.line, display))
            continue;
        entry.recordClosed = true;
        changed = true;
    }
    return !changed || file.write(*kept);
}

namespace {

// What went wrong, after "The posting was NOT saved.".
QString whatFailed(const Result& result, const QString& nameField) {
    QString message;
    switch (result.failure) {
        case Failure::None:
            return {};
        case Failure::Database:
            if (isBusy(result.dbError))
                return QStringLiteral(
                    "The database is in use by another station. Scan the job number again.");
            return QStringLiteral("The database could not be written: ") + result.detail;
        case Failure::NoEmployee:
            return QStringLiteral("No employee is named \"%1\".").arg(nameField.trimmed());
        case Failure::NoOperation:
            return QStringLiteral("Operation %1 is not among the plant's operations.")
                .arg(result.detail);
        case Failure::JobNotOpen:
            return QStringLiteral("The job is no longer active.");
        case Failure::OpenPostings:
            message = QStringLiteral("The open-postings file could not be written: ");
            break;
        case Failure::MonthlyFile:
            message = QStringLiteral("The monthly activity file could not be written: ");
            break;
        case Failure::PendingFile:
            message = QStringLiteral(
                "The file of postings waiting for the database (%1) could not be written: ")
                          .arg(QLatin1String(pending::kFileName));
            break;
    }
    message += result.detail;
    if (result.rowsLeftBehind)
        message += QStringLiteral(
            "\r\nIts database rows could not be taken back; "
            "tell the supervisor.");
    return message;
}

}  // namespace

QString failureMessage(const Result& result, const QString& nameField) {
    if (result.ok()) return {};
    QString message =
        QStringLiteral("The posting was NOT saved.\r\n") + whatFailed(result, nameField);
    if (!result.notKept.isEmpty())
        message += QStringLiteral("\r\nNor could it be kept in %1 to be saved later: %2")
                       .arg(QLatin1String(pending::kFileName), result.notKept);
    return message;
}

QString waitingReason(const Result& failure) {
    if (failure.ok() || (failure.failure == Failure::Database && isBusy(failure.dbError)))
        return {};
    return whatFailed(failure, {});
}

}  // namespace posting
