#pragma once

#include "document/item_views.h"
#include "engine/conic_equation.h"
#include "settings/view_settings.h"
#include "view/plot/conic_branch.h"
#include "view/plot/pass_control.h"
#include "view/surface/surface.h"

namespace zel {

// Radius of the centre and focus markers: one pixel.
inline constexpr double kMarkerRadius = 15;

// Draws a conic item (kinds 11-16) over what the surface shows,
// with the item's colour and pen width, and leaves the surface's drawing
// state as it found it. Semi-axes and radii count by their absolute values; the sign of a
// parabola's p gives the side it opens to. Circles and ellipses within reach
// of the surface use its own outline primitives; hyperbola and parabola
// branches, and circles and ellipses too large for the primitives, are
// traced over the part that reaches the surface only (see visibleHalves),
// asking `pass` after each point whether to go on. Asymptotes and
// directrices are drawn as one straight line across the surface. Nothing far
// off the surface is handed to it, so any finite parameters draw in time
// bounded by the surface size. Returns false when `pass` asked it to stop
// (nothing more is drawn then). A row of any other kind draws nothing.
bool drawConic(Surface& surface, const ConicItem& conic, const ViewSettings& settings, PassControl& pass);

// The marks a conic item of the same parameters has, drawn for a curve that
// is drawn by other means (an equation recognised as a conic): the foci,
// a hyperbola's asymptotes and a parabola's directrix, as lines across the
// surface, in the colour and pen width given; leaves the drawing state as it
// found it.
void drawConicMarks(Surface& surface, const ConicEquation& conic, Rgb color, int penWidth, const ViewSettings& settings);

// Draws a polyline item (kind 20): its first segment (always), then on to
// every further vertex of the list, in the item's colour and pen width; leaves the drawing state as it
// found it.
void drawPolyline(Surface& surface, const PolylineItem& polyline, const ViewSettings& settings);

}  // namespace zel
