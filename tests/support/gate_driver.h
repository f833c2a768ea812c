#pragma once
// Opening a maintenance area as a user does: the demo plant with a maintenance code, its station
// in Individual mode, File Maintenance, the code typed, the area chosen.

#include <QRadioButton>
#include <QTest>
#include <QThreadPool>

#include "app/running_station.h"
#include "common/ui_services.h"
#include "setup/gate/frm_code.h"
#include "setup/gate/password_store.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"

// Digests are worked out off the window's thread: waits for the work, then hands its answer to
// the window as the program's loop does, without running any other event. Twice: a gate's first
// opening on a plant stores the plant's code before the typed one is checked.
inline void answerCodeCheck() {
    for (int round = 0; round < 2; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
}

// File Maintenance, the code typed, `area` chosen.
inline void chooseThroughGate(Wexbury1& station, const char* code, QRadioButton* frmCode::*area) {
    station.mnuFileM->trigger();
    frmCode* gate = ui::findWindow<frmCode>();
    QVERIFY(gate);
    QTest::keyClicks(gate->txtCode, code);
    (gate->*area)->click();
    answerCodeCheck();
}

struct GatePlant {
    static constexpr const char* kCode = "73950";

    GatePlant() {
        passwords::setRoundsForNewCodes(1000);  // a quick digest: the code is not what is tested
        if (passwords::setCode(plant.databaseFile(), 1, kCode, {}).isError())
            qFatal("the maintenance code could not be set");
        station.startUp();
        station.mnuIndividual->trigger();
    }

    // Opens the gate, types the code and chooses `area`.
    void open(QRadioButton* frmCode::*area) { chooseThroughGate(station, kCode, area); }

    TestPlant plant{true};
    app::RunningStation running{plant.programFolder()};
    Wexbury1& station = running.window();
};
