#pragma once
// Durations in decimal hours as the activity reports and the time card show them: "hhh:mm".

#include <QString>

namespace activity {

// Hours and minutes of a duration in decimal hours: rounded to the whole minute first, so 7.3
// hours show 007:18 and a total a hair under a whole hour never shows ":60"; at least `width`
// hour digits; a negative duration keeps its sign ("-001:30").
QString hoursText(double hours, int width = 3);

// A duration given in hours (unit 0), minutes (1) or days (2) as hours text; any other unit
// counts as nothing.
QString FormatHours(double duration, int width, int unit);

}  // namespace activity
