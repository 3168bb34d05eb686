#pragma once

// Curves given point by point by a parameter t (parametric and polar
// curves), sampled adaptively: uniform samples first, then every interval
// whose middle point strays from the chord by more than a small part of a
// pixel (or whose chord is long) is halved. Where the curve has no value
// the pen lifts, the edge of the domain found by bisection; where a chord
// stays long however short its interval gets (a pole, a jump), the pen
// lifts too. Pieces are clipped to the surface grown by a small margin.

#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"

#include <functional>
#include <optional>

namespace zel {

class ParametricSampler {
public:
    // The point at t in coordinate units; NaN coordinates where there is none.
    using Point = std::function<CoordinatePoint(double t)>;

    static constexpr int kInitialSamples = 2048;
    static constexpr int kMaxDepth = 18;
    static constexpr double kTolerance = 0.2 * kTwipsPerPixel;
    static constexpr double kLongestChord = 12 * kTwipsPerPixel;
    // The most points one curve is evaluated at before refining stops.
    static constexpr long kBudget = 1000000;

    ParametricSampler(Point point, const ViewTransform& transform);

    std::optional<CurvePieces> sample(double t0, double t1, const CurveSampler::Progress& keepGoing) const;
    CurvePieces sample(double t0, double t1) const;

private:
    Point point_;
    ViewTransform transform_;
};

}  // namespace zel
