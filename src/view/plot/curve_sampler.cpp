#include "view/plot/curve_sampler.h"

#include "engine/number_text.h"

#include <algorithm>
#include <cmath>

namespace zel {

ColumnRange functionColumns(const ItemTable& table, int row, const ViewTransform& transform)
{
    ColumnRange r{0, transform.width()};
    if (const std::optional<double> xMin = parseNumber(table.xMin(row)))
        r.left = std::max(r.left, transform.originX() + *xMin * transform.unit());
    if (const std::optional<double> xMax = parseNumber(table.xMax(row)))
        r.right = std::min(r.right, transform.originX() + *xMax * transform.unit());
    return r;
}

CurvePieces clipPolyline(const CurvePiece& polyline, double left, double top, double right, double bottom)
{
    CurvePieces out;
    CurvePiece current;
    const auto flush = [&] {
        if (current.size() >= 2) out.push_back(std::move(current));
        current.clear();
    };
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const SurfacePoint p = polyline[i], q = polyline[i + 1];
        // Liang-Barsky.
        double t0 = 0, t1 = 1;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const auto edge = [&](double num, double den) {
            if (den == 0) return num >= 0;
            const double t = num / den;
            if (den > 0) {
                if (t < t0) return false;
                t1 = std::min(t1, t);
            } else {
                if (t > t1) return false;
                t0 = std::max(t0, t);
            }
            return true;
        };
        // p + t d inside: left <= x, x <= right, top <= y, y <= bottom.
        const bool visible = edge(right - p.x, dx) && edge(p.x - left, -dx) && edge(bottom - p.y, dy) &&
                             edge(p.y - top, -dy) && t0 <= t1;
        if (!visible) {
            flush();
            continue;
        }
        const SurfacePoint a = t0 > 0 ? SurfacePoint{p.x + t0 * dx, p.y + t0 * dy} : p;
        const SurfacePoint b = t1 < 1 ? SurfacePoint{p.x + t1 * dx, p.y + t1 * dy} : q;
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
    return *sample(columns, [](double) { return true; });
}

std::optional<CurvePieces> CurveSampler::sample(ColumnRange columns, const Progress& keepGoing) const
{
    CurvePieces out;
    if (columns.empty()) return out;
    std::vector<double> sx;
    sx.push_back(columns.left);
    const double ox = transform_.originX();
    for (double k = std::floor((columns.left - ox) / kPixel) + 1;; ++k) {
        const double c = ox + k * kPixel;
        if (c >= columns.right) break;
        if (c > columns.left) sx.push_back(c);
    }
    if (columns.right > columns.left) sx.push_back(columns.right);
    std::vector<double> xs(sx.size()), ys(sx.size());
    for (std::size_t i = 0; i < sx.size(); ++i) xs[i] = (sx[i] - ox) / transform_.unit();
    function_.evaluate(xs, ys);
    if (!keepGoing(0.5)) return std::nullopt;
    CurvePiece raw;
    const auto flush = [&] {
        for (CurvePiece& p : clipPolyline(raw, -kMargin, -kMargin, transform_.width() + kMargin,
                                          transform_.height() + kMargin))
            out.push_back(std::move(p));
        raw.clear();
    };
    for (std::size_t i = 0; i < sx.size(); ++i) {
        if (!std::isfinite(ys[i])) {
            flush();
            continue;
        }
        raw.push_back({sx[i], std::clamp(transform_.originY() - ys[i] * transform_.unit(), -1e12, 1e12)});
    }
    flush();
    return out;
}

}  // namespace zel
