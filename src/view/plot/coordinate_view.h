#pragma once

#include <string>

#include "settings/view_settings.h"
#include "view/surface/surface.h"
#include "view/plot/surface_layout.h"

namespace zel {

// The coordinate view: background, grid, axes with tick marks, arrowheads,
// the names "x" and "y", the origin's "0" and the tick numbers.
//
// A full repaint (the main window's repaintView) is
//     clearCoordinateView(surface, settings);
//     surface.setSize(...layoutSurface(clientWidth, clientHeight, current size)...);
//     paintCoordinateView(surface, settings);
// or refreshCoordinateView(), which does the three in that order.

// Clears the surface to the settings' background colour (which becomes the
// surface's background colour).
void clearCoordinateView(Surface& surface, const ViewSettings& settings);

// Paints grid, tick marks, axes, arrowheads, "x", "y", the origin's "0"
// and the tick numbers over the surface at its current size. The origin's
// "0" is written once: by the numbers when they sit in the grid cells,
// otherwise beside the origin while the axes are shown. "0" and the numbers
// are written in 9 points whatever size the surface held before, in the
// surface's text colour and transparency, which it does not change. Leaves
// the pen at the axis pen width and the font size at 9 points.
void paintCoordinateView(Surface& surface, const ViewSettings& settings);

// Clear, surface layout for the main window's client area (twips), paint.
void refreshCoordinateView(Surface& surface, const ViewSettings& settings, double clientWidth,
                           double clientHeight);

// The text of a tick number: a blank in place of the sign of a non-negative
// number, and one blank after every number (" 3 ", "-3 ").
std::string tickNumberText(int value);

}  // namespace zel
