/*
 * Holds the column and clipping helpers for function curves and the sampler that forwards to
 * walkCurve. functionColumns turns a function item's XMin and XMax into surface columns through
 * origin plus x times unit. clipPolyline cuts each segment of a polyline to a rectangle and splits
 * the result wherever it leaves. CurveSampler keeps the function by reference and the transform by
 * value, and its two sample overloads share one walk.
 */
#include "view/plot/curve_sampler.h"

#include "view/plot/curve_walk.h"

#include <algorithm>
#include <cmath>

namespace zel {

ColumnRange functionColumns(const FunctionItem& item, const ViewTransform& transform)
{
    // With originX 3000, unit 600 and XMin -2, left becomes 1800. An XMax of 10 gives 9000, which
    // is then capped at the width.
    ColumnRange r{0, transform.width()};
    if (const std::optional<double> xMin = item.xMin())
        r.left = std::max(r.left, transform.originX() + *xMin * transform.unit());
    if (const std::optional<double> xMax = item.xMax())
        r.right = std::min(r.right, transform.originX() + *xMax * transform.unit());
    return r;
}

CurvePieces clipPolyline(const CurvePiece& polyline, double left, double top, double right, double bottom)
{
    CurvePieces out;
    CurvePiece current;
    const auto flush = [&] {
        // A part of a single point is dropped rather than kept.
        if (current.size() >= 2) out.push_back(std::move(current));
        current.clear();
    };
    // Each segment is clipped on its own, so a polyline of fewer than two points yields no parts.
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const SurfacePoint p = polyline[i], q = polyline[i + 1];
        // Liang-Barsky; a cut point lies exactly on the border it crosses.
        double t0 = 0, t1 = 1;
        const double dx = q.x - p.x, dy = q.y - p.y;
        enum Border { None, Left, Right, Top, Bottom } b0 = None, b1 = None;
        const auto edge = [&](double num, double den, Border border) {
            // A zero denominator means the segment runs parallel to this border, so it is visible
            // only on its inner side. A positive one can lower t1 and a negative one raise t0; a t
            // past the other bound rejects the segment.
            if (den == 0) return num >= 0;
            const double t = num / den;
            if (den > 0) {
                if (t < t0) return false;
                if (t < t1) t1 = t, b1 = border;
            } else {
                if (t > t1) return false;
                if (t > t0) t0 = t, b0 = border;
            }
            return true;
        };
        // p + t d inside: left <= x, x <= right, top <= y, y <= bottom.
        const bool visible = edge(right - p.x, dx, Right) && edge(p.x - left, -dx, Left) &&
                             edge(bottom - p.y, dy, Bottom) && edge(p.y - top, -dy, Top) && t0 <= t1;
        if (!visible) {
            flush();
            continue;
        }
        const auto cut = [&](double t, Border border) {
            // The crossed border's coordinate is set exactly and both are clamped, so rounding
            // never puts a cut point outside.
            SurfacePoint c{p.x + t * dx, p.y + t * dy};
            if (border == Left) c.x = left;
            if (border == Right) c.x = right;
            if (border == Top) c.y = top;
            if (border == Bottom) c.y = bottom;
            c.x = std::clamp(c.x, left, right);
            c.y = std::clamp(c.y, top, bottom);
            return c;
        };
        const SurfacePoint a = t0 > 0 ? cut(t0, b0) : p;
        const SurfacePoint b = t1 < 1 ? cut(t1, b1) : q;
        // Entering from outside starts a new part and leaving ends one. Segments that stay inside
        // share their joint point, because only b is appended to a part that is already open.
        if (t0 > 0) flush();
        if (current.empty()) current.push_back(a);
        current.push_back(b);
        if (t1 < 1) flush();
    }
    flush();
    return out;
}

CurveSampler::CurveSampler(const CompiledExpression& function, const ViewTransform& transform)
    : function_(function), transform_(transform)
{
}

CurvePieces CurveSampler::sample(ColumnRange columns) const
{
    // Dereferenced without a check, because this progress callback never asks to stop.
    return *sample(columns, [](double) { return true; });
}

std::optional<CurvePieces> CurveSampler::sample(ColumnRange columns, const Progress& keepGoing) const
{
    return walkCurve(function_, transform_, columns, keepGoing);
}

}  // namespace zel
