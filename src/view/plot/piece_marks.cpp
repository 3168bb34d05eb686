/*
 * Draws the dots at the ends of a piecewise function's pieces. drawPieceEnds turns the column
 * range into an x range and asks pieceEnds for the ends, with a sample count tied to the width.
 * For each end it fills a 24-corner polygon, in the colour or the background, then strokes a
 * one-pixel circle around it.
 */
#include "view/plot/piece_marks.h"

#include "engine/piece_ends.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zel {

namespace {

std::vector<SurfacePoint> disc(SurfacePoint centre, double radius)
{
    constexpr int kCorners = 24;
    std::vector<SurfacePoint> points;
    points.reserve(kCorners);
    for (int k = 0; k < kCorners; ++k) {
        // The corners are 15 degrees apart.
        const double angle = 2 * std::numbers::pi * k / kCorners;
        points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
}

}  // namespace

// For example, a pen width of 2 gives a radius of 4.5 pixels.
double pieceDotRadius(int penWidth) { return (2.5 + penWidth) * kTwipsPerPixel; }

void drawPieceEnds(Surface& surface, const CompiledExpression& f, const ViewTransform& transform,
                   ColumnRange columns, Rgb color, int penWidth)
{
    if (f.pieceCount() == 0 || columns.empty()) return;
    const double from = transform.toCoordinates(columns.left, 0).x;
    const double to = transform.toCoordinates(columns.right, 0).x;
    // Two samples a pixel: pieces narrower than that are not told apart.
    const int samples = static_cast<int>(std::clamp(2 * (columns.right - columns.left) / kTwipsPerPixel, 16.0, 20000.0));
    const double radius = pieceDotRadius(penWidth);
    const SurfaceStateGuard guard(surface);
    surface.setPenWidth(1);
    for (const PieceEnd& end : pieceEnds(f, from, to, samples)) {
        const SurfacePoint c = transform.toSurface(end.x, end.y);
        // Ends more than a radius above or below the surface are skipped, and a NaN y fails both
        // tests.
        if (!(c.y >= -radius && c.y <= transform.height() + radius)) continue;
        surface.fillPolygon(disc(c, radius), end.filled ? color : surface.backColor());
        surface.circle(c.x, c.y, radius, color);
    }
}

}  // namespace zel
