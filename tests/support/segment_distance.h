#pragma once

// The distance from a point to a segment of the surface.
#include "view/surface/surface.h"

#include <algorithm>
#include <cmath>

namespace zel::surface_check {

inline double distanceToSegment(SurfacePoint p, SurfacePoint a, SurfacePoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace zel::surface_check
