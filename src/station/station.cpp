#include "station/station.h"

#include <algorithm>

#include "common/clock.h"
#include "common/event_log.h"
#include "common/file_names.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "station/posting/kept_postings.h"
#include "station/posting/open_postings_file.h"
#include "station/posting/pending_postings.h"
#include "station/posting/posting.h"
#include "station/posting/posting_line.h"
#include "station/posting/posting_rules.h"
#include "station/posting/scan_code.h"
#include "station/shift_events.h"

namespace station {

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

Station::Station(StationView& view)
    : view_(&view), shift_([this](const ShiftEvent& event) { postShiftEvent(event); }) {}

void Station::useFolders(const Folders& folders) {
    folders_ = folders;
    ProgramState& state = programState();
    state.DataPath = folders.data;
    state.LocalDataPath = folders.station;
    state.DatabasePath = databaseFile();
}

QString Station::databaseFile() const {
    return databaseFileIn(folders_.data);
}

void Station::leave(const StationView& leaving) {
    if (view_ == &leaving) view_ = &noView();
}

void Station::settle() {
    if (shift_.settle()) view().changed();
}

Display& Station::shown() {
    settle();
    return display_;
}

// ---- scans ----

void Station::scan(const QString& code) {
    // A shift event confirmed before this scan is posted first, for the employee who confirmed
    // it.
    settle();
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
            if (!code.isEmpty()) view().beep(title_.refuseUnreadCode(code));
            break;
    }
    view().changed();
}

// A default employee whose name two share shows nobody, under the default department and
// operation.
void Station::escapeToDefaults() {
    settle();
    if (!refuseNamesakes(defaults().employee, defaults().employeeCode))
        defaults_.showAll(shown(), defaults().employeeCode);
    view().changed();
}

void Station::pickJob(const QString& picked) {
    if (picked.isEmpty()) return;
    settle();
    if (picked.size() == 5 || picked.size() == 2) {
        scan(picked);
        return;
    }
    postJob(picked);
    view().changed();
}

void Station::employeeScan(const QString& code) {
    shown().employeeCode = text::numericValue(code) != 0 ? code : QString();
    showEmployeeOrRefuse(code);
}

namespace {

// Whether another connection is writing to the plant: its write lock cannot be taken at once.
bool anotherWriterHolds(Database& db) {
    const LockWaitBudget noWait(0);
    const Transaction probe(db);  // rolled back as it goes
    return !probe.isActive() && isBusy(db.error());
}

bool anotherWriterHoldsThePlant(const QString& file) {
    Database db = Database::open(file);
    return db.isOpen() && anotherWriterHolds(db);
}

// An operation scanned that the plant does not list: its department, or the code in it.
bool lacksOperation(const Found<lookups::DepartmentOperations>& found) {
    return found.none() || (found.found() && !found->description);
}

}  // namespace

// The database answers, or while another program holds it the employee list as last read.
// failed() when neither can: the database held and no list read yet (databaseBusy_ then), or
// the database not readable.
Found<lookups::Employee> Station::findEmployee(const QString& code) {
    const LockWaitBudget oneScan(lookupWaitMs());
    Database db = Database::open(databaseFile());
    const auto employee =
        db.isOpen() ? lookups::employeeByCode(db, code) : Found<lookups::Employee>::failure();
    noteLookup(employee.failed() ? db.error() : DbError{});
    // A badge the plant lacks while another program writes to it may be a hire that program has
    // not committed yet: the station cannot tell, as under a hold that keeps readers out.
    if (employee.none() && anotherWriterHolds(db)) databaseBusy_ = true;
    if (employee.found() || !databaseBusy_ || employees().isEmpty()) return employee;
    const auto listed = lists_.employeeFromList(code);
    return listed ? Found(*listed) : Found<lookups::Employee>::nothing();
}

