#include "station/office_control.h"

#include "common/event_log.h"
#include "common/program_state.h"
#include "station/start_up.h"
#include "station/station.h"

namespace station {

void OfficeControl::SetNoTimer() {
    view_.SetNoTimer();
}

void OfficeControl::SetTimer() {
    view_.SetTimer();
}

void OfficeControl::switchTimer1(bool on) {
    view_.switchTimer1(on);
}

void OfficeControl::switchTimer2(bool on) {
    view_.switchTimer2(on);
}

void OfficeControl::focusScanBox() {
    view_.focusScanBox();
}

void OfficeControl::RefreshJobs() {
    station_.RefreshJobs();
}

void OfficeControl::showStation() {
    view_.showStation();
}

void OfficeControl::showModeCaption() {
    view_.showModeCaption();
}

BreakCodes OfficeControl::breakCodes() const {
    const pickers::BreakCodes codes = station_.breakCodes();
    return BreakCodes{codes.lunch, codes.breakCode};
}

void OfficeControl::breakCodesStored() {
    station_.readBreakCodes();  // the station posts the new codes from now on
    view_.showPostingsList();
}

void OfficeControl::showDataFolders(const QString& jobTracking, const QString& database) {
    view_.showDataFolders(jobTracking, database);
}

void OfficeControl::leaveDataFolders(const QString& jobTracking) {
    station_.leaveFolders(jobTracking);
}

// The plant chosen is taken as a start takes it: brought up to this version and checked (a wrong
// folder said at once), then the station's lists, break codes and postings read from it.
void OfficeControl::dataFoldersChanged() {
    const ProgramState& state = programState();
    showDataFolders(state.LocalDataPath, state.DataPath);
    eventlog::record(QStringLiteral("File > Path: the station posts to %1 and keeps its own files "
                                    "in %2 from now on.")
                         .arg(state.DataPath, state.LocalDataPath));
    StartUp(station_).checkPlant();
    station_.takeNewFolders();
    view_.showLists();
}

QWidget* OfficeControl::stationWindow() {
    return view_.stationWindow();
}

void OfficeControl::shiftEventEntered(const QString& shiftEvent, const QString& employeeCode) {
    station_.shiftEntered(shiftEvent, employeeCode);
}

QString OfficeControl::shiftEventName() const {
    return station_.pressedShiftEvent();
}

void OfficeControl::stopWarningScroll() {
    station_.stopWarningScroll();
}

}  // namespace station
