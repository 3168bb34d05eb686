#pragma once

// A region of inequalities in x and y: shaded in the item's colour at a low
// opacity where every condition holds, out to the edge of the view when it
// is unbounded, and each condition's boundary drawn, solid for ≤ and ≥,
// dashed for < and >. A region of linear conditions is shaded as one exact
// polygon; any other row by row, each row's runs found by bisection.

#include "engine/curve_input.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/pass_control.h"
#include "view/plot/view_transform.h"
#include "view/surface/surface.h"

#include <vector>

namespace zel {

inline constexpr double kRegionOpacity = 0.22;

// The shaded parts, as polygons in surface twips.
std::vector<std::vector<SurfacePoint>> regionPolygons(const std::vector<PlaneCondition>& conditions,
                                                      const ViewTransform& transform);

// The boundary of one condition, as pieces in twips.
CurvePieces boundaryPieces(const PlaneCondition& condition, const ViewTransform& transform);

// Pieces cut into dashes (kDash on, kGap off, in twips), continued across
// the joints of each piece.
inline constexpr double kDash = 6 * kTwipsPerPixel;
inline constexpr double kGap = 4 * kTwipsPerPixel;
CurvePieces dashed(const CurvePieces& pieces);

// Shading and boundaries, in `color` with the pen width already set.
bool drawRegion(Surface& surface, const std::vector<PlaneCondition>& conditions, Rgb color,
                const ViewTransform& transform, PassControl& pass);

}  // namespace zel
