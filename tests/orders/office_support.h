#pragma once
// The office windows over a running station, opened as the maintenance gate opens them, their
// lists read.

#include <QApplication>
#include <QTest>

#include "common/ui_services.h"
#include "first_paint.h"
#include "gate_driver.h"
#include "setup/gate/frm_code.h"
#include "setup/gate/password_store.h"
#include "station_driver.h"
#include "widget_text.h"

namespace officetest {

// The demo plant (unless told) with its station started and, as the gate leaves it, paused.
struct Office {
    explicit Office(bool demo = true) : started(demo) {
        started.station.Timer1->setEnabled(false);
        started.station.Timer2->setEnabled(false);
        MessageBox::clearShown();
    }
    TestPlant& plant() { return started.plant; }
    Wexbury1& station() { return started.station; }

    template <class W, class... Args>
    W* open(Args&&... args) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return firstpaint::showFilled<W>(std::forward<Args>(args)...);
    }

    StartedStation started;
};

// Through the real gate: File Maintenance in Individual mode, the code typed, the area chosen.
inline void chooseArea(Wexbury1& station, const TestPlant& plant, QRadioButton* frmCode::*area) {
    passwords::setRoundsForNewCodes(1000);
    QVERIFY(!passwords::setCode(plant.databaseFile(), 1, "4321", {}).isError());
    station.mnuIndividual->trigger();
    chooseThroughGate(station, "4321", area);
    // The closed gate goes away as soon as the event loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closed windows go away once the event loop turns.
inline void letClosedWindowsGo() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace officetest
