#pragma once

#include "document/area_row.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"
#include "view/surface/surface.h"

namespace zel {

// How opaque an area's shading is: the graphs and the grid show through.
inline constexpr double kAreaOpacity = 0.25;

// Shades the region of an area item (kind 50) between its function's graph
// and the x axis, or the second function's graph, from a to b, in the
// item's colour at kAreaOpacity: two samples a pixel, the region broken
// where either function has no value, values beyond the surface held at its
// edge (plus a margin). Returns false when `pass` asked to stop.
bool drawArea(Surface& surface, const AreaItem& item, const ViewSettings& settings, PassControl& pass);

}  // namespace zel
