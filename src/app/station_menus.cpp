#include "app/composition.h"
#include "app/station_pauses.h"
#include "app/wiring.h"
#include "common/controls.h"
#include "common/database.h"
#include "common/file_names.h"
#include "common/message_box.h"
#include "common/off_thread.h"
#include "common/printer.h"
#include "common/printer_ui.h"
#include "common/program_state.h"
#include "common/slow_step.h"
#include "common/ui_services.h"
#include "common/window_parts.h"
#include "setup/gate/frm_code.h"
#include "setup/gate/password_store.h"
#include "setup/sheets/frm_badge.h"
#include "setup/sheets/frm_op_sheet.h"
#include "station/window/wexbury1.h"

namespace {

// How soon the station shows it is waiting for another program's lock on the code's table.
constexpr int kBusySignAfterMs = 50;

// The master code's stored form as it stands. A database held by another program is waited
// for one busy timeout in all, its sign shown at once; what is typed meanwhile is kept in
// `typed` for the gate.
passwords::StoredCode readStoredMasterCode(parts::TypedAhead& typed) {
    const parts::SlowStep step(typed);
    const LockWaitBudget oneWait(Database::busyTimeoutMs(), kBusySignAfterMs);
    return passwords::readMasterCodeIfStored(programState().DatabasePath);
}

// Takes a read's stored form into gPass; a failed read is told and leaves gPass as it was.
void takeMasterCode(QWidget* station, GateSession& session, const passwords::StoredCode& read) {
    if (read.error.isError()) {
        MessageBox::show(station, passwords::readFailureMessage(read),
                         QStringLiteral("Halvenor Vantix"), QMessageBox::Warning);
    } else {
        session.gPass = read.stored;
    }
}

// A database that never had a code gets the code table, seeded as the password store seeds it,
// so the gate can be passed with the default code. Seeding works out a digest per code (seconds):
// it runs off the window's thread while the gate waits for it, live, the code typed into it.
void seedMasterCode(Wexbury1& station, frmCode& gate) {
    gate.awaitStoredCode();
    const ProgramState& state = programState();
    offthread::run(
        &gate,
        [database = state.DatabasePath,
         list = files::inFolder(state.DataPath, QString::fromLatin1(passwords::kLegacyListFile)),
         settings = passwords::SecuritySettings::current()] {
            const LockWaitBudget oneWait;
            return passwords::readMasterCode(database, list, settings);
        },
        [station = QPointer<QWidget>(&station), gate = &gate](const passwords::StoredCode& read) {
            takeMasterCode(station, app::gateSession(), read);
            gate->storedCodeKnown();
        });
}

// The gate opens in every case; after an unlock for the same stored code it opens ready to use.
void openMaintenanceGate(Wexbury1& station) {
    GateSession& session = app::gateSession();
    parts::TypedAhead typed;
    const passwords::StoredCode read = readStoredMasterCode(typed);
    if (!read.unseeded) takeMasterCode(&station, session, read);
    if (!read.unseeded && !session.gPass.isEmpty() && session.gPass == session.gSavePass) {
        auto* gate = ui::findWindow<frmCode>();
        if (!gate) {
            gate = new frmCode(session, &station);
            gate->setAttribute(Qt::WA_DeleteOnClose);
        }
        gate->useRememberedUnlock(session.gSavePass);
    }
    frmCode* gate = ui::showWindow<frmCode>(session, &station);
    typed.typeInto(gate);
    // File Maintenance chosen again while the gate waits: the seeding under way goes on alone.
    if (read.unseeded && !gate->awaitingStoredCode()) seedMasterCode(station, *gate);
}

void wirePrinting(Wexbury1& station) {
    fonts::installSubstitutes();
    printing::useSystemDefaultPrinter();
    station.onMenu(station.mnuPrint, [&station] {
        app::whilePaused(station, "mnuPrint", [&station] { PrinterDialog::choose(&station); });
    });
    station.onMenu(station.mnuPrintOper, [] { ui::showWindow<frmOpSheet>(); });
    station.onMenu(station.mnuEmployee, [] { ui::showWindow<frmBadge>(); });
}

}  // namespace

namespace app {

void wireStationMenus(Wexbury1& station) {
    wirePrinting(station);
    station.onMenu(station.mnuFileM, [&station] { openMaintenanceGate(station); });
    station.onMenu(station.mnuWorkOrder, [&station] {
        MessageBox::show(&station,
                         QStringLiteral("Please access the File Maintenance Menu and\r\n"
                                        "Click on Work Order Edit/Delete/Print. Then click\r\n"
                                        "Job No followed by the Print Selection in top menu."),
                         QStringLiteral("Work Order"));
    });
}

}  // namespace app
