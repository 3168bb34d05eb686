/*
 * Finds the point on the visible function curves nearest the pointer and builds the coordinate
 * read-outs. traceCurvesOf turns the item table into curves. snapToCurve samples each curve
 * densely around the pointer's x, refines the nearest sample by golden-section search, and keeps
 * the nearest hit across all curves. traceDecimals derives the shown precision from the view
 * scale, and both text builders round with it.
 */
#include "view/plot/curve_trace.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "document/item_key_points.h"

namespace zel {

namespace {

// Distance on the screen, in pixels, from the pointer to the curve point at x.
double pixelDistance(const ViewTransform& view, SurfacePoint pointer, double x, double y)
{
    const SurfacePoint s = view.toSurface(x, y);
    return std::hypot(s.x - pointer.x, s.y - pointer.y) / kTwipsPerPixel;
}

}  // namespace

std::vector<TraceCurve> traceCurvesOf(const ItemTable& table)
{
    std::vector<TraceCurve> curves;
    // Items are numbered from 1 to count inclusive.
    for (int i = 1; i <= table.count(); ++i) {
        const FunctionItem item(table, i);
        if (!item.isFunction() || item.hidden()) continue;
        TraceCurve curve{i, functionOf(item)};
        if (const auto low = item.xMin()) curve.from = *low;
        if (const auto high = item.xMax()) curve.to = *high;
        curves.push_back(std::move(curve));
    }
    return curves;
}

std::optional<TraceHit> snapToCurve(const ViewTransform& view, SurfacePoint pointer,
                                    const std::vector<TraceCurve>& curves, double maxPixels)
{
    const CoordinatePoint at = view.toCoordinates(pointer.x, pointer.y);
    const double pixel = kTwipsPerPixel / view.unit();  // one pixel in x
    // Every curve point within reach has its x within maxPixels of the pointer.
    const int steps = static_cast<int>(std::ceil(maxPixels)) * 8;
    std::optional<TraceHit> best;
    for (const TraceCurve& curve : curves) {
        const auto consider = [&](double x) {
            if (x < curve.from || x > curve.to) return;
            const double y = curve.f(x);
            if (!std::isfinite(y)) return;
            const double d = pixelDistance(view, pointer, x, y);
            if (d > maxPixels) return;
            // Strict < keeps the earlier curve when two are equally near.
            if (!best || d < best->pixels) best = TraceHit{curve.item, x, y, d};
        };
        const double from = at.x - maxPixels * pixel;
        double bestX = std::nan(""), bestD = 1.0 / 0.0;
        for (int k = 0; k <= 2 * steps; ++k) {
            // As k runs from 0 to 2*steps, x spans a window of 2*maxPixels pixels centred on the
            // pointer.
            const double x = from + k * (maxPixels * pixel) / steps;
            if (x < curve.from || x > curve.to) continue;
            const double y = curve.f(x);
            if (!std::isfinite(y)) continue;
            const double d = pixelDistance(view, pointer, x, y);
            if (d < bestD) {
                bestD = d;
                bestX = x;
            }
        }
        if (std::isnan(bestX)) continue;
        // Closer in between the samples, by golden section on the distance.
        double a = bestX - maxPixels * pixel / steps, b = bestX + maxPixels * pixel / steps;
        // Forty rounds shrink the bracket to about 0.618^40, roughly 4e-9 of its width.
        for (int k = 0; k < 40; ++k) {
            const double m1 = a + (b - a) * 0.382, m2 = a + (b - a) * 0.618;
            const double y1 = curve.f(m1), y2 = curve.f(m2);
            // An undefined value counts as infinitely far, which steers the search away from it.
            const double d1 = std::isfinite(y1) ? pixelDistance(view, pointer, m1, y1) : 1.0 / 0.0;
            const double d2 = std::isfinite(y2) ? pixelDistance(view, pointer, m2, y2) : 1.0 / 0.0;
            if (d1 <= d2) b = m2;
            else a = m1;
        }
        // The refined x is not range-checked during the search, so both candidates pass through
        // consider's range and maxPixels checks.
        consider(bestX);
        consider((a + b) / 2);
    }
    return best;
}

int traceDecimals(const ViewTransform& view)
{
    const double tenthPixel = 0.1 * kTwipsPerPixel / view.unit();
    // For example, a tenth of a pixel of 0.003 units gives -log10 = 2.52, which ceils to 3
    // decimals. The result is clamped to 0..10.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(tenthPixel))), 0, 10);
}

namespace {

double roundTo(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(v * scale) / scale;
    // A small negative value rounds to -0, which compares equal to 0, so +0 is returned.
    return r == 0 ? 0 : r;  // no "-0"
}

}  // namespace

std::string pointerText(CoordinatePoint p, const ViewTransform& view)
{
    const int d = traceDecimals(view);
    // Appended in turn: GCC 12 warns falsely about "(" + a temporary string.
    std::string text = "(";
    text += formatNumber(roundTo(p.x, d));
    text += ", ";
    text += formatNumber(roundTo(p.y, d));
    text += ")";
    return text;
}

std::string traceText(const TraceHit& hit, const TraceCurve& curve, const std::string& listLine,
                      const ViewTransform& view)
{
    const double x = roundTo(hit.x, traceDecimals(view));
    // f is evaluated again at the rounded x so the shown pair is consistent; if f is undefined
    // there, hit.y is used instead.
    const double y = curve.f(x);
    const std::string value = std::isfinite(y) ? formatNumber(y) : formatNumber(hit.y);
    return listLine + " : (" + formatNumber(x) + ", " + value + ")";
}

}  // namespace zel
