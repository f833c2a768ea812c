#include "common/station_control.h"

#include "common/data_cursor.h"
#include "common/program_state.h"

namespace station {
namespace {

Control& control() {
    static Control theControl;
    return theControl;
}

template <class F, class... Args>
void run(const F& hook, Args... args) {
    if (hook) hook(args...);
}

}  // namespace

void install(Control newControl) {
    control() = std::move(newControl);
}

void SetNoTimer() {
    run(control().SetNoTimer);
}
void SetTimer() {
    run(control().SetTimer);
}
void switchTimer1(bool on) {
    run(control().switchTimer1, on);
}
void enableTimer1() {
    switchTimer1(true);
}
void switchTimers(bool on) {
    switchTimer1(on);
    run(control().switchTimer2, on);
}
void focusScanBox() {
    run(control().focusScanBox);
}
void RefreshJobs() {
    run(control().RefreshJobs);
}
void show() {
    run(control().show);
}
std::optional<BreakCodes> breakCodes() {
    return control().breakCodes ? control().breakCodes() : std::nullopt;
}

void pause() {
    switchTimer1(false);
    SetNoTimer();
}

void resume() {
    SetTimer();
    if (programState().gIndividual != -1) run(control().switchTimer2, true);
}

Database bindJobLog(const QString& recordSource) {
    if (control().bindJobLog) return control().bindJobLog(recordSource);
    DataCursor unbound;
    return unbound.bind(recordSource);
}

}  // namespace station