void Station::showEmployeeOrRefuse(const QString& code) {
    shown().employee.clear();
    auto employee = findEmployee(code);
    if (employee.failed() && databaseBusy_) return view().beep(title_.refuseWhileBusy(code));
    // Not in the list as last read while the database cannot be asked: a new hire, taken.
    if (employee.none() && databaseBusy_ && !shown().employeeCode.isEmpty()) {
        employee = lookups::Employee{provisional::employee(code), {}};
        title_.noteProvisional(QStringLiteral("employee ") + code);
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
        if (kept_.count() > 0 && !shift_.note()) recordKeptPostings(0);
        shown().employee = employee->name;
        // Those still waiting are closed with them: recorded later, they must not put back a
        // line the employee has logged off.
        if (kept_.count() > 0 &&
            !posting::closeKeptRecords(folders_.station, plant(), shown().employee, shift_.note()))
            eventlog::record(QStringLiteral("Pending.Dat could not be written: the kept postings "
                                            "of %1 list an open posting again when saved.")
                                 .arg(shown().employee.trimmed()));
        if (employeeHasOpenPosting()) {
            dropPostingsOfShownEmployee();
            dropRecordsWithoutPosting();
        }
        return;
    }
    defaults_.showNobody(shown());
    if (!refusal.isEmpty())
        view().beep(title_.refuseScan(refusal, code));
    else if (employee.none())
        view().beep(
            title_.refuseScan(QStringLiteral("Sorry, Employee %1 Not Found.").arg(code), code));
}

// The display takes an employee without a badge from the defaults or from a posting line; a
// name two employees share is refused, and nobody shown. True when refused.
bool Station::refuseNamesakes(const QString& name, const QString& code) {
    const QString refusal = lists_.namesakeRefusal(name, code);
    if (refusal.isEmpty()) return false;
    defaults_.showNobody(shown());
    view().beep(title_.scrollWarning(refusal));
    return true;
}

void Station::takeOperationScan(const QString& code) {
    const LockWaitBudget oneScan(lookupWaitMs());
    Database db = Database::open(databaseFile());
    auto found = db.isOpen() ? lookups::operationByCode(db, code)
                             : Found<lookups::DepartmentOperations>::failure();
    noteLookup(found.failed() ? db.error() : DbError{});
    // An operation the plant lacks while another program writes to it may be one the office is
    // adding: taken as a badge is then.
    if (lacksOperation(found) && anotherWriterHolds(db)) {
        databaseBusy_ = true;
        return takeProvisionalOperation(code, found);
    }
    if (found.failed() && isBusy(db.error())) {
        if (!lists_.shopCodes()) return view().beep(title_.refuseWhileBusy(code));
        found = lookups::operationByCode(*lists_.shopCodes(), code);
        if (!found.found() || !found->description) return takeProvisionalOperation(code, found);
    }
    if (found.failed()) {
        view().beep(1);
        view().tell(QStringLiteral("No Operations and/or Departments. Load First before "
                                   "proceeding."),
                    QStringLiteral("Warning"), MessageKind::Critical);
        const Display placeholders;  // the department and operation of a display never set
        shown().department = placeholders.department;
        shown().operation = placeholders.operation;
        return;
    }
    if (found.none()) {
        shown().department.clear();
        view().beep(1);
        view().tell(QStringLiteral("No Department with that Number"), {}, MessageKind::Plain);
        StationTitle::logRefusal(QStringLiteral("No Department with that Number"), code);
        return;
    }
    if (!found->description) {
        refuseUnknownOperation(code);
        return;
    }
    shown().department = found->department;
    lists_.showOperations(found->operations);
    shown().operation = {code, *found->description};
    view().listsChanged();
}

// An operation the lists as last read lack, scanned while the database cannot be asked: one the
// office added since, taken.
void Station::takeProvisionalOperation(const QString& code,
                                       const Found<lookups::DepartmentOperations>& found) {
    shown().takeProvisionalOperation(code, found);
    lists_.showOperations(found.found() ? found->operations : QList<lookups::Operation>{});
    title_.noteProvisional(QStringLiteral("operation ") + code);
    view().listsChanged();
}

posting::Display Station::shownForPosting(const QString& job) {
    return {job,
            shown().department,
            shown().operation.description,
            shown().operation.code,
            shown().employee,
            shown().employeeCode,
            shift_.underWay()};
}

