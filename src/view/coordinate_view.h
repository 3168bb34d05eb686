#pragma once

#include <string>

#include "settings/view_settings.h"
#include "view/surface/surface.h"
#include "view/surface_layout.h"

namespace zel {

// The coordinate view: background, grid, axes with tick marks, arrowheads,
// the names "x" and "y", the origin's "0" and the tick numbers.
//
// A full repaint (the main window's picRefresh) is
//     clearCoordinateView(surface, settings);
//     surface.setSize(...layoutSurface(outerWidth, outerHeight, current size)...);
//     paintCoordinateView(surface, settings);
// or refreshCoordinateView(), which does the three in that order.

// Clears the surface to the settings' background colour (which becomes the
// surface's background colour).
void clearCoordinateView(Surface& surface, const ViewSettings& settings);

// Paints grid, tick marks, "0", axes, arrowheads, "x", "y" and the tick
// numbers over the surface at its current size. Leaves the pen at the axis
// pen width; leaves the font size at 9 points when the axes are shown and
// untouched otherwise; writes "0" and the numbers in the surface's current
// font size, text colour and transparency, which it does not change.
void paintCoordinateView(Surface& surface, const ViewSettings& settings);

// Clear, surface layout for the main window's outer size (twips), paint.
void refreshCoordinateView(Surface& surface, const ViewSettings& settings, double outerWidth,
                           double outerHeight);

// The text of a tick number: a blank in place of the sign of a non-negative
// number, and one blank after every number (" 3 ", "-3 ").
std::string tickNumberText(int value);

}  // namespace zel
