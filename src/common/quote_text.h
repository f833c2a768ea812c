#pragma once

#include <QString>

// A text between double quotes, inner quotes left as they are. For display and files only:
// statements take their values as bound parameters, never through this.
inline QString QuoteText(const QString& value) {
    return u'"' + value + u'"';
}
