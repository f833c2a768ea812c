#pragma once
// Driving a started station as its users do: scans, picker choices, leaving a box, and the shift
// dialog it opens.

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "app/running_station.h"
#include "station/window/shift_dialog.h"
#include "station/window/wexbury1.h"
#include "test_plant.h"
#include "user_choice.h"

// A plant (the demo one unless told) with its station started on it.
struct StartedStation {
    explicit StartedStation(bool demo = true) : plant(demo), running(plant.programFolder()) {
        station.startUp();
    }
    TestPlant plant;
    app::RunningStation running;
    Wexbury1& station = running.window();
};

// The defaults frame opened as the user opens it: Individual mode, then the Defaults menu.
inline void openDefaults(Wexbury1& station) {
    station.mnuIndividual->trigger();
    station.mnuDefault->trigger();
}

// A code read by the scanner: its characters typed into the scan box, then Enter.
inline void scan(Wexbury1& station, const QString& code) {
    QTest::keyClicks(station.txtEmpC, code);
    QTest::keyClick(station.txtEmpC, Qt::Key_Return);
}

inline void scanAll(Wexbury1& station, const QStringList& codes) {
    for (const QString& code : codes) scan(station, code);
}

// The focus leaving a box, by default by tabbing away.
inline void leaveBox(QWidget* box, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &focusOut);
}

// The shift dialog on screen, if any.
inline ShiftDialog* openShiftDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<ShiftDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// A shift event as the employee confirms it: its button (a cmdAction index), then the employee's
// code typed into its dialog and Enter. The station posts it at its next clock tick.
inline void confirmShiftEvent(Wexbury1& station, int button, const QString& employee) {
    station.cmdAction.at(button)->click();
    ShiftDialog* dialog = openShiftDialog();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->txtEntry, employee);
    QTest::keyClick(dialog->txtEntry, Qt::Key_Return);
}
