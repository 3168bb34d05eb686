#pragma once

#include <vector>

#include "view/surface/surface.h"

namespace zel {

// Drops the inner points of a polyline that stay within `tolerance` of a
// straight segment: the result keeps the first and the last point, and every
// dropped point lies within `tolerance` of the kept segment that replaces
// it (and between its ends, so a polyline that turns back keeps its turn).
// One pass, linear in the number of points: from each kept point the
// directions that keep every point so far within the tolerance narrow down
// to a sector, and a point outside it ends the segment at the point before.
std::vector<SurfacePoint> simplifyPolyline(const std::vector<SurfacePoint>& points, double tolerance);

}  // namespace zel
