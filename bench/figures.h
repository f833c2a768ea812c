#pragma once
// What the benchmarks' figures are made of: a timer's seconds, and the median of several runs.
// Disk timings swing with whatever else the machine does: figures of several runs are compared by
// their medians, which one slow commit cannot move.

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace benchfigures {

inline double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// The middle value (the upper of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace benchfigures
