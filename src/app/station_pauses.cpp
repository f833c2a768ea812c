#include "app/station_pauses.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>

#include "station/station.h"
#include "station/window/wexbury1.h"

namespace app {

const std::vector<WindowPause>& stationPauses() {
    // The gate switched both timers off before any of its areas opens.
    static const std::vector<WindowPause> table = {
        // The station's File and Help menus.
        {.window = "mnuPrint", .opening = Timer1Off | Timer2Off, .closing = Resume},
        // Its Continue hands the keyboard to the scan box before the window goes: without a
        // window manager nobody else would, and the codes scanned while the station takes the
        // new folders would reach no window.
        {.window = "frmPath",
         .opening = EnableInIndividual | Timer1Off,
         .activation = EnableInIndividual,
         .closing = Resume,
         .moments = {{station::WindowMoment::Leaving, ScanBoxFocus}}},
        {.window = "frmOpSheet", .opening = EnableInIndividual | Timer1Off, .closing = Resume | Timer1On},
        {.window = "frmBadge", .opening = EnableInIndividual | Timer1Off, .closing = Resume},
        {.window = "frmHelp", .opening = EnableInIndividual | Timer1Off, .closing = Resume | Timer1On},
        {.window = "frmGen", .opening = Timer1Off | Timer2Off, .closing = Resume | Timer1On},
        {.window = "frmHelpLoc", .opening = Timer1Off | EnableInIndividual, .closing = Resume | Timer1On},
        {.window = "frmScan", .activation = EnableInIndividual | Timer1Off, .closing = Resume | Timer1On},
        {.window = "frmBarCode"},  // the station runs on
        // The shift dialogs: the buttons pause the station; however a dialog ends, the station
        // takes the scans again.
        {.window = "frmStartShift", .closing = Resume | Timer1On | ScanBoxFocus},
        {.window = "frmGotoLunch", .closing = Resume | Timer1On | ScanBoxFocus},
        {.window = "frmAbout",
         .opening = Timer1Off | Timer2Off,
         .closing = Resume | Timer2On | Timer1On},
        // The maintenance gate. Closed without opening an area (refused, cancelled) it gives the
        // station back: a kiosk left paused keeps a wrong time and sends the next scan nowhere.
        {.window = "frmCode",
         .activation = Timer2Off | Timer1Off,
         .closing = Resume | PickersInGlobalMode,
         .handsOver = true},
        // The Reports menu. Its two printed reports first point the user to the location
        // window's own Reports menu, over a paused station; the window then keeps it paused.
        {.window = "mnuLocPrint", .opening = Timer1Off | Timer2Off | EnableInIndividual},
        {.window = "mnuPastPrint", .opening = Timer1Off | Timer2Off | EnableInIndividual},
        {.window = "frmLocation",
         .opening = Timer1Off | Timer2Off,
         .activation = Timer2Off | Timer1Off,
         .closing = Resume,
         .moments = {{station::WindowMoment::Reload, Timer1Off | Timer2Off}}},
        {.window = "frmCSRrpt",
         .opening = Timer1Off | Timer2Off,
         .closing = Timer2On | Timer1On,
         .exitButton = "cmdExit",
         .exit = Resume | ShowStation,
         .moments = {{station::WindowMoment::WideView, EnableInIndividual},
                     {station::WindowMoment::NarrowView, ShowStation}}},
        // Left paused for good, the station would keep a wrong time: the listing resumes it.
        {.window = "frmListings", .opening = Timer1Off | Timer2Off, .closing = Resume},
        {.window = "frmActivity"},  // the station runs on
        {.window = "frmTimeClock",
         .opening = Timer1Off | Timer2Off,
         .activation = EnableInIndividual,
         .closing = Resume,
         .exitButton = "cmdExit",
         .exit = Timer1On | Timer2On},
        {.window = "frmDaily",
         .activation = EnableInIndividual | Timer1Off,
         .closing = Resume | Timer1On,
         .moments = {{station::WindowMoment::Reload, Timer1Off | EnableInIndividual},
                     {station::WindowMoment::Print, Timer1Off | EnableInIndividual}}},
        // The gate's areas. Departments switch the timers off; employees and customers enable
        // the station window in Individual mode at each of their (re)loads.
        {.window = "frmDepartments",
         .opening = Timer2Off | Timer1Off,
         .closing = Timer1On | Timer2On},
        {.window = "frmEmployees",
         .closing = Resume,
         .exitButton = "Command1",
         .exit = Timer2On | Timer1On,
         .moments = {{station::WindowMoment::Reload, EnableInIndividual}}},
        {.window = "frmOper"},  // the station stays paused after it
        {.window = "frmConcur", .closing = Resume},
        {.window = "frmPasswords",
         .opening = Timer1Off | EnableInIndividual,
         .activation = EnableInIndividual,
         .closing = Resume | Timer1On},
        // Reloaded after a deletion the way it is closed and opened again: the station resumes.
        {.window = "frmDelAct",
         .closing = Resume | Timer1On,
         .moments = {{station::WindowMoment::Reload, Resume}}},
        {.window = "ArchiveMenu", .closing = Resume},
        {.window = "frmArchiveT", .closing = Resume | ShowStation},
        {.window = "frmArchive", .closing = Resume},
        {.window = "OEInput", .opening = EnableInIndividual, .closing = Resume | ScanBoxFocus},
        {.window = "frmJobNum", .closing = Timer1On | Resume},
        // Left paused for good, the station would keep a wrong time: both resume it.
        {.window = "frmCategories", .closing = Resume},
        {.window = "frmJobData", .closing = Resume},
        {.window = "frmCustomer",
         .closing = Resume | ScanBoxFocus,
         .moments = {{station::WindowMoment::Reload, EnableInIndividual}}},
        {.window = "frmCSR"},  // the station stays paused after it
        {.window = "frmQBCustImport", .activation = EnableInIndividual, .closing = Resume | ScanBoxFocus},
    };
    return table;
}

namespace {

// In the order the station takes them: timers off before the window is enabled, the station resumed
// before its timers and focus are set.
void apply(Wexbury1& station, StationSteps steps) {
    if (steps & Timer2Off) station.switchTimer2(false);
    if (steps & Timer1Off) station.switchTimer1(false);
    if (steps & EnableInIndividual) station.enableInIndividualMode();
    if (steps & Resume) station.SetTimer();
    if (steps & Timer1On) station.switchTimer1(true);
    if (steps & Timer2On) station.switchTimer2(true);
    if ((steps & PickersInGlobalMode) && !station.service().individual())
        station.switchTimer2(true);
    if (steps & ScanBoxFocus) station.focusScanBox();
    if (steps & ShowStation) station.show();
}

const WindowPause* rowNamed(const QString& name) {
    for (const WindowPause& row : stationPauses())
        if (name == QLatin1String(row.window)) return &row;
    return nullptr;
}

const WindowPause* rowOf(const QWidget* window) {
    return rowNamed(window->objectName());
}

}  // namespace

// Watches every window of the program: a window of the table is open from the moment it shows
// until it hides (closing hides it); a late activation of a window that has closed pauses nothing.
StationPauses::StationPauses(station::Station& service, Wexbury1& station)
    : service_(service), station_(station) {
    if (QCoreApplication* program = QCoreApplication::instance()) program->installEventFilter(this);
}

StationPauses::~StationPauses() {
    if (QCoreApplication* program = QCoreApplication::instance()) program->removeEventFilter(this);
}

bool StationPauses::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == station::MomentEvent::kind()) {
        answer(qobject_cast<QWidget*>(watched),
               static_cast<station::MomentEvent*>(event)->moment());
        return true;
    }
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::ActivationChange)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || event->spontaneous()) return false;
    if (type == QEvent::Show) opened(window);
    if (type == QEvent::Hide) closed(window);
    if (type == QEvent::ActivationChange && window->isActiveWindow()) activated(window);
    return false;
}

