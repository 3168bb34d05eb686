#pragma once

// The extrema a piecewise function has where its pieces meet: at a jump the
// value at the boundary may lie above (or below) the function on both sides
// ({-x^2, x<1; 2-x, x>=1} has a maximum 1 at 1), which the search for sign
// changes of the slope does not see.

#include "engine/compiled_expression.h"
#include "engine/key_points.h"

#include <vector>

namespace zel {

// The maxima and minima at the boundaries of the pieces inside (from, to),
// in increasing x: the boundary belongs to a piece, the function has values
// on both sides, and on each side it stays below (above) the boundary's
// value near it. Empty for a function that is not piecewise.
std::vector<KeyPoint> pieceBoundaryExtrema(const CompiledExpression& f, double from, double to);

// Adds those extrema to a list in increasing x, a point the list holds
// already (within 1e-9) not twice.
void addPieceBoundaryExtrema(KeyPointList& list, const CompiledExpression& f, double from, double to);

}  // namespace zel
