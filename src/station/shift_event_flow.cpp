#include "station/shift_event_flow.h"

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

std::optional<pending::Entry> ShiftEvents::takeNote() {
    std::optional<pending::Entry> note;
    note.swap(note_);
    return note;
}

}  // namespace station
