#pragma once

// Families "x0 + k·T, k∈Z" of a periodic function's points and intervals,
// from what was found over a stretch of a little more than two periods.

#include "analysis/function_analysis.h"

#include <vector>

namespace zel::analysis {

// The points as families. With `shareStep` points spread evenly over a
// period (zeros of sin(2x) at 0 and π/2 within π) become one family with
// the shorter step. Each base lies in (-step/2, step/2].
std::vector<PointEntry> pointFamilies(const std::vector<double>& xs, double period, bool shareStep);

// The extrema as families of step `period`, bases in (-period/2, period/2].
std::vector<Extremum> extremumFamilies(const std::vector<Extremum>& found, double period);

// The intervals found over [lo, hi] as families: an interval that reaches an
// end of the stretch is a part of one and left out; of the others, the
// copy whose middle lies nearest 0 stands for its family.
std::vector<IntervalEntry> intervalFamilies(const std::vector<Interval>& found, double lo, double hi, double period);

}  // namespace zel::analysis
