/*
 * Sorts a code ended by Enter by exact text first, then by length and numeric value. The typed
 * "F5" to "F8" and the F5 to F8 keys share one index table.
 */
#include "station/posting/scan_code.h"

#include <Qt>

#include "common/text_rules.h"

namespace scan {
namespace {

// F5 Start Shift, F6 End Shift, F7 Lunch, F8 Break.
constexpr int kShiftButtons[] = {4, 5, 0, 3};

}  // namespace

Code classify(const QString& text) {
    if (text == QLatin1String("F1")) return {Kind::LogOff};
    for (int i = 0; i < 4; ++i)
        if (text == QStringLiteral("F%1").arg(5 + i)) return {Kind::Shift, kShiftButtons[i]};
    // This comes before any value test, so any two characters, "F2" included, are an employee,
    // while 5 or 8 characters of value 0 or less are discarded.
    if (text.size() == 2) return {Kind::Employee};
    const bool positive = text::numericValue(text) > 0;
    if (text.size() == 5 && positive) return {Kind::Operation};
    if (text.size() == 8 && positive) return {Kind::Job};
    return {Kind::Discard};
}

int shiftButtonOfKey(int keyCode) {
    return keyCode >= Qt::Key_F5 && keyCode <= Qt::Key_F8 ? kShiftButtons[keyCode - Qt::Key_F5]
                                                          : -1;
}

}  // namespace scan
