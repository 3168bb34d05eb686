#include "view/plot/conic_branch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zel {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A count of steps from a span that may be huge, infinite or not a number:
// never more than `cap`, never an unbounded conversion.
std::size_t boundedSteps(double span, double step, std::size_t cap)
{
    const double n = span / step;
    if (!(n > 0)) return 0;
    if (!(n < static_cast<double>(cap))) return cap;
    return static_cast<std::size_t>(n);
}

// A point of a branch half: `along` is the lead coordinate times the
// branch's direction (it grows away from the vertex), `distance` the
// distance from the axis. Both grow along the branch.
struct HalfPoint {
    double along;
    double distance;
};

}  // namespace

double ConicBranch::distanceAt(double s) const
{
    if (!(s > 0)) return 0;
    switch (form) {
    case BranchForm::Hyperbola:
        // b sqrt(q (2 + q)), q = s/a, written so that neither a huge nor a
        // tiny a loses the result: (b / sqrt a) sqrt(s) sqrt(2 + s/a).
        if (b == 0) return 0;
        return b / std::sqrt(a) * std::sqrt(s) * std::sqrt(2 + s / a);
    case BranchForm::Parabola:
        if (a == 0) return 0;
        return std::sqrt(2 * a) * std::sqrt(s);
    case BranchForm::EllipseHalf:
        if (s >= a) return b;
        return b / std::sqrt(a) * std::sqrt(s) * std::sqrt(2 - s / a);
    }
    return 0;
}

double ConicBranch::alongAt(double e) const
{
    if (!(e > 0)) return 0;
    if (!(e < maxDistance())) return maxAlong();
    switch (form) {
    case BranchForm::Hyperbola: {
        // a (sqrt(1 + w^2) - 1) = a w * w / (sqrt(1 + w^2) + 1), w = e/b.
        const double w = e / b;
        return a * w * (w / (std::hypot(1.0, w) + 1));
    }
    case BranchForm::Parabola: {
        const double w = e / std::sqrt(2 * a);
        return w * w;
    }
    case BranchForm::EllipseHalf: {
        // a (1 - sqrt(1 - w^2)) = a w * w / (1 + sqrt(1 - w^2)), w = e/b <= 1.
        const double w = std::min(1.0, e / b);
        return a * w * (w / (1 + std::sqrt((1 - w) * (1 + w))));
    }
    }
    return 0;
}

double ConicBranch::maxAlong() const
{
    return form == BranchForm::EllipseHalf ? a : kInfinity;
}

double ConicBranch::maxDistance() const
{
    switch (form) {
    case BranchForm::Hyperbola:
        return b > 0 ? kInfinity : 0;
    case BranchForm::Parabola:
        return a > 0 ? kInfinity : 0;
    case BranchForm::EllipseHalf:
        return b;
    }
    return 0;
}