void Station::postJob(const QString& scanned, const ShiftEvent* event) {
    // The plant's checks and the posting wait together; a database known to be held is tried
    // once, and the posting is kept at once when it still is.
    const LockWaitBudget oneScan(databaseBusy_ ? 0 : scanWaitMs());
    posting::ScanQuestions questions(databaseFile(), shown().operation.code);
    const posting::PlantChecks plant{
        [&](const QString& job) { return isOpenJob(questions, job); },
        [&](const QString& code) { return operationExists(questions, code); },
        lists_.shiftInfoCode()};
    const posting::Decision decision = posting::decide(shownForPosting(scanned), plant);
    using Kind = posting::Decision::Kind;
    if (decision.kind == Kind::NotAJobNumber) return view().beep(title_.refuseUnreadCode(scanned));
    if (decision.kind == Kind::MissingPart) {
        view().beep(title_.warnMissingPart(decision.warning, scanned));
        return;
    }
    if (decision.kind == Kind::NotActive) {
        view().beep(title_.refuseScan(decision.warning, scanned));
        return;
    }
    shown().employee = PostingLine::nameField(shown().employee);
    shift_.endUnderWay();
    if (decision.kind == Kind::Placeholder) return;
    if (decision.kind == Kind::UnknownOperation) {
        refuseUnknownOperation(shown().operation.code);
        return;
    }

    PostingLine::Parts parts = decision.parts;
    // One reading: the line, the rows and the monthly file.
    const QDateTime at = event ? event->at : Clock::now();
    parts.time = at.time();
    if (!recordPosting(PostingLine::build(parts), at, event)) return;
    view().resumeClock();
    if (decision.endsShift) shown() = Display{{}, {}, {}, {}};
    afterPosting();
}

// A saved posting ends what the title said: the warning scrolling, a finding.
void Station::afterPosting() {
    title_.endWarningScroll();
    title_.dropFindingCaption();
    showStationTitle();
    returnToDefaults();
}

// The picker holds the open jobs of its last refresh, which may miss a job opened since: the
// database says whether the job is open now, asked without waiting even while it is known to be
// held: a hold that only reads still answers a typo at once. While the database cannot say, or
// another program writes to it (it may be opening that job), the job is taken whether the list
// holds it or not: the database checks it when its posting is recorded.
bool Station::isOpenJob(posting::ScanQuestions& questions, const QString& job) {
    const auto open = [&] {
        const LockWaitBudget noWait(0);  // the scan's wait is the posting's
        return questions.jobIsOpen(job);
    }();
    if (open.failed()) return true;
    if (open.none() && anotherWriterHoldsThePlant(databaseFile())) {
        title_.noteProvisional(QStringLiteral("job ") + job);
        return true;
    }
    if (open.found() && lists_.addOpenJob(job)) {
        eventlog::record(
            QStringLiteral("Job %1 was missing from the job list; the database holds it open.")
                .arg(job));
        view().listsChanged();
    }
    return open.found();
}

// The plant's operations, as the operation scan reads them. When the database cannot say, or
// another program writes to it, the scan's own answer stands: the database checks the operation
// when the posting is recorded.
bool Station::operationExists(posting::ScanQuestions& questions, const QString& code) const {
    const LockWaitBudget noWait(0);  // the scan's wait is the posting's
    return !questions.operationIsThePlants(code).none() ||
           anotherWriterHoldsThePlant(databaseFile());
}

// No operation name stays on the display for a code the plant does not hold: the next job scan
// asks for the operation.
// `code` is a copy: it may be the shown operation's own code, cleared here.
void Station::refuseUnknownOperation(QString code) {
    shown().operation = {};
    view().beep(title_.refuseScan(posting::unknownOperationWarning(code), code));
}

// Coming round, the warning beeps again.
QString Station::turnWarning() {
    const StationTitle::Turn turn = title_.turnWarning();
    if (turn.cameRound) view().beep(1);
    return turn.shown;
}

void Station::clearWarning() {
    title_.clear();
    view().changed();
}

