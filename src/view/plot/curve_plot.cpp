/*
 * Draws a curve item from its reading of the row text. Implicit equations are traced over the view
 * and then clipped, parametric and polar forms are sampled over the item's parameter range, and
 * inequality regions go to drawRegion. Every case strokes under one state guard with the item's
 * rounded pen width. The pass's progress callback can stop the tracing or sampling midway, and a
 * stop shows as a false return.
 */
#include "view/plot/curve_plot.h"

#include "core/number_text.h"
#include "engine/conic_equation.h"
#include "view/plot/conic_plot.h"
#include "view/plot/implicit_plot.h"
#include "view/plot/parametric_plot.h"
#include "view/plot/region_plot.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Rounds the width half to even, then keeps it in 1..1000. A NaN width, or one that rounds below 1
// (0.4 gives 0), becomes 1; 2.5 gives 2.
int penWidthOf(const CurveItem& item)
{
    const double w = roundHalfEven(item.width());
    if (!(w >= 1)) return 1;
    return static_cast<int>(std::min(w, 1000.0));
}

// Returns false only when there are no pieces, which is how a stopped sample becomes the caller's
// result. Each piece is drawn from its first point; pieces of fewer than two points draw nothing.
bool stroke(Surface& surface, const std::optional<CurvePieces>& pieces, Rgb color)
{
    if (!pieces) return false;
    for (const CurvePiece& piece : *pieces) {
        if (piece.size() < 2) continue;
        surface.moveTo(piece.front().x, piece.front().y);
        for (std::size_t k = 1; k < piece.size(); ++k) surface.lineTo(piece[k].x, piece[k].y, color);
    }
    return true;
}

}  // namespace

bool drawCurveItem(Surface& surface, const CurveItem& item, const ViewSettings& settings, PassControl& pass)
{
    const CurveReading reading = item.reading();
    // An unreadable row draws nothing and reports full progress, so the pass goes on.
    if (!reading.ok) return pass.keepGoing(1);
    const ViewTransform t = ViewTransform::of(surface, settings);
    const Rgb color = item.color();
    // Taken before the pen width changes, so the state put back on every return, early stops
    // included, is the caller's.
    const SurfaceStateGuard guard(surface);
    surface.setPenWidth(penWidthOf(item));
    const auto progress = [&pass](double p) { return pass.keepGoing(p); };
    switch (reading.kind) {
    case CurveKind::Implicit: {
        const PlaneExpression& f = reading.equation;
        const ImplicitTracer tracer([&f](double x, double y) { return f.evaluate(x, y); }, t);
        std::optional<CurvePieces> pieces = tracer.trace(progress);
        // A stopped trace returns before anything is stroked.
        if (!pieces) return false;
        // The traced pieces are cut to the surface grown by the sampler's margin, as function
        // curves are, so no coordinate handed to the surface lies far off it.
        const double m = CurveSampler::kMargin;
        CurvePieces clippedPieces;
        for (const CurvePiece& piece : *pieces)
            for (CurvePiece& part : clipPolyline(piece, -m, -m, t.width() + m, t.height() + m))
                clippedPieces.push_back(std::move(part));
        stroke(surface, clippedPieces, color);
        // An ellipse, hyperbola or parabola in standard form gets the marks
        // of the conic items: foci, asymptotes, directrix.
        if (const auto conic = recogniseConic(reading))
            drawConicMarks(surface, *conic, color, penWidthOf(item), settings);
        return true;
    }
    case CurveKind::Parametric: {
        const auto [t0, t1] = item.parameterRange(reading);
        const CompiledExpression& x = reading.first;
        const CompiledExpression& y = reading.second;
        const ParametricSampler sampler([&](double s) { return CoordinatePoint{x.evaluate(s), y.evaluate(s)}; }, t);
        return stroke(surface, sampler.sample(t0, t1, progress), color);
    }
    case CurveKind::Polar: {
        const auto [t0, t1] = item.parameterRange(reading);
        const CompiledExpression& r = reading.first;
        const ParametricSampler sampler(
            [&](double s) {
                const double radius = r.evaluate(s);
                // A negative radius puts the point on the opposite side: r = -1 at s = 0 gives
                // (-1, 0).
                return CoordinatePoint{radius * std::cos(s), radius * std::sin(s)};
            },
            t);
        return stroke(surface, sampler.sample(t0, t1, progress), color);
    }
    case CurveKind::Region: return drawRegion(surface, reading.conditions, color, t, pass);
    // Function rows draw nothing here; they fall through to report full progress.
    case CurveKind::Function: break;
    }
    return pass.keepGoing(1);
}

}  // namespace zel
