#pragma once
// What a code ended by Enter in the scan box means, by its length and content.

#include <QString>

namespace scan {

enum class Kind {
    LogOff,     // "F1"
    Shift,      // "F5" to "F8": a shift button
    Employee,   // any other 2 characters
    Operation,  // 5 characters of value above 0
    Job,        // 8 characters of value above 0
    Discard,    // anything else
};

struct Code {
    Kind kind = Kind::Discard;
    int shiftButton = -1;  // the cmdAction index for Kind::Shift
};

Code classify(const QString& text);

// The cmdAction index of a function key pressed in the scan box (F5 to F8), else -1.
int shiftButtonOfKey(int keyCode);

}  // namespace scan
