#pragma once
// The station service without a window: what it asks of its view recorded, started as the
// program starts it (station/start_up.h) on a plant's program folder.

#include <QStringList>

#include "common/program_state.h"
#include "station/start_up.h"
#include "station/station.h"
#include "test_plant.h"

// What the station asked of its window.
struct RecordingView : station::StationView {
    int beeps = 0;
    QStringList told;
    QList<int> shiftDialogs;
    QList<station::Finding> findings;
    void beep(int times) override { beeps += times; }
    void tell(const QString& text, const QString&, station::MessageKind) override { told << text; }
    void openShiftDialog(int button) override { shiftDialogs << button; }
    void changed() override {}
    void listsChanged() override {}
    void resumeClock() override {}
    void found(const station::Finding& finding) override { findings << finding; }
};

// A station service on `plant`'s program folder, not yet started.
struct ServiceStation {
    explicit ServiceStation(const TestPlant& plant) {
        programState().programFolder = plant.programFolder();
    }
    QList<station::Finding> startUp() { return station::startUp(station); }
    // The codes scanned one after the other, as the scanner sends them.
    void scanAll(const QStringList& codes) {
        for (const QString& code : codes) station.scan(code);
    }
    RecordingView view;
    station::Station station{view};
};
