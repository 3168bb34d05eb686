#pragma once

#include <functional>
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

// The step between the x ticks when the x axis is in units of π (XPiUnits):
// multiple·π/divisor, one of π/6, π/2, π, 2π, 5π, 10π, 20π, 50π, ...
struct PiStep {
    int multiple = 1;
    int divisor = 2;
    double value() const;  // in coordinate units
    friend bool operator==(const PiStep&, const PiStep&) = default;
};

// The finest step of that list whose ticks, `unit` twips per coordinate
// unit apart, hold the widest of their numbers within `reach` units of the
// origin (measured by `textWidth`, in twips) without touching the next one:
// π/2 at the usual units, π/6 when zoomed in far enough, kπ when far out.
PiStep piTickStep(double unit, double reach, const std::function<double(const std::string&)>& textWidth);

// The number of tick k (k steps from the origin, negative to the left) as
// written on the axis, in tickNumberText's blanks: " π/2 ", " π ",
// " 3π/2 ", "-π ", " 2π ", " 0 ".
std::string piTickText(long k, PiStep step);

}  // namespace zel
