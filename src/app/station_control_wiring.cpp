// The station-control service of the office windows, connected to the running station.
#include "app/wiring.h"
#include "common/station_control.h"
#include "station/window/wexbury1.h"

namespace {

// The running station at the moment of the call: windows outlive no station, but tests start
// several in one run.
template <class Step>
void withStation(Step step) {
    if (Wexbury1* s = Wexbury1::instance()) step(*s);
}

}  // namespace

namespace app {

void installStationControl() {
    station::install({
        [] { withStation([](Wexbury1& s) { s.SetNoTimer(); }); },
        [] { withStation([](Wexbury1& s) { s.SetTimer(); }); },
        [](bool on) { withStation([on](Wexbury1& s) { s.Timer1->setEnabled(on); }); },
        [](bool on) { withStation([on](Wexbury1& s) { s.Timer2->setEnabled(on); }); },
        [] { withStation([](Wexbury1& s) { s.txtEmpC->setFocus(); }); },
        [] { withStation([](Wexbury1& s) { s.RefreshJobs(); }); },
        [] { withStation([](Wexbury1& s) { s.show(); }); },
        []() -> std::optional<station::BreakCodes> {
            if (Wexbury1* s = Wexbury1::instance()) return station::BreakCodes{s->gLC, s->gBC};
            return std::nullopt;
        },
        [](const QString& recordSource) {
            if (Wexbury1* s = Wexbury1::instance()) return s->datJobLog.bind(recordSource);
            DataCursor unbound;
            return unbound.bind(recordSource);
        },
    });
}

}  // namespace app
