#pragma once

#include <string>
#include <vector>

#include "document/item_views.h"
#include "engine/conic_equation.h"
#include "settings/view_settings.h"
#include "view/plot/conic_branch.h"
#include "view/plot/pass_control.h"
#include "view/plot/view_transform.h"
#include "view/surface/surface.h"

namespace zel {

// Radius of a circle's centre marker: one pixel.
inline constexpr double kMarkerRadius = 15;
// The filled dots of a focus, a marked vertex and a point item (twips).
inline constexpr double kFocusRadius = 4 * 15;
inline constexpr double kVertexRadius = 3 * 15;
inline constexpr double kPointRadius = 4 * 15;
// Dashed guides: dash and gap lengths (twips).
inline constexpr double kDashLength = 8 * 15;
inline constexpr double kDashGap = 5 * 15;

// A point a conic marks with a dot and a label: its foci (F₁ and F₂, F of
// a parabola) always, its vertices (A₁ and A₂ on the axis through the foci,
// B₁ and B₂ on the other axis of an ellipse, the parabola's vertex without
// a label) when the conic's vertex marks are on. None for a circle, nor for
// a conic without a proper shape (a zero semi-axis or p).
struct ConicMark {
    enum class Kind { Focus, Vertex };
    Kind kind;
    CoordinatePoint at;
    std::string label;
};
std::vector<ConicMark> conicMarks(const ConicItem& conic);
// The same for a conic's parameters (an equation recognised as a conic).
std::vector<ConicMark> conicMarks(const ConicEquation& conic, bool vertices);

// Where a conic mark or a point sits on the surface and the radius of its dot.
double markRadius(ConicMark::Kind kind);

// Draws a conic item (kinds 11-16) over what the surface shows,
// with the item's colour and pen width, and leaves the surface's drawing
// state as it found it. Semi-axes and radii count by their absolute values; the sign of a
// parabola's p gives the side it opens to. Circles and ellipses within reach
// of the surface use its own outline primitives; hyperbola and parabola
// branches, and circles and ellipses too large for the primitives, are
// traced over the part that reaches the surface only (see visibleHalves),
// asking `pass` after each point whether to go on. Asymptotes and
// directrices are drawn dashed, in the curve's colour, across the surface;
// foci and marked vertices as filled dots (conicMarks; their labels are
// written with the other labels of the picture). Nothing far
// off the surface is handed to it, so any finite parameters draw in time
// bounded by the surface size. Returns false when `pass` asked it to stop
// (nothing more is drawn then). A row of any other kind draws nothing.
bool drawConic(Surface& surface, const ConicItem& conic, const ViewSettings& settings, PassControl& pass);

// The marks a conic item of the same parameters has, drawn for a curve that
// is drawn by other means (an equation recognised as a conic): a
// hyperbola's asymptotes and a parabola's directrix dashed across the
// surface, and the foci as dots, in the colour and pen width given; leaves
// the drawing state as it found it.
void drawConicMarks(Surface& surface, const ConicEquation& conic, Rgb color, int penWidth, const ViewSettings& settings);

// Draws a polyline item (kind 20): its first segment (always), then on to
// every further vertex of the list, in the item's colour and pen width; leaves the drawing state as it
// found it.
void drawPolyline(Surface& surface, const PolylineItem& polyline, const ViewSettings& settings);

// Draws a point item (kind 30) as a filled dot of kPointRadius in its
// colour; a point without coordinates draws nothing. Its label is written
// with the other labels of the picture.
void drawPoint(Surface& surface, const PointItem& point, const ViewSettings& settings);

// A straight line from a to b (twips), dashed from a on.
void dashedLine(Surface& surface, SurfacePoint a, SurfacePoint b, Rgb color);

}  // namespace zel
