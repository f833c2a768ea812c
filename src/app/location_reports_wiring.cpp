// Location, past-due and CSR morning reports: their menu items and gate areas.
#include "app/station_pauses.h"
#include "app/wiring.h"
#include "common/message_box.h"
#include "common/ui_services.h"
#include "reports/location/frm_csr_rpt.h"
#include "reports/location/frm_location.h"
#include "station/help/frm_help_loc.h"
#include "station/window/wexbury1.h"

namespace {

// "Location Report" and "Past Due Report" point the user to the window's own Reports menu and
// say on the window which report they came for. The message shows over a paused station.
void openForReport(Wexbury1& station, const char* menuItem, const QString& report,
                   const QString& caption, const QString& banner) {
    app::whilePaused(station, menuItem, [&] {
        MessageBox::show(
            &station,
            QStringLiteral("Please Select %1 from\r\nReports Menu at top of screen.").arg(report),
            report);
    });
    frmLocation* window = ui::showWindow<frmLocation>();
    window->setWindowTitle(caption);
    window->Label4->setText(banner);
}

}  // namespace

namespace app {

void wireLocationReports(Wexbury1& station) {
    frmLocation::setHelpOpener([](const QWidget* over) { ui::showWindow<frmHelpLoc>(over); });
    station.onMenu(station.mnuLoc, [] { ui::showWindow<frmLocation>(); });
    station.onMenu(station.mnuLocPrint, [&station] {
        openForReport(station, "mnuLocPrint", QStringLiteral("Location Report"),
                      QStringLiteral("Job Location"),
                      QStringLiteral("L O C A T I O N   R E P O R T"));
    });
    station.onMenu(station.mnuPastPrint, [&station] {
        openForReport(station, "mnuPastPrint", QStringLiteral("Past Due Report"),
                      QStringLiteral("Past Due Reports"),
                      QStringLiteral("P A S T   D U E   R E P O R T"));
    });
    station.onMenu(station.mnuCSR, [] { ui::showWindow<frmCSRrpt>(); });
}

}  // namespace app
