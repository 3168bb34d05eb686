#pragma once

#include "document/item_table.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"
#include "view/surface/surface.h"

namespace zel {

// Radius of the centre and focus markers: one pixel.
inline constexpr double kMarkerRadius = 15;
// Distance between two samples of a traced branch or asymptote, twips.
inline constexpr double kBranchStep = 60;

// Draws conic row `row` (kinds 11-16) of `table` over what the surface shows,
// with the item's colour and pen width, and leaves the pen width at 1.
// Circles and ellipses use the surface's own outline primitives; hyperbola and
// parabola branches are traced along their axis every 60 twips, asking `pass`
// after each sample whether to go on. Returns false when `pass` asked it to
// stop (nothing more is drawn then). A row of any other kind draws nothing.
bool DrawConic(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings,
               PassControl& pass);

// Draws polyline row `row` (kind 20): the first segment from the vertex in
// fields 11-12 to the one in 13-14, then on to every further vertex of the
// list, in the item's colour and pen width; leaves the pen width at 1.
void DrawPolyline(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings);

}  // namespace zel
