#include "station/shift_event_flow.h"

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
    if (!handedOver_) underWay_ = false;
}

bool ShiftEvents::settle() {
    if (!handedOver_) return false;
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
    const Verdict verdict = form == shift::Entry::Nothing               ? Verdict::Nothing
                            : form == shift::Entry::Refused             ? Verdict::NotAnEmployee
                            : breakCode.isEmpty() || shiftJob.isEmpty() ? Verdict::CodesUnread
                                                                        : Verdict::Taken;
    if (verdict != Verdict::Taken) underWay_ = false;
    return verdict;
}

bool ShiftEvents::badgeAnswered(bool employeeShown, bool databaseCouldNotSay,
                                std::optional<pending::Entry>& dropped) {
    underWay_ = true;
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
    return !databaseHeld && keptBefore == 0;
}

std::optional<pending::Entry> ShiftEvents::takeNote() {
    std::optional<pending::Entry> note;
    note.swap(note_);
    return note;
}

}  // namespace station