// The posting `line` is recorded whole or not at all; a refusal tells the employee so that
// the job is scanned again rather than taken as posted.
bool Station::recordPosting(const QString& line, const QDateTime& at, const ShiftEvent* event) {
    // The office's database the station's again, whatever the path window read.
    useFolders(folders_);
    posting::Request request{
        line, at, shown().employeeCode, databaseFile(), folders_.data, folders_.station};
    request.provisional = shown().showsProvisional();
    knowPlantWithoutWaiting();
    request.plantId = plant().id;
    const posting::Result result = posting::postOrKeep(request);
    // The log names the posting: when, whose, the job and the operation.
    const QString posting = pending::plainLineOf({line, at, shown().employeeCode});
    if (result.kept) {
        eventlog::record(kept_.whyKept(result) + QStringLiteral("posting kept in Pending.Dat: ") +
                         posting);
        view().beep(1);
        kept_.kept(result);
        if (!result.behindKept) databaseBusy_ = result.databaseBusy;
        openPostings_.reload(folders_.station);
        return true;
    }
    if (result.ok()) {
        kept_.recorded();
        databaseBusy_ = false;
        openPostings_.take(result.openPostings);
        return true;
    }
    const QString job = PostingLine::jobOf(line);
    if (result.failure == posting::Failure::JobNotOpen) {
        const QString refusal = posting::notActiveWarning(job);
        eventlog::record(QStringLiteral("Posting refused: %1 (%2)").arg(refusal, posting));
        view().beep(title_.scrollWarning(refusal));
        return false;
    }
    // The message goes with the next key; the title keeps the refusal until a posting is saved.
    const QString refusal = posting::failureMessage(result, shown().employee);
    eventlog::record(QStringLiteral("Posting refused: %1 (%2)").arg(refusal.simplified(), posting));
    view().beep(title_.scrollWarning(ShiftEvents::notSavedWarning(job, event)));
    view().tell(refusal, QStringLiteral("Warning"), MessageKind::Warning);
    return false;
}

// The station knows the database is busy when its last step had to keep a posting or found the
// database held: the lists read at the last refresh then answer badge and operation scans at
// once, and only a posting waits for the database.
int Station::lookupWaitMs() const {
    return databaseBusy_ ? 0 : scanWaitMs();
}

void Station::noteLookup(const DbError& error) {
    databaseBusy_ = isBusy(error);
}

// ---- the open postings ----

// A rebuild that failed left the file whole: said.
void Station::tellRebuildFailed(const std::optional<int>& error) {
    if (error) view().tell(QStringLiteral("Error:  %1").arg(*error), {}, MessageKind::Plain);
}

// The employee test looks at 13 characters of the display, and so does the display.
void Station::cutEmployeeDisplay() {
    const QString tested = OpenPostings::testedName(folders_.station, shown().employee);
    if (tested != shown().employee) shown().employee = tested;
}

bool Station::employeeHasOpenPosting() {
    cutEmployeeDisplay();
    return OpenPostings::hasPostingOf(folders_.station, shown().employee);
}

void Station::dropPostingsOfShownEmployee() {
    cutEmployeeDisplay();
    tellRebuildFailed(openPostings_.dropEmployee(folders_.station, shown().employee));
}

void Station::dropRecordsWithoutPosting() {
    tellRebuildFailed(openPostings_.dropRecordsWithoutPosting(folders_.station));
    view().resumeClock();
    view().changed();
}

void Station::logOff() {
    settle();
    if (!shown().employee.startsWith(QLatin1String("xxxxx"))) dropPostingsOfShownEmployee();
    view().resumeClock();
    view().changed();
}

bool Station::mayDeletePosting(const QString& line) {
    settle();
    if (!refuseNamesakes(PostingLine::nameFieldOf(line), {})) return true;
    view().changed();
    return false;
}

void Station::deletePosting(const QString& line) {
    if (!mayDeletePosting(line)) return;
    const QString job = PostingLine::jobOf(line);
    const QString nameField = PostingLine::nameFieldOf(line);
    shown().employee = nameField;
    tellRebuildFailed(openPostings_.dropPosting(folders_.station, job, nameField));
    dropRecordsWithoutPosting();
}

// ---- shift events ----

void Station::shiftButtonPressed(const QString& shiftEvent) {
    settle();
    shift_.pressed(shiftEvent);
}

Found<Present> Station::knowsEmployee(const QString& code) {
    const auto employee = findEmployee(code);  // first: it finds whether the database is held
    return ShiftEvents::employeeConfirmed(employee, databaseBusy_, code);
}