std::vector<BranchPiece> visibleHalves(const ConicBranch& branch, const ViewTransform& view, double margin)
{
    std::vector<BranchPiece> pieces;
    const double u = view.unit();
    if (!(u > 0) || !std::isfinite(branch.vertex) || !std::isfinite(branch.axis) || !(branch.a >= 0) ||
        !(branch.b >= 0))
        return pieces;
    const bool horizontal = branch.lead == Lead::Horizontal;
    const double dir = branch.direction < 0 ? -1.0 : 1.0;

    // The grown surface in coordinates, along the lead axis and across it.
    const double xLo = (-margin - view.originX()) / u, xHi = (view.width() + margin - view.originX()) / u;
    const double yLo = (view.originY() - view.height() - margin) / u, yHi = (view.originY() + margin) / u;
    const double leadLo = horizontal ? xLo : yLo, leadHi = horizontal ? xHi : yHi;
    const double crossLo = horizontal ? yLo : xLo, crossHi = horizontal ? yHi : xHi;

    // Along the lead axis the branch covers [vertex, vertex + maxAlong] in
    // `along` units; the surface covers [alongLo, alongHi].
    const double v = dir * branch.vertex;
    const double alongLo = std::max(dir > 0 ? leadLo : -leadHi, v);
    const double alongHi = std::min(dir > 0 ? leadHi : -leadLo, v + branch.maxAlong());
    if (!(alongLo <= alongHi)) return pieces;

    const double step = kBranchStep / u;
    const std::size_t leadCap = boundedSteps(leadHi - leadLo, step, 1000000) + 2;
    const std::size_t crossCap = boundedSteps(crossHi - crossLo, step, 1000000) + 2;

    for (const double side : {1.0, -1.0}) {
        // The half lies at axis + side * e; the distances it may have on the surface.
        const double eLo = std::max(0.0, side > 0 ? crossLo - branch.axis : branch.axis - crossHi);
        const double eHi = std::min(branch.maxDistance(), side > 0 ? crossHi - branch.axis : branch.axis - crossLo);
        if (!(eLo <= eHi)) continue;

        // Both coordinates grow along the half, so its part inside the box
        // [alongLo, alongHi] x [eLo, eHi] runs from the later of the points
        // where it passes alongLo and eLo to the earlier of the points where
        // it passes alongHi and eHi. Each of those points is computed from
        // the coordinate that fixes it, which keeps far figures exact.
        const HalfPoint entry{std::max(alongLo, v + branch.alongAt(eLo)),
                              std::max(eLo, branch.distanceAt(alongLo - v))};
        const HalfPoint exit{std::min(alongHi, v + branch.alongAt(eHi)), std::min(eHi, branch.distanceAt(alongHi - v))};
        if (!(entry.along <= exit.along && entry.distance <= exit.distance)) continue;

        // Steps along the lead axis give the flat parts, steps across it the
        // steep ones; together no two neighbours are more than a step apart.
        std::vector<HalfPoint> points{entry};
        const std::size_t leadSteps = std::min(leadCap, boundedSteps(exit.along - entry.along, step, leadCap));
        for (std::size_t k = 1; k <= leadSteps; ++k) {
            const double along = entry.along + static_cast<double>(k) * step;
            if (!(along < exit.along)) break;
            points.push_back({along, std::clamp(branch.distanceAt(along - v), entry.distance, exit.distance)});
        }
        const std::size_t crossSteps = std::min(crossCap, boundedSteps(exit.distance - entry.distance, step, crossCap));
        for (std::size_t k = 1; k <= crossSteps; ++k) {
            const double e = entry.distance + static_cast<double>(k) * step;
            if (!(e < exit.distance)) break;
            points.push_back({std::clamp(v + branch.alongAt(e), entry.along, exit.along), e});
        }
        points.push_back(exit);

        // Order by the progress made along the half, in both coordinates.
        const double alongSpan = exit.along - entry.along, eSpan = exit.distance - entry.distance;
        const auto progress = [&](const HalfPoint& p) {
            return (alongSpan > 0 ? (p.along - entry.along) / alongSpan : 0.0) +
                   (eSpan > 0 ? (p.distance - entry.distance) / eSpan : 0.0);
        };
        std::stable_sort(points.begin(), points.end(),
                         [&](const HalfPoint& p, const HalfPoint& q) { return progress(p) < progress(q); });

        BranchPiece piece;
        piece.reserve(points.size());
        for (const HalfPoint& p : points) {
            const double lead = dir * p.along, cross = branch.axis + side * p.distance;
            const double x = horizontal ? lead : cross, y = horizontal ? cross : lead;
            const SurfacePoint s = view.toSurface(x, y);
            if (!std::isfinite(s.x) || !std::isfinite(s.y)) continue;
            // Rounding of far figures never takes a point off the grown surface.
            const SurfacePoint q{std::clamp(s.x, -margin, view.width() + margin),
                                 std::clamp(s.y, -margin, view.height() + margin)};
            if (piece.empty() || !(piece.back() == q)) piece.push_back(q);
        }
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace zel
