/*
 * Draws a tangent item as one straight segment clipped to the surface plus a margin. A vertical
 * tangent becomes a full-height line at x0. Any other tangent is rewritten as a surface row of the
 * form p + q·column and cut to the columns where that row lies within the margin box. Nothing is
 * drawn when the tangent has no shape, its slope or intercept is not finite, or its line misses
 * the box.
 */
#include "view/plot/tangent_plot.h"

#include "core/number_text.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"

#include <algorithm>
#include <cmath>

namespace zel {

void drawTangentLine(Surface& surface, const TangentItem& tangent, const ViewSettings& settings)
{
    const TangentShape shape = tangent.shape();
    if (shape == TangentShape::None) return;
    const ViewTransform t = ViewTransform::of(surface, settings);
    const double m = CurveSampler::kMargin;
    const double left = -m, right = t.width() + m, top = -m, bottom = t.height() + m;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (shape == TangentShape::Vertical) {
        const double sx = t.toSurface(tangent.x0(), 0).x;
        // The negated test also rejects a NaN column.
        if (!(sx >= left && sx <= right)) return;
        x1 = x2 = sx;
        y1 = top;
        y2 = bottom;
    } else {
        // On the surface the line is the row p + q * column.
        const double k = tangent.slope(), b = tangent.intercept();
        if (!std::isfinite(k) || !std::isfinite(b)) return;
        // With row = originY − y·unit, y = kx + b and x = (column − originX)/unit: for k = 1, b =
        // 0 and origin (100, 100), p = 200 and q = −1, so column 100 maps to row 100.
        const double q = -k, p = t.originY() - (b - k * t.originX() / t.unit()) * t.unit();
        double from = left, to = right;
        if (q != 0) {
            // a and c are the columns where the line crosses the top and bottom edges.
            const double a = (top - p) / q, c = (bottom - p) / q;
            from = std::max(from, std::min(a, c));
            to = std::min(to, std::max(a, c));
        } else if (!(p >= top && p <= bottom)) {
            return;
        }
        // An empty or NaN range means the line misses the box.
        if (!(from <= to)) return;
        x1 = from;
        y1 = p + q * from;
        x2 = to;
        y2 = p + q * to;
    }
    const SurfaceStateGuard guard(surface);
    const double w = roundHalfEven(tangent.width());
    // The rounded width is kept between 1 and 1000; a NaN width falls to 1.
    surface.setPenWidth(!(w >= 1) ? 1 : w > 1000 ? 1000 : static_cast<int>(w));
    surface.line(x1, y1, x2, y2, tangent.color());
}

}  // namespace zel