void StationPauses::answer(QWidget* window, station::WindowMoment moment) {
    if (answerNotice(moment)) return;
    const WindowPause* row = window ? rowOf(window->window()) : nullptr;
    if (!row) return;
    for (const MomentSteps& m : row->moments)
        if (m.moment == moment) apply(station_, m.steps);
}

// What the office's windows tell the station, one answer each, whichever window says it.
bool StationPauses::answerNotice(station::WindowMoment moment) {
    using station::WindowMoment;
    switch (moment) {
        case WindowMoment::JobsChanged:
            service_.RefreshJobs();  // the job picker offers no job that left, every job added
            return true;
        case WindowMoment::BreakCodesStored:
            service_.readBreakCodes();
            station_.showPostingsList();
            return true;
        case WindowMoment::WarningScrollStopped:
            service_.stopWarningScroll();  // only the scroll: the warning stays in the title
            return true;
        default:
            return false;
    }
}

void StationPauses::opened(QWidget* window) {
    const WindowPause* row = rowOf(window);
    if (!row || open_.contains(window)) return;
    open_.insert(window, row);
    connect(window, &QObject::destroyed, this, [this, window] { open_.remove(window); });
    watchExitButton(window, *row);
    apply(station_, row->opening);
    activated(window);  // showing counts as activating: on some platforms activation is late
}

void StationPauses::activated(QWidget* window) {
    if (const auto found = open_.constFind(window); found != open_.cend())
        apply(station_, (*found)->activation);
}

void StationPauses::closed(QWidget* window) {
    const auto found = open_.constFind(window);
    if (found == open_.cend()) return;
    const WindowPause* row = *found;
    open_.erase(found);
    const bool handedOver = row->handsOver && window->property(station::kPauseHandedOver).toBool();
    if (!handedOver) apply(station_, row->closing);
}

void StationPauses::watchExitButton(QWidget* window, const WindowPause& row) {
    if (!row.exitButton) return;
    auto* button = window->findChild<QAbstractButton*>(QLatin1String(row.exitButton));
    static constexpr char kWatched[] = "exitStepsWatched";
    if (!button || button->property(kWatched).toBool()) return;
    button->setProperty(kWatched, true);
    connect(button, &QAbstractButton::clicked, this,
            [this, steps = row.exit] { apply(station_, steps); });
}

void whilePaused(Wexbury1& station, const char* name, const std::function<void()>& work) {
    const WindowPause* row = rowNamed(QLatin1String(name));
    if (row) apply(station, row->opening);
    work();
    if (row) apply(station, row->closing);
}

}  // namespace app
