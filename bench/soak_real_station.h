#pragma once
// A real station in the soak: the program under a virtual display of its own, typed at as a
// keyboard-wedge scanner types.

#include <QString>
#include <QtGlobal>

#include "soak.h"

class QProcess;

namespace soak {

// One station: the program copied into a folder of its own (its settings file points at the
// plant's Data folder and at its own), on a virtual display of its own, typed at with xdotool.
struct RealStation {
    int index = 0;
    QString folder;
    QString display;
    Employee employee;
    QProcess* xvfb = nullptr;
    QProcess* program = nullptr;
    qint64 startedAt = 0;  // ms of the soak's clock
    bool ready = false;
    bool withDefaults = false;  // set up with defaults after every start; its scans lean on them
    qint64 logAtStart = 0;      // the size of its log when it was last started
};

bool startDisplay(RealStation& station);
void startProgram(RealStation& station, qint64 now);
void killProgram(RealStation& station);
bool makeReady(RealStation& station);
void typeCode(const RealStation& station, const QString& code);

struct ShiftKey {
    const char* key;    // its F-key, also typed as text into the scan box
    const char* title;  // its dialog's
    const char* code;   // the break code it posts
};
inline constexpr ShiftKey kShiftKeys[] = {{"F5", "Start Shift", "09003"},
                                   {"F6", "End Shift", "09004"},
                                   {"F7", "Go To Lunch", "09001"},
                                   {"F8", "Go On Break", "09002"}};
inline constexpr const char* kShiftJob = "00009005";

void refuseInShiftDialog(RealStation& station, const ShiftKey& shift);
bool enterShiftEvent(RealStation& station, const ShiftKey& shift);

}  // namespace soak