// The event is noted in Pending.Dat before anything waits, then waits, as a value of its own,
// for the clock tick, which posts it as if scanned: the employee, the break code as an
// operation, then the shift job, recorded from the note. The display shows nothing of it until
// then.
void Station::shiftEntered(const QString& shiftEvent, const QString& entry) {
    settle();  // an event confirmed earlier is its employee's, posted first
    const QDateTime at = Clock::now();
    const QString code = lists_.breakCodeOf(shiftEvent);
    using Verdict = ShiftEvents::Verdict;
    const Verdict verdict = shift_.judge(entry, code, lists_.shiftJob());
    if (verdict == Verdict::Nothing) return;
    if (verdict != Verdict::Taken) return refuseShiftEntry(shiftEvent, entry, verdict);
    const ShiftEvent event{shiftEvent, entry, code, at};
    noteShiftEvent(event);
    const auto judged =
        shift::judgeEntry(entry, [this](const QString& code) { return knowsEmployee(code); });
    if (judged == shift::Entry::Refused) {
        dropShiftNote(shift_.takeNote());
        return refuseShiftEntry(shiftEvent, entry);
    }
    shift_.handOver(event);
    view().changed();
}

// The dialog closes either way: left open, it would take the next person's badge as theirs.
void Station::refuseShiftEntry(const QString& shiftEvent, const QString& entry,
                               ShiftEvents::Verdict why) {
    shift_.endUnderWay();
    const ShiftEvents::Refusal refusal = ShiftEvents::refusal(why, shiftEvent, entry);
    eventlog::record(refusal.logged);
    view().beep(title_.scrollWarning(refusal.warning));
    view().changed();
}

void Station::postShiftEvent(const ShiftEvent& event) {
    shift_.markUnderWay();
    employeeScan(event.employeeCode.left(2));
    std::optional<pending::Entry> dropped;
    if (!shift_.badgeAnswered(!shown().employee.isEmpty(), title_.busyRefusalShown(), dropped)) {
        // The employee's refusal stays on the title.
        dropShiftNote(dropped);
        eventlog::record(QStringLiteral("%1 of employee %2 not posted: the employee was refused.")
                             .arg(event.event, event.employeeCode));
        return;
    }
    if (shift_.note()) {
        recordShiftNote();  // the note holds the event's operation and job
    } else {
        // Pending.Dat would not take the note: the event's operation code, then the shift job
        // number, each handled as if scanned.
        if (scan::classify(event.breakCode).kind == scan::Kind::Operation)
            takeOperationScan(event.breakCode);
        else
            view().beep(title_.refuseUnreadCode(event.breakCode));
        shift_.markUnderWay();
        postJob(lists_.shiftJob(), &event);
    }
    shift_.endUnderWay();
}

// A note Pending.Dat will not take leaves the event in memory only, as it was before there was a
// note: said in the log.
void Station::noteShiftEvent(const ShiftEvent& event) {
    const pending::Entry note = ShiftEvents::noteOf(event, lists_);
    if (posting::keepEntry(folders_.station, plant(), note)) {
        shift_.noted(note);
        return;
    }
    eventlog::record(
        QStringLiteral("%1 of employee %2 could not be noted in %3: posted at the next "
                       "clock tick.")
            .arg(event.event, event.employeeCode, QLatin1String(pending::kFileName)));
}

// A refused event's note goes: it is nobody's posting.
void Station::dropShiftNote(const std::optional<pending::Entry>& note) {
    if (note) posting::dropEntry(folders_.station, plant(), *note);
}

// A note its recording leaves waiting is kept as a scan's posting is, and said so.
void Station::recordShiftNote() {
    const pending::Entry note = *shift_.takeNote();
    const bool atOnce = ShiftEvents::recordsAtOnce(databaseBusy_, kept_.count());
    recordKeptPostings(atOnce ? scanWaitMs() : 0, note);
    if (kept_.count() > 0) {
        eventlog::record(kept_.whyWaiting() + QStringLiteral("posting kept in Pending.Dat: ") +
                         pending::plainLineOf(note));
        view().beep(1);
    }
    view().resumeClock();
    shown() = Display{{}, {}, {}, {}};  // a shift event ends what the display showed
    afterPosting();
}

}  // namespace station
