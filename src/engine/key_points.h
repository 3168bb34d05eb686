#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zel {

// A real function of x as the finder sees it: NaN (or an infinity) where it
// has no value.
using RealFunction = std::function<double(double)>;

// A point of interest on the graph of a function over a range of x.
struct KeyPoint {
    enum class Kind { Zero, Maximum, Minimum, YIntercept, Intersection };
    Kind kind;
    double x;
    double y;
    // An extremum that is also a zero (sin²x at -pi): one point of both kinds.
    bool alsoZero = false;
};

// The points found over a range and what the list says beyond them.
struct KeyPointList {
    std::vector<KeyPoint> points;
    // f is 0 wherever it has a value in the range: every x is a zero, and
    // no zero is listed.
    bool identicallyZero = false;
    // The two functions agree wherever both have values: every x is a
    // shared point, and none is listed.
    bool curvesCoincide = false;
    // More points were found than kMaxListedPoints: only the first ones,
    // in increasing x, are listed.
    bool cut = false;
    // Somewhere f changes faster than the grid of samples can follow: the
    // list may lack points (and can hold stray ones) there.
    bool tooFine = false;
};

// The longest list given; further points are cut off.
inline constexpr std::size_t kMaxListedPoints = 100;

// What a list says beyond its points, one Chinese line each, in this order:
// "恒为零", "两曲线重合", "只列出前 100 个", "变化过密，无法全部分辨".
std::vector<std::string> keyPointNotes(const KeyPointList& list);

// The points are found on a fine grid of samples over [from, to] and then
// refined to about 1e-13 in x (a flat extremum to what the doubles can tell
// apart): zeros where the sign changes (Brent's method), at the ends of a
// gap where the function reaches 0 (sqr(4-x^2) at ±2), where it touches 0
// without crossing (a double root or a corner such as abs(3x-1), found as
// an extremum whose value is 0) and on both sides of an extremum beyond 0
// from its neighbouring samples (two zeros closer than the grid,
// (x-1)(x-1.001)); extrema where the derivative changes its sign or a
// sample lies above (below) both neighbours, placed at the derivative's
// root or, at a corner, by golden section. A change of sign across a pole,
// a jump or a gap is never a zero; a pole, a jump and a place next to a
// point without a value (sinx/x at 0) are never extrema. Features narrower
// than the grid (a few thousand samples over the range) may be missed.
// Every list is in increasing x; `from` must be below `to`, both finite.
// Where features are finer than the grid, the list says so (tooFine);
// a function that is 0 throughout gives no zeros but identicallyZero, two
// functions that agree throughout no intersections but curvesCoincide.
KeyPointList zerosIn(const RealFunction& f, double from, double to);
KeyPointList extremaIn(const RealFunction& f, double from, double to);
KeyPointList intersectionsIn(const RealFunction& f, const RealFunction& g, double from, double to);
// Zeros, extrema and the y-intercept together, in increasing x; a zero at
// the place of an extremum is that extremum, marked alsoZero.
KeyPointList keyPointsIn(const RealFunction& f, double from, double to);

// The points of the lists above alone.
std::vector<KeyPoint> findZeros(const RealFunction& f, double from, double to);
std::vector<KeyPoint> findExtrema(const RealFunction& f, double from, double to);
// The point on the y axis, when 0 lies in the range and f has a value there.
std::optional<KeyPoint> findYIntercept(const RealFunction& f, double from, double to);
// The points both functions share (their y is f's value).
std::vector<KeyPoint> findIntersections(const RealFunction& f, const RealFunction& g, double from, double to);
// Zeros, extrema and the y-intercept together, in increasing x.
std::vector<KeyPoint> findKeyPoints(const RealFunction& f, double from, double to);

// A zero of f in [a, b], where f(a) and f(b) have opposite signs, by Brent's
// method; within `tolerance` of a sign change of f.
double brentRoot(const RealFunction& f, double a, double b, double fa, double fb, double tolerance);

}  // namespace zel
