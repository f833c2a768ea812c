#include "station/station.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/file_names.h"
#include "common/plant_schema.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "station/lists_as_read.h"
#include "station/posting/kept_postings.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/posting/scan_code.h"
#include "station/shift_events.h"
#include "station/station_defaults.h"

namespace station {
namespace {

constexpr int kMissingPartBeeps = 100;
constexpr int kRefusalBeeps = 3;
const char* const kDeptPlaceholder = "xxxxx";
const char* const kOperPlaceholder = "xxxxxxxxxx";

using openpostings::isValidRecord;
using openpostings::passesEmployeeTest;

// What the display shows for a code taken while the database is held and the lists lack it: the
// database gives the posting its names when it is recorded.
QString provisionalEmployee(const QString& code) {
    return QStringLiteral("Employee %1").arg(code);
}
QString provisionalOperation(const QString& code) {
    return QStringLiteral("Operation %1").arg(code);
}
QString provisionalDepartment(const QString& code) {
    return QStringLiteral("Department %1").arg(code.left(2));
}

// A code as the log shows it: what a scanner sent beside printable characters as <hex>, a long
// run of keys by its start.
QString asTyped(const QString& code) {
    constexpr int kLogged = 64;
    QString shown;
    for (const QChar c : code.left(kLogged))
        shown += c.isPrint() ? QString(c)
                             : QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return code.size() > kLogged ? shown + QStringLiteral("...") : shown;
}

// A refresh that finds the database held by another station keeps the list it has: emptied, it
// would refuse every job as not active until the next refresh.
template <class T>
bool keepsItsList(const std::optional<T>& read, const Database& db) {
    return !read && isBusy(db.error());
}

PendingPostingsFile keptPostingsFile(const pending::Plant& plant) {
    return PendingPostingsFile(programState().LocalDataPath, plant);
}

}  // namespace

int scanWaitMs() {
    return std::min(Database::busyTimeoutMs(), kLongestScanWaitMs);
}

namespace {

// What a station shown in no window asks of its view goes nowhere.
struct NoView final : StationView {
    void beep(int) override {}
    void tell(const QString&, const QString&, MessageKind) override {}
    void openShiftDialog(int) override {}
    void changed() override {}
    void listsChanged() override {}
    void resumeClock() override {}
    void found(const Finding&) override {}
};

StationView& noView() {
    static NoView none;
    return none;
}

}  // namespace

Station::Station() : Station(noView()) {}

Station::Station(StationView& view) : view_(&view), title_{QString::fromLatin1(kStationTitle)} {}

void Station::leave(const StationView& leaving) {
    if (view_ == &leaving) view_ = &noView();
}

// ---- scans ----

void Station::scan(const QString& code) {
    // A shift event confirmed before this scan is posted first, for the employee who confirmed
    // it.
    postHandedOverEvent();
    const scan::Code meaning = scan::classify(code);
    switch (meaning.kind) {
        case scan::Kind::LogOff:
            logOff();
            break;
        case scan::Kind::Shift:
            view().openShiftDialog(meaning.shiftButton);
            break;
        case scan::Kind::Employee:
            employeeScan(code);
            break;
        case scan::Kind::Operation:
            takeOperationScan(code);
            break;
        case scan::Kind::Job:
            postJob(code);
            break;
        case scan::Kind::Discard:
            if (!code.isEmpty()) refuseUnreadCode(code);
            break;
    }
    view().changed();
}

// A text the station does not read (a length it has no meaning for, a character a scanner does
// not send, or no value): the person at the scanner learns that it was not taken, and why.
void Station::refuseUnreadCode(const QString& code) {
    const QString shown = text::fromBox(code);
    if (shown != code) {
        refuseScan(QStringLiteral("Sorry, %1 Holds A Control Character: Scan It Again.")
                       .arg(shown.isEmpty() ? QStringLiteral("The Code") : shown),
                   code);
        return;
    }
    constexpr int kShown = 12;  // a long run of keys is shown by its start
    const QString cut = code.size() > kShown ? code.left(kShown) + QStringLiteral("...") : code;
    refuseScan(QStringLiteral("Sorry, %1 Is Not A Valid Code.").arg(cut), code);
}

void Station::escapeToDefaults() {
    postHandedOverEvent();
    display_.department = defaults_.department;
    display_.operation = defaults_.operation;
    if (!refuseNamesakes(defaults_.employee, defaults_.employeeCode)) {
        display_.employee = defaults_.employee;
        display_.employeeCode = defaults_.employeeCode;
    }
    view().changed();
}

void Station::pickJob(const QString& picked) {
    if (picked.isEmpty()) return;
    postHandedOverEvent();
    if (picked.size() == 5 || picked.size() == 2) {
        scan(picked);
        return;
    }
    postJob(picked);
    view().changed();
}

void Station::employeeScan(const QString& code) {
    display_.employeeCode = text::numericValue(code) != 0 ? code : QString();
    showEmployeeOrRefuse(code);
}

// While another station holds the database, an employee is found in the employee list, as read
// at the last refresh.
std::optional<lookups::Employee> Station::employeeFromList(const QString& code) const {
    QList<lookups::Listed> listed;
    for (const auto& entry : employees_) listed.append({entry.code, entry.name});
    for (const lookups::Listed& employee : listed)
        if (employee.code == code)
            return lookups::Employee{employee.name,
                                     lookups::namesakeCodes(listed, code, employee.name)};
    return std::nullopt;
}

// The database answers, or while another program holds it the employee list as last read.
// failed() when neither can: the database held and no list read yet (databaseBusy_ then), or
// the database not readable.
Found<lookups::Employee> Station::findEmployee(const QString& code) {
    const LockWaitBudget oneScan(lookupWaitMs());
    Database db = openPlantDatabase();
    const auto employee =
        db.isOpen() ? lookups::employeeByCode(db, code) : Found<lookups::Employee>::failure();
    noteLookup(employee.failed() ? db.error() : DbError{});
    if (!employee.failed() || !databaseBusy_ || employees_.isEmpty()) return employee;
    const auto listed = employeeFromList(code);
    return listed ? Found(*listed) : Found<lookups::Employee>::nothing();
}

void Station::showEmployeeOrRefuse(const QString& code) {
    display_.employee.clear();
    auto employee = findEmployee(code);
    if (employee.failed() && databaseBusy_) return refuseWhileBusy(code);
    // Not in the list as last read while the database cannot be asked: a new hire, taken.
    if (employee.none() && databaseBusy_ && !display_.employeeCode.isEmpty()) {
        employee = lookups::Employee{provisionalEmployee(code), {}};
        noteProvisional(QStringLiteral("employee ") + code);
    }
    if (employee.failed()) {
        view().tell(QStringLiteral("The employees could not be read. Check that File > Path "
                                   "names the plant's database folder."),
                    QStringLiteral("Warning"), MessageKind::Critical);
    }
    // An employee whose name the station's files hold as another's: their open postings could
    // not be told apart.
    const QString refusal = employee.found() ? lookups::badgeRefusal(code, *employee) : QString();
    if (employee.found() && refusal.isEmpty()) {
        // The employee's kept postings are recorded first, so that clearing the employee's
        // open postings takes them too. Without waiting: kept, the database was held, and
        // a badge read while another program writes would stand still at every scan. Not
        // while a shift event's note waits among them: its record comes after the closing.
        if (keptPostings_ > 0 && !shiftNote_) recordKeptPostings(0);
        display_.employee = employee->name;
        // Those still waiting are closed with them: recorded later, they must not put back a
        // line the employee has logged off.
        if (keptPostings_ > 0 && !posting::closeKeptRecords(programState().LocalDataPath,
                                                            plant(), display_.employee,
                                                            shiftNote_))
            eventlog::record(QStringLiteral("Pending.Dat could not be written: the kept postings "
                                            "of %1 list an open posting again when saved.")
                                 .arg(display_.employee.trimmed()));
        if (employeeHasOpenPosting()) {
            dropPostingsOfShownEmployee();
            dropRecordsWithoutPosting();
        }
        return;
    }
    showNobody();
    if (!refusal.isEmpty())
        refuseScan(refusal, code);
    else if (employee.none())
        refuseScan(QStringLiteral("Sorry, Employee %1 Not Found.").arg(code), code);
}

// An employee refused leaves nobody on the display: the next scans would read as the previous
// employee's.
void Station::showNobody() {
    display_.department = defaults_.department;
    display_.operation = defaults_.operation;
    display_.employee.clear();
    display_.employeeCode.clear();
}

// The display takes an employee without a badge from the defaults or from a posting line. Where
// the station's files hold that name for two employees, it is refused as their badges are: their
// open postings could not be told apart. True when refused.
bool Station::refuseNamesakes(const QString& name, const QString& code) {
    if (name.trimmed().isEmpty()) return false;
    const QString field = PostingLine::storedNameField(name);
    QStringList codes;
    for (const auto& employee : employees_)
        if (PostingLine::storedNameField(employee.name) == field && !codes.contains(employee.code))
            codes << employee.code;
    if (codes.size() < 2) return false;
    const QString named = codes.contains(code) ? code : codes.first();
    codes.removeOne(named);
    showNobody();
    scrollWarning(lookups::badgeRefusal(named, {name, codes}));
    return true;
}

void Station::takeOperationScan(const QString& code) {
    const LockWaitBudget oneScan(lookupWaitMs());
    Database db = Database::open(programState().DatabasePath);
    auto found = db.isOpen() ? lookups::operationByCode(db, code)
                             : Found<lookups::DepartmentOperations>::failure();
    noteLookup(found.failed() ? db.error() : DbError{});
    if (found.failed() && isBusy(db.error())) {
        if (!shopCodes_) return refuseWhileBusy(code);
        found = lookups::operationByCode(*shopCodes_, code);
        if (!found.found() || !found->description) return takeProvisionalOperation(code, found);
    }
    if (found.failed()) {
        view().beep(1);
        view().tell(QStringLiteral("No Operations and/or Departments. Load First before "
                                   "proceeding."),
                    QStringLiteral("Warning"), MessageKind::Critical);
        display_.department = QString::fromLatin1(kDeptPlaceholder);
        display_.operation = {{}, QString::fromLatin1(kOperPlaceholder)};
        return;
    }
    if (found.none()) {
        display_.department.clear();
        view().beep(1);
        view().tell(QStringLiteral("No Department with that Number"), {}, MessageKind::Plain);
        logRefusal(QStringLiteral("No Department with that Number"), code);
        return;
    }
    if (!found->description) {
        refuseUnknownOperation(code);
        return;
    }
    display_.department = found->department;
    operations_ = found->operations;
    display_.operation = {code, *found->description};
    view().listsChanged();
}

// An operation the lists as last read lack, scanned while the database cannot be asked: one the
// office added since, taken.
void Station::takeProvisionalOperation(const QString& code,
                                       const Found<lookups::DepartmentOperations>& found) {
    display_.department = found.found() ? found->department : provisionalDepartment(code);
    operations_ = found.found() ? found->operations : QList<lookups::Operation>{};
    display_.operation = {code, provisionalOperation(code)};
    noteProvisional(QStringLiteral("operation ") + code);
    view().listsChanged();
}

// The log and the title say that a code was taken without the database.
void Station::noteProvisional(const QString& what) {
    eventlog::record(QStringLiteral("The database is held and the lists as last read lack %1: "
                                    "taken, checked by the database when its posting is saved.")
                         .arg(what));
    setTitle(QStringLiteral("Database busy: %1 taken, checked when the posting is saved").arg(what),
             Tone::Kept);
}

// Whether the display shows a code taken without the database.
bool Station::showsProvisional() const {
    return PostingLine::nameField(display_.employee) ==
               PostingLine::nameField(provisionalEmployee(display_.employeeCode)) ||
           display_.operation.description == provisionalOperation(display_.operation.code);
}

posting::Display Station::shownForPosting(const QString& job) const {
    return {job,
            display_.department,
            display_.operation.description,
            display_.operation.code,
            display_.employee,
            display_.employeeCode,
            shiftEventUnderWay_};
}

void Station::postJob(const QString& scanned, const QDateTime& eventAt) {
    // The plant's checks and the posting wait together; a database known to be held is tried
    // once, and the posting is kept at once when it still is.
    const LockWaitBudget oneScan(databaseBusy_ ? 0 : scanWaitMs());
    posting::ScanQuestions questions(databaseFileIn(programState().DataPath),
                                     display_.operation.code);
    const posting::PlantChecks plant{
        [&](const QString& job) { return isOpenJob(questions, job); },
        [&](const QString& code) { return operationExists(questions, code); }, shiftInfoCode_};
    const posting::Decision decision = posting::decide(shownForPosting(scanned), plant);
    using Kind = posting::Decision::Kind;
    if (decision.kind == Kind::NotAJobNumber) return refuseUnreadCode(scanned);
    if (decision.kind == Kind::MissingPart) {
        warnMissingPart(decision.warning, scanned);
        return;
    }
    if (decision.kind == Kind::NotActive) {
        refuseScan(decision.warning, scanned);
        return;
    }
    display_.employee = PostingLine::nameField(display_.employee);
    shiftEventUnderWay_ = false;
    if (decision.kind == Kind::Placeholder) return;
    if (decision.kind == Kind::UnknownOperation) {
        refuseUnknownOperation(display_.operation.code);
        return;
    }

    PostingLine::Parts parts = decision.parts;
    // One reading: the line, the rows and the monthly file.
    const QDateTime at = eventAt.isValid() ? eventAt : Clock::now();
    parts.time = at.time();
    if (!recordPosting(PostingLine::build(parts), at)) return;
    view().resumeClock();
    if (decision.endsShift) display_ = Display{{}, {}, {}, {}};
    endWarningScroll();
    findingCaption_.clear();
    showStationTitle();
    returnToDefaults();
}

// The newest refusal is the one shown: a warning still scrolling stops. An employee missing
// because the badge was refused as busy is that refusal's: the job joins the codes it names.
void Station::warnMissingPart(const QString& warning, const QString& job) {
    view().beep(kMissingPartBeeps);
    if (busyRefusalShown_ && warningScrolls() &&
        warning == QLatin1String("You Are Missing the Employee!!!"))
        return refuseWhileBusy(job, QStringLiteral("no employee shown, the badge was not read"));
    logRefusal(warning, job);
    endWarningScroll();
    title_.caption = warning;  // in the colour the title has
    ++title_.warning;
}

// The picker holds the open jobs of its last refresh, which may miss a job opened since: the
// database says whether the job is open now, asked without waiting even while it is known to be
// held: a hold that lets readers in still answers a typo at once. While the database cannot say,
// the job is taken whether the list holds it or not: its posting is kept, and the database checks
// the job when the posting is recorded.
bool Station::isOpenJob(posting::ScanQuestions& questions, const QString& job) {
    const auto open = [&] {
        const LockWaitBudget noWait(0);  // the scan's wait is the posting's
        return questions.jobIsOpen(job);
    }();
    if (open.failed()) return true;
    if (open.found() && !openJobs_.contains(job)) {
        eventlog::record(
            QStringLiteral("Job %1 was missing from the job list; the database holds it open.")
                .arg(job));
        openJobs_.append(job);
        std::sort(openJobs_.begin(), openJobs_.end());
        view().listsChanged();
    }
    return open.found();
}

// The plant's operations, as the operation scan reads them. When the database cannot say, the
// scan's own answer stands: the database checks the operation when the posting, then kept, is
// recorded.
bool Station::operationExists(posting::ScanQuestions& questions, const QString& code) const {
    const LockWaitBudget noWait(0);  // the scan's wait is the posting's
    return !questions.operationIsThePlants(code).none();
}

// No operation name stays on the display for a code the plant does not hold: the next job scan
// asks for the operation.
// `code` is a copy: it may be the shown operation's own code, cleared here.
void Station::refuseUnknownOperation(QString code) {
    display_.operation = {};
    refuseScan(posting::unknownOperationWarning(code), code);
}

// Every refusal at the scanner is in the log once, with what was typed: the office can tell a
// worn badge or a mistyped job from a fault of the station.
void Station::refuseScan(const QString& warning, const QString& typed) {
    logRefusal(warning, typed);
    scrollWarning(warning);
}

void Station::logRefusal(const QString& refusal, const QString& typed) {
    eventlog::record(QStringLiteral("Scan refused: %1 (typed: %2)").arg(refusal, asTyped(typed)));
}

// A refusal the user must notice: three beeps and a red warning scrolling through the title.
// A code pasted or scanned with control characters is shown without them.
void Station::scrollWarning(const QString& warning) {
    busyRefusalShown_ = false;
    warningScrolls_ = true;
    view().beep(kRefusalBeeps);
    warning_ = text::fromBox(warning);
    title_ = {warning_, Tone::Refusal, ++title_.warning};
}

void Station::endWarningScroll() {
    warningScrolls_ = false;
    warningTurn_ = 0;
}

// The warning and four blanks turn through the title; coming round, it beeps again.
QString Station::turnWarning() {
    const QString scroll = warning_ + QStringLiteral("    ");
    if (++warningTurn_ > scroll.size()) {
        warningTurn_ = 0;
        view().beep(1);
    }
    return scroll.mid(warningTurn_) + scroll.left(warningTurn_);
}

void Station::clearWarning() {
    busyRefusalShown_ = false;
    endWarningScroll();
    findingCaption_.clear();
    setTitle(QString::fromLatin1(kStationTitle), Tone::Plain);
    view().changed();
}

// The posting `line` is recorded whole or not at all; a refusal tells the employee so that
// the job is scanned again rather than taken as posted.
bool Station::recordPosting(const QString& line, const QDateTime& at) {
    ProgramState& state = programState();
    state.DatabasePath = databaseFileIn(state.DataPath);
    posting::Request request{
        line, at, display_.employeeCode, state.DatabasePath, state.DataPath, state.LocalDataPath};
    request.provisional = showsProvisional();
    if (plant().id.isEmpty()) knowPlantWithoutWaiting();
    request.plantId = plant().id;
    const posting::Result result = posting::postOrKeep(request);
    // The log names the posting: when, whose, the job and the operation.
    const QString posting = pending::plainLineOf({line, at, display_.employeeCode});
    if (result.kept) {
        eventlog::record(whyKept(result) + QStringLiteral("posting kept in Pending.Dat: ") +
                         posting);
        view().beep(1);
        keptPostings_ = result.pendingCount;
        if (!result.behindKept) {  // what keeps them waiting is known since the last tick
            keptWhileBusy_ = result.databaseBusy;
            databaseBusy_ = result.databaseBusy;
            keptReason_ = result.waitingReason;
        }
        reloadOpenPostings();
        return true;
    }
    if (result.ok()) {
        keptPostings_ = 0;
        databaseBusy_ = false;
        openPostings_ = result.openPostings;
        return true;
    }
    const QString job = PostingLine::jobOf(line);
    if (result.failure == posting::Failure::JobNotOpen) {
        const QString refusal = posting::notActiveWarning(job);
        eventlog::record(QStringLiteral("Posting refused: %1 (%2)").arg(refusal, posting));
        scrollWarning(refusal);
        return false;
    }
    // The message goes with the next key; the title keeps the refusal until a posting is saved.
    const QString refusal = posting::failureMessage(result, display_.employee);
    eventlog::record(QStringLiteral("Posting refused: %1 (%2)").arg(refusal.simplified(), posting));
    scrollWarning(QStringLiteral("Not saved: scan job %1 again").arg(job));
    view().tell(refusal, QStringLiteral("Warning"), MessageKind::Warning);
    return false;
}

// Why a posting was kept, as the log says it: one kept behind postings already waiting waits
// for what keeps them, as the last tick found it.
QString Station::whyKept(const posting::Result& result) const {
    if (result.behindKept ? keptWhileBusy_ : result.databaseBusy)
        return QStringLiteral("Database busy: ");
    const QString reason = result.behindKept ? keptReason_ : result.waitingReason;
    if (!reason.isEmpty()) return QStringLiteral("Not yet saved (%1): ").arg(reason.simplified());
    return QStringLiteral("Not yet saved: ");
}

void Station::recordKeptPostings(int lockWaitMs) {
    const ProgramState& state = programState();
    knowPlantWithoutWaiting();
    const LockWaitBudget wait(lockWaitMs);
    posting::Request where{{}, {}, {}, databaseFileIn(state.DataPath), state.DataPath,
                           state.LocalDataPath};
    where.plantId = plant().id;
    const posting::Replay replay = posting::replayPending(where);
    if (replay.recorded > 0 || replay.recordedElsewhere > 0) openPostings_ = replay.openPostings;
    const int before = keptPostings_;
    keptPostings_ = int(replay.waiting.size());
    const bool busy =
        replay.failure.failure == posting::Failure::Database && isBusy(replay.failure.dbError);
    const QString reason = posting::waitingReason(replay.failure);
    const bool setAsideChanged = readSetAside();
    const bool changed = keptPostings_ != before || busy != keptWhileBusy_ ||
                         reason != keptReason_ || replay.setAside > 0 || setAsideChanged ||
                         replay.recordedElsewhere > 0;
    keptWhileBusy_ = busy;
    keptReason_ = reason;
    databaseBusy_ = busy;
    if (changed && !warningScrolls()) showStationTitle();
    if (changed || replay.recorded > 0) view().changed();
}

// The station knows the database is busy when its last step had to keep a posting or found the
// database held: the lists read at the last refresh then answer badge and operation scans at
// once, and only a posting waits for the database.
// Another station holds the database and the list that could answer was never read: no answer
// is not "not found". The scan is refused where the employee sees it, and the log says why.
// The warning names every code refused so in a row: each is to be scanned again.
void Station::refuseWhileBusy(const QString& code, const QString& why) {
    QStringList codes = busyRefusalShown_ && warningScrolls() ? busyRefused_ : QStringList{};
    codes << code;
    const QString warning =
        QStringLiteral("Sorry, The Database Is Busy: Scan %1 Again In A Moment.")
            .arg(codes.join(QStringLiteral(", ")));
    eventlog::record(QStringLiteral("Scan refused, the database held and %1: %2").arg(why, code));
    scrollWarning(warning);
    busyRefusalShown_ = true;
    busyRefused_ = codes;
}

int Station::lookupWaitMs() const {
    return databaseBusy_ ? 0 : scanWaitMs();
}

void Station::noteLookup(const DbError& error) {
    databaseBusy_ = isBusy(error);
}

// ---- the title ----

void Station::setTitle(const QString& caption, Tone tone) {
    title_ = {caption, tone, title_.warning};
}

// The title says, as long as postings wait, that they are kept and will be saved, and, as long
// as kept postings had to be set aside, that someone must enter them by hand.
void Station::showStationTitle() {
    // Only the station sets things aside; what it did is read again while shown, so that a
    // supervisor who dealt with it sees the title go.
    if (setAside_ != SetAside{}) readSetAside();
    if (keptPostings_ > 0) {
        showPostingsKept(keptPostings_);
    } else if (setAside_.refused > 0) {
        showPostingsRefused(setAside_.refused);
    } else if (const qsizetype aside = setAside_.ofOtherPlants; aside > 0) {
        setTitle(aside == 1 ? QStringLiteral("1 posting kept aside, not saved: see %1")
                                  .arg(setAside_.newestFile)
                            : QStringLiteral("%1 postings kept aside, not saved: see %2")
                                  .arg(aside)
                                  .arg(setAside_.newestFile),
                 Tone::Refusal);
    } else if (!findingCaption_.isEmpty()) {
        setTitle(findingCaption_, Tone::Refusal);
    } else if (!setAside_.damagedLines.isEmpty()) {
        setTitle(QStringLiteral("Damaged lines of %1 set aside: see %2")
                     .arg(QLatin1String(openpostings::kFileName), setAside_.damagedLines),
                 Tone::Refusal);
    } else {
        setTitle(QString::fromLatin1(kStationTitle), Tone::Plain);
    }
}

bool Station::readSetAside() {
    const PendingPostingsFile file = keptPostingsFile(plant());
    const PendingPostingsFile::KeptAside aside = file.keptAside();
    const QStringList damaged = QDir(programState().LocalDataPath)
                                    .entryList({QStringLiteral("LogFile-damaged-*.txt")},
                                               QDir::Files, QDir::Time);
    const SetAside now{file.refusedCount(), aside.count, aside.newestFile, damaged.value(0)};
    const bool changed = now != setAside_;
    setAside_ = now;
    return changed;
}

void Station::showPostingsRefused(qsizetype count) {
    setTitle(count == 1 ? QStringLiteral("1 posting could not be saved: see %1")
                              .arg(QLatin1String(pending::kRefusedFileName))
                        : QStringLiteral("%1 postings could not be saved: see %2")
                              .arg(count)
                              .arg(QLatin1String(pending::kRefusedFileName)),
             Tone::Refusal);
}

// "Busy" only while the database is: postings kept behind one the files would not take wait for
// another reason.
void Station::showPostingsKept(int count) {
    if (!keptWhileBusy_ && !keptReason_.isEmpty()) {
        setTitle((count == 1 ? QStringLiteral("1 posting kept, NOT saved: ")
                             : QStringLiteral("%1 postings kept, NOT saved: ").arg(count)) +
                     QString(keptReason_).replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                 Tone::Refusal);
        return;
    }
    if (!keptWhileBusy_) {
        setTitle(
            count == 1
                ? QStringLiteral("1 posting kept, not yet saved: tried again soon")
                : QStringLiteral("%1 postings kept, not yet saved: tried again soon").arg(count),
            Tone::Kept);
        return;
    }
    setTitle(
        count == 1
            ? QStringLiteral("Database busy: 1 posting kept, saved when it is free")
            : QStringLiteral("Database busy: %1 postings kept, saved when it is free").arg(count),
        Tone::Kept);
}

// ---- the defaults ----

void Station::returnToDefaults() {
    if (defaults_.department.isEmpty()) display_.department.clear();
    if (defaults_.operation.description.isEmpty()) display_.operation = {};
    if (defaults_.employee.isEmpty()) {
        display_.employee.clear();
        display_.employeeCode.clear();
        return;
    }
    if (refuseNamesakes(defaults_.employee, defaultEmployeeCode())) return;
    display_.employee = defaults_.employee;
    display_.employeeCode = defaultEmployeeCode();
    display_.department = defaults_.department;
    display_.operation = defaults_.operation;
}

// The code of the chosen entry: two employees may share a name. A list read again since takes
// the code of the first entry of that name.
QString Station::defaultEmployeeCode() const {
    const int entry = defaults_.employeeEntry;
    if (entry >= 0 && entry < employees_.size() && employees_[entry].name == defaults_.employee)
        return employees_[entry].code;
    for (const auto& employee : employees_)
        if (employee.name == defaults_.employee) return employee.code;
    return defaults_.employeeCode;
}

// A new department has none of the old default operation: the display and the operation code
// both go empty until an operation of this department is chosen or scanned.
void Station::chooseDefaultDepartment(int entry) {
    if (entry < 0 || entry >= departments_.size()) return;
    postHandedOverEvent();
    const QString name = departments_[entry];
    defaults_.department = name;
    display_.department = name;
    defaults_.operation = {};
    display_.operation = {};
    operations_.clear();
    if (const std::optional<QString> deptId = readDefaultDepartment(name))
        defaults_.departmentId = *deptId;
    view().listsChanged();
    view().changed();
}

// The department's ID, its operations into the list: the database's, or while another program
// holds it the lists as last read, as the scan box answers. Said when neither can answer.
std::optional<QString> Station::readDefaultDepartment(const QString& name) {
    const LockWaitBudget oneChoice(lookupWaitMs());
    Database db = openPlantDatabase();
    std::optional<QString> deptId = defaults::departmentId(db, name);
    QList<defaults::Operation> operations;
    if (deptId) operations = defaults::departmentOperations(db, *deptId);
    noteLookup(db.error());
    if (databaseBusy_ && !shopCodes_) refuseDefault(QStringLiteral("Department"), name);
    if (databaseBusy_ && shopCodes_) {
        deptId = defaults::departmentId(*shopCodes_, name);
        operations = deptId ? defaults::departmentOperations(*shopCodes_, *deptId)
                            : QList<defaults::Operation>{};
    }
    for (const defaults::Operation& operation : operations)
        if (!operation.description.isEmpty())
            operations_.append({operation.code, operation.description});
    return deptId;
}

// A default the station cannot take is refused where the person sees it, never kept without
// its code; while another program holds the database and no list was read, that is the reason.
void Station::refuseDefault(const QString& what, const QString& typed) {
    const bool unread = databaseBusy_ && (what == u"Employee" ? employees_.isEmpty() : !shopCodes_);
    const QString busy = QStringLiteral(
        "Sorry, The Database Is Busy: Choose The Default %1 Again "
        "In A Moment.");
    const QString refusal =
        unread ? busy.arg(what)
               : QStringLiteral("Sorry, %1 %2 Not Found: Choose The Default From Its List.")
                     .arg(what, typed);
    eventlog::record(QStringLiteral("Default refused: %1").arg(refusal));
    scrollWarning(refusal);
}

// Only an operation of the default department can be the default operation: a description the
// department lacks (the list may hold another department's after an operation scan) would post
// without a valid operation code, so the choice is refused.
bool Station::chooseDefaultOperation(const QString& description) {
    postHandedOverEvent();
    defaults_.operation = defaultOperationNamed(description);
    display_.operation = defaults_.operation;
    const bool taken = !defaults_.operation.code.isEmpty();
    if (!taken) view().beep(1);
    view().changed();
    return taken;
}

// The default department's operation of that description, with its code; none when the
// department has no such operation.
Operation Station::defaultOperationNamed(const QString& description) const {
    if (description.isEmpty()) return {};
    const LockWaitBudget oneChoice(lookupWaitMs());
    Database db = Database::open(programState().DatabasePath);
    const auto code = defaults::operationCode(db, defaults_.departmentId, description);
    if (!code && !isBusy(db.error())) return {};
    // As listed, so a description typed in another case shows as the plant spells it; while
    // another program holds the database the lists as read answer alone, the last of that name.
    const auto listed = shopCodes_
                            ? defaults::departmentOperations(*shopCodes_, defaults_.departmentId)
                            : QList<defaults::Operation>{};
    for (auto operation = listed.crbegin(); operation != listed.crend(); ++operation)
        if (code ? operation->code == *code
                 : operation->description.compare(description, Qt::CaseInsensitive) == 0)
            return {operation->code, operation->description};
    return code ? Operation{*code, description} : Operation{};
}

void Station::chooseDefaultEmployee(int entry) {
    if (entry < 0 || entry >= employees_.size()) return;
    postHandedOverEvent();
    if (refuseNamesakes(employees_[entry].name, employees_[entry].code)) {
        defaults_.employee.clear();
        defaults_.employeeCode.clear();
        defaults_.employeeEntry = -1;
        view().listsChanged();
        view().changed();
        return;
    }
    defaults_.employee = employees_[entry].name;
    defaults_.employeeCode = employees_[entry].code;
    defaults_.employeeEntry = entry;
    display_.employee = defaults_.employee;
    display_.employeeCode = defaults_.employeeCode;
    view().listsChanged();
    defaultsClosed();
}

void Station::takeTypedDefaults(const QString& department, const QString& operation,
                                const QString& employee) {
    if (department != defaults_.department) takeTypedDepartment(department);
    // A description typed is taken with its code, as if chosen; one the department lacks
    // leaves no default operation rather than one without a code.
    if (operation != defaults_.operation.description) {
        defaults_.operation = defaultOperationNamed(operation);
        if (!defaults_.operation.code.isEmpty()) display_.operation = defaults_.operation;
        if (!operation.isEmpty() && defaults_.operation.code.isEmpty())
            refuseDefault(QStringLiteral("Operation"), operation);
    }
    if (employee != defaults_.employee) takeTypedEmployee(employee);
}

namespace {

// A name typed is the listed entry of that name (the plant compares names without case), taken
// as if picked.
int entryNamed(const QStringList& names, const QString& typed) {
    const qsizetype exact = names.indexOf(typed);
    if (exact >= 0) return int(exact);
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(typed, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

}  // namespace

void Station::takeTypedDepartment(const QString& typed) {
    const int entry = entryNamed(departments_, typed.trimmed());
    if (entry >= 0) return chooseDefaultDepartment(entry);
    defaults_.department.clear();
    defaults_.departmentId.clear();
    if (!typed.trimmed().isEmpty()) refuseDefault(QStringLiteral("Department"), typed);
}

void Station::takeTypedEmployee(const QString& typed) {
    QStringList names;
    for (const auto& entry : employees_) names << entry.name;
    const int entry = entryNamed(names, typed.trimmed());
    defaults_.employee.clear();
    defaults_.employeeCode.clear();
    defaults_.employeeEntry = -1;
    if (entry >= 0 && !refuseNamesakes(names[entry], employees_[entry].code)) {
        defaults_.employee = display_.employee = names[entry];
        defaults_.employeeCode = display_.employeeCode = employees_[entry].code;
        defaults_.employeeEntry = entry;
    } else if (entry < 0 && !typed.trimmed().isEmpty()) {
        refuseDefault(QStringLiteral("Employee"), typed);
    }
    view().listsChanged();
}

void Station::defaultsClosed() {
    postHandedOverEvent();
    if (display_.department.isEmpty()) display_.department = defaults_.department;
    if (display_.operation.description.isEmpty()) display_.operation = defaults_.operation;
    if (display_.employee.isEmpty() &&
        !refuseNamesakes(defaults_.employee, defaultEmployeeCode())) {
        display_.employee = defaults_.employee;
        display_.employeeCode = defaults_.employee.isEmpty() ? QString() : defaultEmployeeCode();
    }
    view().changed();
}

// ---- the open postings ----

void Station::reloadOpenPostings() {
    if (const auto records = OpenPostingsFile(programState().LocalDataPath).read())
        openPostings_ = *records;
}

// The list always shows what the file holds; a rebuild that failed leaves the file whole and
// says so.
bool Station::rebuildOpenPostings(const std::function<bool(const QString&)>& keep) {
    OpenPostingsFile file(programState().LocalDataPath);
    if (const auto kept = file.RebuildLogFile(keep)) {
        openPostings_ = *kept;
        return true;
    }
    view().tell(QStringLiteral("Error:  %1").arg(file.errorNumber()), {}, MessageKind::Plain);
    if (const auto records = file.read()) openPostings_ = *records;
    return false;
}

// The employee test looks at 13 characters of the display, and so does the display.
void Station::cutEmployeeDisplay() {
    const auto records = OpenPostingsFile(programState().LocalDataPath).read();
    if (records && !records->isEmpty() && display_.employee.size() > PostingLine::kNameLength)
        display_.employee = display_.employee.left(PostingLine::kNameLength);
}

bool Station::employeeHasOpenPosting() {
    cutEmployeeDisplay();
    return OpenPostingsFile(programState().LocalDataPath)
        .FindEmplPosting(display_.employee)
        .found();
}

// Drops every open posting of the shown employee, and every record that holds no posting.
void Station::dropPostingsOfShownEmployee() {
    cutEmployeeDisplay();
    const QString shown = display_.employee;
    rebuildOpenPostings([shown](const QString& record) {
        return isValidRecord(record) && !passesEmployeeTest(record, shown);
    });
}

void Station::dropRecordsWithoutPosting() {
    rebuildOpenPostings(isValidRecord);
    view().resumeClock();
    view().changed();
}

void Station::logOff() {
    postHandedOverEvent();
    if (!display_.employee.startsWith(QLatin1String("xxxxx"))) dropPostingsOfShownEmployee();
    view().resumeClock();
    view().changed();
}

bool Station::mayDeletePosting(const QString& line) {
    postHandedOverEvent();
    if (!refuseNamesakes(PostingLine::nameFieldOf(line), {})) return true;
    view().changed();
    return false;
}

void Station::deletePosting(const QString& line) {
    if (!mayDeletePosting(line)) return;
    const QString job = PostingLine::jobOf(line);
    const QString nameField = PostingLine::nameFieldOf(line);
    display_.employee = nameField;
    rebuildOpenPostings([job, nameField](const QString& record) {
        return !(PostingLine::jobOf(record) == job && passesEmployeeTest(record, nameField));
    });
    dropRecordsWithoutPosting();
}

// ---- shift events ----

void Station::shiftButtonPressed(const QString& shiftEvent) {
    postHandedOverEvent();
    pressedShiftEvent_ = shiftEvent;
    shiftEventUnderWay_ = true;
}

pickers::BreakCodes Station::breakCodes() const {
    return {lunchCode_, breakCode_, startShiftCode_, endShiftCode_, shiftInfoCode_};
}

// A code the lists as last read lack while the database cannot be asked is taken, as its badge
// would be: the event's posting is checked by the database when it is recorded.
Found<Present> Station::knowsEmployee(const QString& code) {
    const auto employee = findEmployee(code);
    if (employee.failed()) return Found<Present>::failure();
    return foundIf(employee.found() || (databaseBusy_ && text::numericValue(code) != 0));
}

QString Station::breakCodeOf(const QString& shiftEvent) const {
    return shiftEvent == QLatin1String("Start")   ? startShiftCode_
           : shiftEvent == QLatin1String("End")   ? endShiftCode_
           : shiftEvent == QLatin1String("Lunch") ? lunchCode_
                                                  : breakCode_;
}

// The event is noted in Pending.Dat before anything waits, then waits, as a value of its own,
// for the clock tick, which posts it as if scanned: the employee, the break code as an
// operation, then the shift job, recorded from the note. The display shows nothing of it until
// then.
void Station::shiftEntered(const QString& shiftEvent, const QString& entry) {
    postHandedOverEvent();  // an event confirmed earlier is its employee's, posted first
    const QDateTime at = Clock::now();
    // The number's form first: whose it is the database says once the event is noted.
    const auto form =
        shift::judgeEntry(entry, [](const QString&) { return Found<Present>::failure(); });
    if (form == shift::Entry::Nothing) return shiftDialogClosed();
    if (form == shift::Entry::Refused) return refuseShiftEntry(shiftEvent, entry);
    const QString code = breakCodeOf(shiftEvent);
    if (code.isEmpty() || shiftJob_.isEmpty()) {
        // Never dropped in silence: the employee sees it, the log keeps it.
        shiftEventUnderWay_ = false;
        eventlog::record(QStringLiteral("Shift event refused: the break codes are not read yet "
                                        "(employee %1, %2).")
                             .arg(entry, shiftEvent));
        scrollWarning(QStringLiteral("Sorry, The %1 Code Is Not Read Yet: %2's %1 Was Not "
                                     "Posted. Try Again In A Minute.")
                          .arg(shiftEvent, entry));
        view().changed();
        return;
    }
    const ShiftEvent event{shiftEvent, entry, code, at};
    noteShiftEvent(event);
    const auto judged =
        shift::judgeEntry(entry, [this](const QString& code) { return knowsEmployee(code); });
    if (judged == shift::Entry::Refused) {
        dropShiftNote();
        return refuseShiftEntry(shiftEvent, entry);
    }
    handedOver_ = event;
    shiftEventUnderWay_ = true;
    view().changed();
}

// A number that is no employee's code closes its dialog with the reason on the station's title:
// left open, the dialog would take the next person's badge as theirs.
void Station::refuseShiftEntry(const QString& shiftEvent, const QString& entry) {
    shiftEventUnderWay_ = false;
    const QString refusal = QStringLiteral("Sorry, Employee %1 Not Found.").arg(entry);
    eventlog::record(QStringLiteral("%1 refused at its dialog: %2").arg(shiftEvent, refusal));
    scrollWarning(refusal);
    view().changed();
}

void Station::shiftDialogClosed() {
    if (!handedOver_) shiftEventUnderWay_ = false;
}

void Station::postHandedOverEvent() {
    if (!handedOver_) return;
    const ShiftEvent event = *handedOver_;
    handedOver_.reset();
    postShiftEvent(event);
    view().changed();
}

void Station::postShiftEvent(const ShiftEvent& event) {
    shiftEventUnderWay_ = true;
    employeeScan(event.employeeCode.left(2));
    // While the database cannot say whose the number is, the note stays kept: the database
    // checks it when it is recorded.
    if (display_.employee.isEmpty() && !(shiftNote_ && busyRefusalShown_)) {
        // The employee's refusal stays on the title: no posting may take another's name.
        dropShiftNote();
        shiftEventUnderWay_ = false;
        eventlog::record(QStringLiteral("%1 of employee %2 not posted: the employee was refused.")
                             .arg(event.event, event.employeeCode));
        return;
    }
    // The event's operation code, then the shift job number, each handled as if scanned.
    shiftEventUnderWay_ = true;
    if (scan::classify(event.breakCode).kind == scan::Kind::Operation)
        takeOperationScan(event.breakCode);
    else
        refuseUnreadCode(event.breakCode);
    shiftEventUnderWay_ = true;
    if (shiftNote_)
        recordShiftNote();
    else  // Pending.Dat would not take the note: posted as a scan is
        postJob(shiftJob_, event.at);
    shiftEventUnderWay_ = false;
}

// The note is the posting the event will make, with the names the lists as read give (a later
// badge closes its record, as any kept posting's); the database gives it its own names when it
// is recorded, as a posting taken without it. A note Pending.Dat will not take leaves the event
// in memory only, as it was before there was a note: said in the log.
void Station::noteShiftEvent(const ShiftEvent& event) {
    const QString& code = event.employeeCode;
    QString name = provisionalEmployee(code);
    for (const auto& employee : employees_)
        if (employee.code == code) name = employee.name;
    auto operation = shopCodes_ ? lookups::operationByCode(*shopCodes_, event.breakCode)
                                : Found<lookups::DepartmentOperations>::nothing();
    const bool listed = operation.found() && operation->description;
    const pending::Entry note{
        PostingLine::build(
            {shiftJob_, name,
             listed ? operation->department : provisionalDepartment(event.breakCode),
             listed ? *operation->description : provisionalOperation(event.breakCode),
             event.at.time(), event.breakCode}),
        event.at, code, false, true};
    if (posting::keepEntry(programState().LocalDataPath, plant(), note)) {
        shiftNote_ = note;
        return;
    }
    eventlog::record(
        QStringLiteral("%1 of employee %2 could not be noted in %3: posted at the next "
                       "clock tick.")
            .arg(event.event, code, QLatin1String(pending::kFileName)));
}

// A refused event's note goes: it is nobody's posting.
void Station::dropShiftNote() {
    if (!shiftNote_) return;
    posting::dropEntry(programState().LocalDataPath, plant(), *shiftNote_);
    shiftNote_.reset();
}

// The note is the last posting kept: recorded with those before it, at once when none was kept
// and the database was not found held, as a scan's posting would be. One that still waits is
// kept as a scan's posting is, and said so.
void Station::recordShiftNote() {
    const pending::Entry note = *shiftNote_;
    shiftNote_.reset();
    recordKeptPostings(databaseBusy_ || keptPostings_ > 0 ? 0 : scanWaitMs());
    if (keptPostings_ > 0) {
        posting::Result behind;
        behind.behindKept = true;
        eventlog::record(whyKept(behind) + QStringLiteral("posting kept in Pending.Dat: ") +
                         pending::plainLineOf(note));
        view().beep(1);
    }
    view().resumeClock();
    display_ = Display{{}, {}, {}, {}};  // a shift event ends what the display showed
    endWarningScroll();
    findingCaption_.clear();
    showStationTitle();
    returnToDefaults();
}

// ---- the lists, the break codes and the clock ----

void Station::noteUnread(bool& flag, const DbError& error, const char* what) {
    const bool unread = isBusy(error);
    if (unread && !flag)
        eventlog::record(QStringLiteral("The database is held by another program: the %1 are "
                                        "read again when it is free.")
                             .arg(QString::fromLatin1(what)));
    else if (!unread && flag)
        eventlog::record(QStringLiteral("The %1 were read.").arg(QString::fromLatin1(what)));
    flag = unread;
}

void Station::RefreshJobs() {
    Database db = openPlantDatabase();
    const auto jobs = pickers::openJobNumbers(db);
    noteUnread(unread_.jobs, jobs ? DbError{} : db.error(), "open jobs");
    if (keepsItsList(jobs, db)) return;
    openJobs_ = jobs.value_or(QStringList{});
    view().listsChanged();
}

void Station::RefreshDept() {
    Database db = openPlantDatabase();
    const auto names = pickers::departmentNames(db);
    noteUnread(unread_.departments, names ? DbError{} : db.error(), "departments");
    if (keepsItsList(names, db)) return;
    departments_ = names.value_or(QStringList{});
    if (auto codes = lookups::readShopCodes(db)) shopCodes_ = std::move(codes);
    view().listsChanged();
}

void Station::RefreshEmpl() {
    Database db = openPlantDatabase();
    const auto employees = pickers::employees(db);
    noteUnread(unread_.employees, employees ? DbError{} : db.error(), "employees");
    if (keepsItsList(employees, db)) return;
    employees_ = employees.value_or(QList<pickers::EmployeeEntry>{});
    // A list read again chooses no default employee.
    defaults_.employee.clear();
    defaults_.employeeCode.clear();
    defaults_.employeeEntry = -1;
    view().listsChanged();
}

// Run by a clock every minute: a database held by another station is not waited for, the lists
// stay as they are until the next refresh.
void Station::refreshPickersWithoutWaiting() {
    const LockWaitBudget noWait(Database::kBusySignAfterMs);
    RefreshJobs();
    RefreshDept();
    RefreshEmpl();
    keepListsAsRead();
    takeListsAsLastRead();
}

// The lists the scans are answered from, kept for a start during another program's lock; written
// only when they changed.
void Station::keepListsAsRead() {
    if (unread_.employees || unread_.departments || unread_.breakCodes || employees_.isEmpty())
        return;
    const ListsAsRead lists{plant(), employees_, departments_, shopCodes_, breakCodes()};
    const QByteArray content = listsContent(lists);
    if (content == listsKept_) return;
    if (keepLists(programState().LocalDataPath, lists)) listsKept_ = content;
}

// A station started while another program holds the database answers badges, operations and
// shift events from the lists it kept at its last run, until they are read.
void Station::takeListsAsLastRead() {
    const bool noEmployees = unread_.employees && employees_.isEmpty();
    const bool noShopCodes = unread_.departments && !shopCodes_;
    const bool noBreakCodes = unread_.breakCodes && shiftInfoCode_.isEmpty();
    if (listsTakenAtStart_ || (!noEmployees && !noShopCodes && !noBreakCodes)) return;
    listsTakenAtStart_ = true;
    const auto kept = keptLists(programState().LocalDataPath, plant());
    if (!kept) return;
    if (noEmployees) employees_ = kept->employees;
    if (noShopCodes) {
        shopCodes_ = kept->shopCodes;
        departments_ = kept->departments;
    }
    if (noBreakCodes) takeBreakCodes(kept->breakCodes);
    eventlog::record(QStringLiteral("Scans are answered from the lists as last read (%1) until "
                                    "the database is free.")
                         .arg(QLatin1String(kListsFileName)));
    view().listsChanged();
}

DbError Station::readBreakCodes() {
    ProgramState& state = programState();
    state.DatabasePath = databaseFileIn(state.DataPath);
    plantRead_ = plant().path;
    Database db = Database::open(state.DatabasePath);
    DbError error = db.error();
    if (db.isOpen()) {
        takeBreakCodes(pickers::readBreakCodes(db, error));
        knowPlant(db, state.DatabasePath);
    }
    noteUnread(unread_.breakCodes, error, "break codes");
    return error;
}

// A code the source lacks leaves the one the station posts now.
void Station::takeBreakCodes(const pickers::BreakCodes& codes) {
    auto keep = [](QString& target, const QString& value) {
        if (!value.isEmpty()) target = value;
    };
    keep(lunchCode_, codes.lunch);
    keep(breakCode_, codes.breakCode);
    keep(startShiftCode_, codes.startShift);
    keep(endShiftCode_, codes.endShift);
    if (!codes.shiftInfo.isEmpty()) {
        shiftInfoCode_ = codes.shiftInfo;
        shiftJob_ = QStringLiteral("000") + shiftInfoCode_;
    }
}

pending::Plant Station::plant() const {
    const QString path = pending::pathOf(databaseFileIn(programState().DataPath));
    return {plantIds_.value(path), path};
}

// Kept for the database file it was read from: a moment the database is held does not make
// the plant unknown.
void Station::knowPlant(Database& db, const QString& databaseFile) {
    if (const QString id = schema::plantIdentity(db); !id.isEmpty())
        plantIds_.insert(pending::pathOf(databaseFile), id);
}

void Station::knowPlantWithoutWaiting() {
    const LockWaitBudget noWait(0);
    const QString file = databaseFileIn(programState().DataPath);
    Database db = Database::open(file);
    if (db.isOpen()) knowPlant(db, file);
}

void Station::leaveFolders(const QString& stationFolder) {
    postHandedOverEvent();
    const ProgramState& state = programState();
    if (keptPostingsFile(plant()).hasAny()) recordKeptPostings(scanWaitMs());
    if (QFileInfo(state.LocalDataPath) == QFileInfo(stationFolder)) return;
    const auto moved = posting::moveKept(state.LocalDataPath, stationFolder, plant());
    if (moved && *moved == 0) return;
    eventlog::record(
        moved ? QStringLiteral("File > Path: %1 kept postings follow the station from %2 to %3.")
                    .arg(*moved)
                    .arg(state.LocalDataPath, stationFolder)
              : QStringLiteral("File > Path: the kept postings in %1 were not moved to %2 (they "
                               "name another plant, or a file could not be written): they wait "
                               "there for a station pointed at that folder.")
                    .arg(state.LocalDataPath, stationFolder));
}

void Station::takeNewFolders() {
    const LockWaitBudget wait(scanWaitMs());
    // Only the station's own folder changed: the lists as read go with it, so that scans are
    // answered from them while another program holds the plant, as at a start.
    if (plantRead_ == plant().path) {
        listsKept_.clear();
        keepListsAsRead();
    }
    display_ = Display{};
    defaults_ = Defaults{};
    openJobs_.clear();
    departments_.clear();
    employees_.clear();
    operations_.clear();
    shopCodes_.reset();
    for (QString* code :
         {&lunchCode_, &breakCode_, &startShiftCode_, &endShiftCode_, &shiftInfoCode_, &shiftJob_})
        code->clear();
    unread_ = {};
    listsKept_.clear();
    listsTakenAtStart_ = false;
    databaseBusy_ = keptWhileBusy_ = false;
    keptReason_.clear();
    keptPostings_ = 0;
    warning_.clear();
    endWarningScroll();
    readBreakCodes();
    refreshPickersWithoutWaiting();
    openPostings_ = OpenPostingsFile(programState().LocalDataPath).read().value_or(QStringList{});
    recordKeptPostings(scanWaitMs());
    showStationTitle();
    view().changed();
}

// What start-up (or a refresh) could not read because another program held the database is read
// again, without waiting, until it is read.
void Station::readAgainWhatStartUpCouldNot() {
    if (!unread_.any()) return;
    const LockWaitBudget noWait(0);
    if (unread_.breakCodes) readBreakCodes();
    if (unread_.jobs) RefreshJobs();
    if (unread_.departments) RefreshDept();
    if (unread_.employees) readEmployeesKeepingDefault();
    keepListsAsRead();
}

// A default employee chosen from the lists kept at a start under a lock was the person's choice,
// not a refresh's: the catch-up read keeps it while that employee is still on file, and says so
// when the employee is gone, where a silent drop would refuse the next job scanned alone.
void Station::readEmployeesKeepingDefault() {
    const QString name = defaults_.employee;
    const QString code = name.isEmpty() ? QString() : defaultEmployeeCode();
    RefreshEmpl();
    if (name.isEmpty() || unread_.employees) return;
    for (int entry = 0; entry < employees_.size(); ++entry)
        if (employees_[entry].code == code) return keepDefaultEmployee(entry);
    const QString message = QStringLiteral(
                                "The default employee %1 (%2) is no longer on file. Choose another "
                                "under Modify Defaults.")
                                .arg(name, code);
    eventlog::record(message);
    found({message, QStringLiteral("Default Employee"), MessageKind::Warning, {}});
}

// The display is left alone: it may show another employee's badge, scanned before the tick.
void Station::keepDefaultEmployee(int entry) {
    defaults_.employee = employees_[entry].name;
    defaults_.employeeCode = employees_[entry].code;
    defaults_.employeeEntry = entry;
    view().listsChanged();
}

void Station::tick() {
    checkVersionHeldOff();
    // Before the kept postings: a shift event's note among them is recorded after its employee's
    // open postings closed.
    postHandedOverEvent();
    // Postings of this plant, or of another one waiting for it (in place, or moved aside).
    if (keptPostings_ > 0 || setAside_.ofOtherPlants > 0 || keptPostingsFile(plant()).hasAny())
        recordKeptPostings(0);
    else if (readSetAside() && !warningScrolls()) {
        showStationTitle();
        view().changed();
    }
    readAgainWhatStartUpCouldNot();
    shiftEventUnderWay_ = false;
}

}  // namespace station
