/*
 * Passes each Control request on to the station or its window; breakCodes hands the office only
 * the lunch and break codes of the station's five.
 */
#include "station/office_control.h"

#include "station/station.h"

namespace station {

void OfficeControl::RefreshJobs() {
    station_.RefreshJobs();
}

BreakCodes OfficeControl::breakCodes() const {
    const pickers::BreakCodes codes = station_.breakCodes();
    return BreakCodes{codes.lunch, codes.breakCode};
}

void OfficeControl::breakCodesStored() {
    station_.readBreakCodes();  // the station posts the new codes from now on
    view_.showPostingsList();
}

QWidget* OfficeControl::stationWindow() {
    return view_.stationWindow();
}

void OfficeControl::stopWarningScroll() {
    station_.stopWarningScroll();
}

}  // namespace station
