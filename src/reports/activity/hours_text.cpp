/*
 * Turns durations into hour-and-minute text: FormatHours scales the unit to hours, and hoursText
 * rounds to whole minutes and pads the result.
 */
#include "reports/activity/hours_text.h"

#include <cmath>

namespace activity {

QString hoursText(double hours, int width) {
    const long long minutes = std::llround(std::abs(hours) * 60.0);
    // There is no minus when the magnitude rounds to zero minutes: -0.004 hours gives "000:00",
    // not "-000:00".
    const QString sign = hours < 0 && minutes > 0 ? QStringLiteral("-") : QString();
    return sign + QStringLiteral("%1:%2")
                      .arg(minutes / 60, width, 10, QLatin1Char('0'))
                      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString FormatHours(double duration, int width, int unit) {
    double factor = 0;
    if (unit == 0) factor = 1;
    if (unit == 1) factor = 1.0 / 60;
    if (unit == 2) factor = 1440.0 / 60;
    return hoursText(duration * factor, width);
}

}  // namespace activity
