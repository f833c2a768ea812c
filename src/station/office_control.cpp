#include "station/office_control.h"

#include "common/event_log.h"
#include "common/program_state.h"
#include "station/start_up.h"
#include "station/station.h"

namespace station {

void OfficeControl::SetNoTimer() {
    station_.view().SetNoTimer();
}

void OfficeControl::SetTimer() {
    station_.view().SetTimer();
}

void OfficeControl::switchTimer1(bool on) {
    station_.view().switchTimer1(on);
}

void OfficeControl::switchTimer2(bool on) {
    station_.view().switchTimer2(on);
}

void OfficeControl::focusScanBox() {
    station_.view().focusScanBox();
}

void OfficeControl::RefreshJobs() {
    station_.RefreshJobs();
}

void OfficeControl::showStation() {
    station_.view().showStation();
}

void OfficeControl::showModeCaption() {
    station_.view().showModeCaption();
}

BreakCodes OfficeControl::breakCodes() const {
    const pickers::BreakCodes codes = station_.breakCodes();
    return BreakCodes{codes.lunch, codes.breakCode};
}

void OfficeControl::breakCodesStored() {
    station_.readBreakCodes();  // the station posts the new codes from now on
    station_.view().showPostingsList();
}

void OfficeControl::showDataFolders(const QString& jobTracking, const QString& database) {
    station_.view().showDataFolders(jobTracking, database);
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
    station_.view().listsChanged();
}

QWidget* OfficeControl::stationWindow() {
    return station_.view().stationWindow();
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
