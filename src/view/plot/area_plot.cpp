/*
 * Shades an area item between its first function and either its second function or zero, over the
 * part of [from, to] that lies on screen. It samples x evenly and collects the two edges as it
 * goes. A flush turns each unbroken stretch into one polygon, and a non-finite value or a pole
 * crossing ends a stretch.
 */
#include "view/plot/area_plot.h"

#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zel {

bool drawArea(Surface& surface, const AreaItem& item, const ViewSettings& settings, PassControl& pass)
{
    const ViewTransform t = ViewTransform::of(surface, settings);
    // The order of from and to does not matter, and the range is cut to the x coordinates of the
    // surface's left and right edges.
    const double left = std::max(std::min(item.from(), item.to()), t.toCoordinates(0, 0).x);
    const double right = std::min(std::max(item.from(), item.to()), t.toCoordinates(t.width(), 0).x);
    if (!(left < right)) return pass.keepGoing(1);
    const CompiledExpression first = item.first();
    const std::optional<CompiledExpression> second = item.second();
    const double sLeft = t.toSurface(left, 0).x, sRight = t.toSurface(right, 0).x;
    // Two samples per pixel of visible width, kept between 2 and 100000: a stretch 300 pixels wide
    // gets 600.
    const int samples = static_cast<int>(std::clamp(2 * (sRight - sLeft) / kTwipsPerPixel, 2.0, 100000.0));
    const double top = -CurveSampler::kMargin, bottom = t.height() + CurveSampler::kMargin;
    const auto row = [&](double y) { return std::clamp(t.toSurface(0, y).y, top, bottom); };

    // Each stretch where both have values: the upper edge left to right,
    // then the lower edge back.
    std::vector<SurfacePoint> upper, lower;
    const auto flush = [&] {
        if (upper.size() >= 2) {
            std::vector<SurfacePoint> polygon = upper;
            polygon.insert(polygon.end(), lower.rbegin(), lower.rend());
            surface.fillPolygon(polygon, item.color(), kAreaOpacity);
        }
        upper.clear();
        lower.clear();
    };
    for (int k = 0; k <= samples; ++k) {
        // The last sample is taken at right itself, so rounding of the step never stops short of
        // it.
        const double x = k == samples ? right : left + (right - left) * k / samples;
        const double y1 = first.evaluate(x), y2 = second ? second->evaluate(x) : 0.0;
        if (!std::isfinite(y1) || !std::isfinite(y2)) {
            flush();
            continue;
        }
        const double sx = t.toSurface(x, 0).x;
        // A pole between two samples: the edge runs off one side of the
        // surface and comes back from the other; the region breaks there.
        const auto edge = [&](double r) { return r <= top ? -1 : r >= bottom ? 1 : 0; };
        if (!upper.empty()) {
            // Each edge scores -1 at or past the top, 1 at or past the bottom and 0 between, with
            // the lower edge's score doubled: a flip such as -3 (both at the top) to 3 (both at
            // the bottom) breaks the region.
            const int before = edge(upper.back().y) + 2 * edge(lower.back().y), now = edge(row(y1)) + 2 * edge(row(y2));
            if (before != 0 && now != 0 && before == -now) flush();
        }
        upper.push_back({sx, row(y1)});
        lower.push_back({sx, row(y2)});
        if (k % 4096 == 0 && !pass.keepGoing(static_cast<double>(k) / samples)) return false;
    }
    flush();
    return true;
}

}  // namespace zel
