/*
 * Keeps one shift event's state from its button through its dialog to its posting. pressed and
 * handOver set the event under way; dialogClosed, a verdict other than Taken, or a refused badge
 * end it. settle posts a handed-over event through the callback given at construction. The
 * Pending.Dat note is kept beside the event until takeNote hands it back. The static helpers build
 * the refusal and not-saved texts and the provisional note from the lists as read.
 */
#include "station/shift_event_flow.h"

#include "common/text_rules.h"
#include "station/posting/posting_line.h"
#include "station/shift_events.h"
#include "station/station_lists.h"
#include "station/station_shown.h"

namespace station {

void ShiftEvents::pressed(const QString& event) {
    pressed_ = event;
    underWay_ = true;
}

void ShiftEvents::handOver(const ShiftEvent& event) {
    handedOver_ = event;
    underWay_ = true;
}

void ShiftEvents::dialogClosed() {
    // An event already handed over keeps the flag, since it still waits for settle.
    if (!handedOver_) underWay_ = false;
}

bool ShiftEvents::settle() {
    if (!handedOver_) return false;
    // The event is cleared before post_ runs, so a settle reached from inside the posting finds
    // nothing and returns false instead of posting twice.
    const ShiftEvent event = *handedOver_;
    handedOver_.reset();
    post_(event);
    return true;
}

ShiftEvents::Verdict ShiftEvents::judge(const QString& entry, const QString& breakCode,
                                        const QString& shiftJob) {
    // The form alone: whose number it is the database says once the event is noted.
    const auto form =
        shift::judgeEntry(entry, [](const QString&) { return Found<Present>::failure(); });
    // For example, "00" is Nothing, "7" is NotAnEmployee, and "07" is Taken once the break code
    // and shift job are both non-empty.
    const Verdict verdict = form == shift::Entry::Nothing               ? Verdict::Nothing
                            : form == shift::Entry::Refused             ? Verdict::NotAnEmployee
                            : breakCode.isEmpty() || shiftJob.isEmpty() ? Verdict::CodesUnread
                                                                        : Verdict::Taken;
    // Every verdict but Taken ends the event here, so callers need not clear the flag themselves.
    if (verdict != Verdict::Taken) underWay_ = false;
    return verdict;
}

Found<Present> ShiftEvents::employeeConfirmed(const Found<lookups::Employee>& looked,
                                              bool databaseHeld, const QString& code) {
    if (looked.failed()) return Found<Present>::failure();
    // A code missing from the lists still counts while the database is held, provided its value is
    // not zero: "07" counts, "00" does not.
    return foundIf(looked.found() || (databaseHeld && text::numericValue(code) != 0));
}

ShiftEvents::Refusal ShiftEvents::refusal(Verdict why, const QString& event, const QString& entry) {
    if (why == Verdict::CodesUnread)
        return {QStringLiteral("Sorry, The %1 Code Is Not Read Yet: %2's %1 Was Not Posted. Try "
                               "Again In A Minute.")
                    .arg(event, entry),
                QStringLiteral("Shift event refused: the break codes are not read yet "
                               "(employee %1, %2).")
                    .arg(entry, event)};
    // Both Nothing and NotAnEmployee fall through to the not-found text; only CodesUnread has its
    // own.
    const QString warning = QStringLiteral("Sorry, Employee %1 Not Found.").arg(entry);
    return {warning, QStringLiteral("%1 refused at its dialog: %2").arg(event, warning)};
}

QString ShiftEvents::notSavedWarning(const QString& job, const ShiftEvent* event) {
    if (!event) return QStringLiteral("Not saved: scan job %1 again").arg(job);
    // "Start" and "End" become "start of shift" and "end of shift", while "Lunch" and "Break" are
    // lower-cased as they stand.
    const QString what = event->event == QLatin1String("Start") ? QStringLiteral("start of shift")
                         : event->event == QLatin1String("End") ? QStringLiteral("end of shift")
                                                                : event->event.toLower();
    return QStringLiteral("Not saved: enter the %1 again").arg(what);
}

bool ShiftEvents::badgeAnswered(bool employeeShown, bool databaseCouldNotSay,
                                std::optional<pending::Entry>& dropped) {
    underWay_ = true;
    // The event goes on if its badge was shown, or if a note exists and the database could not
    // say. Otherwise the note is handed back to be dropped and the flag, just set, is cleared.
    if (employeeShown || (note_ && databaseCouldNotSay)) return true;
    dropped = takeNote();
    underWay_ = false;
    return false;
}

pending::Entry ShiftEvents::noteOf(const ShiftEvent& event, const StationLists& lists) {
    const QString& code = event.employeeCode;
    const auto employee = lists.employeeFromList(code);
    const auto operation = lists.shopCodes()
                               ? lookups::operationByCode(*lists.shopCodes(), event.breakCode)
                               : Found<lookups::DepartmentOperations>::nothing();
    // A department found without an operation for the break code still falls back to provisional
    // names for both the department and the operation.
    const bool listed = operation.found() && operation->description;
    const PostingLine::Parts parts{
        lists.shiftJob(),
        employee ? employee->name : provisional::employee(code),
        listed ? operation->department : provisional::department(event.breakCode),
        listed ? *operation->description : provisional::operation(event.breakCode),
        event.at.time(),
        event.breakCode};
    return {PostingLine::build(parts), event.at, code, false, true};
}

bool ShiftEvents::recordsAtOnce(bool databaseHeld, int keptBefore) {
    // For example, a free database with nothing kept before gives true; a held database, or any
    // posting kept before, gives false.
    return !databaseHeld && keptBefore == 0;
}

std::optional<pending::Entry> ShiftEvents::takeNote() {
    std::optional<pending::Entry> note;
    // Swapping clears the note as it is returned, so a second call gives nullopt.
    note.swap(note_);
    return note;
}

}  // namespace station
