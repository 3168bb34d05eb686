#pragma once

#include "document/item_views.h"
#include "engine/compiled_expression.h"
#include "view/surface/surface.h"
#include "view/plot/view_transform.h"

#include <functional>
#include <optional>
#include <vector>

namespace zel {

// One connected piece of a curve: points in surface twips, joined in order.
using CurvePiece = std::vector<SurfacePoint>;
using CurvePieces = std::vector<CurvePiece>;

// A range of surface columns in twips, left <= right for a non-empty range.
struct ColumnRange {
    double left = 0;
    double right = 0;
    bool empty() const { return !(left <= right); }
};

// The columns a function item is drawn over: the column of XMin (XMax)
// where its text reads as a number, else the left (right) surface edge;
// the result lies within the surface (it may be empty). Computed in double
// precision, not rounded.
ColumnRange functionColumns(const FunctionItem& item, const ViewTransform& transform);

// Samples y = f(x) over a column range and returns the pieces to draw, in
// surface twips. No painting happens here.
//
// - The first pass takes one sample per pixel (15 twips), on columns lined
//   up with the y axis, plus the two range ends, evaluated as one block.
// - Where the curve bends more than a small fraction of a pixel between two
//   samples, the interval is halved (down to a bounded depth, with a budget
//   per pixel so a pathological function cannot explode the point count).
// - A sample without a value lifts the pen; where the curve meets such a
//   point, the edge of the domain is bisected, so the piece ends within a
//   fraction of a pixel of it.
// - Where a steep curve turns back between samples (a cusp such as
//   sqr(abs(x)), possibly between samples that all lie off the surface), its
//   crest is searched for and drawn through.
// - A vertical step that stays large while the two sides come closer than a
//   tiny fraction of a pixel is a pole or a jump: the pen lifts there, so no
//   segment spans it.
// - The pieces are clipped to the surface grown by kMargin on every side: a
//   piece that leaves the surface runs on to that margin and stops there, and
//   no coordinate is ever far outside the surface.
class CurveSampler {
public:
    // Asked now and then (every few hundred samples) with the progress
    // through the range, 0 to 1; false stops the sampling.
    using Progress = std::function<bool(double progress)>;

    static constexpr double kPixel = kTwipsPerPixel;
    // How far beyond the surface edges pieces run before they are cut.
    static constexpr double kMargin = 4 * kPixel;
    // The largest distance allowed between a refined segment and the curve
    // at the segment's midpoint, twips.
    static constexpr double kTolerance = 0.15 * kPixel;

    // The function is held by reference: it must outlive the sampler.
    CurveSampler(const CompiledExpression& function, const ViewTransform& transform);

    // The range is cut to the surface's columns [0, W].
    CurvePieces sample(ColumnRange columns) const;
    // std::nullopt when `keepGoing` asked to stop.
    std::optional<CurvePieces> sample(ColumnRange columns, const Progress& keepGoing) const;

private:
    const CompiledExpression& function_;
    ViewTransform transform_;
};

// The clipping the sampler applies, on its own: the parts of a polyline
// inside the rectangle [left, right] x [top, bottom], each part running up to
// the rectangle's border where the polyline crosses it.
CurvePieces clipPolyline(const CurvePiece& polyline, double left, double top, double right, double bottom);

}  // namespace zel
