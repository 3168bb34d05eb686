#include "engine/key_points.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zel {

namespace {

constexpr int kIntervals = 4000;

bool finite(double v) { return std::isfinite(v); }

// The grid of samples over [from, to], with the values of f. The places are
// interpolated, so a range as wide as the doubles reach stays finite.
struct Samples {
    std::vector<double> x, y;
    double spacing = 0;
    bool tooFine = false;  // the values zigzag faster than the grid follows
};

// A run of samples where every one is above or below both its neighbours,
// or such turns at more than a quarter of the samples, means features
// narrower than a few samples: the grid cannot tell where they are.
constexpr int kZigzagRun = 4;

bool zigzags(const std::vector<double>& y)
{
    int run = 0, turns = 0;
    for (std::size_t i = 1; i + 1 < y.size(); ++i) {
        const double before = y[i] - y[i - 1], after = y[i + 1] - y[i];
        const bool turn = std::isfinite(y[i - 1]) && std::isfinite(y[i]) && std::isfinite(y[i + 1]) &&
                          ((before > 0 && after < 0) || (before < 0 && after > 0));
        run = turn ? run + 1 : 0;
        turns += turn;
        if (run >= kZigzagRun) return true;
    }
    return turns > kIntervals / 4;
}

Samples sample(const RealFunction& f, double from, double to)
{
    Samples s;
    s.spacing = to / kIntervals - from / kIntervals;
    s.x.resize(kIntervals + 1);
    s.y.resize(kIntervals + 1);
    for (int i = 0; i <= kIntervals; ++i) {
        s.x[i] = i == kIntervals ? to : std::lerp(from, to, static_cast<double>(i) / kIntervals);
        s.y[i] = f(s.x[i]);
    }
    s.tooFine = zigzags(s.y);
    return s;
}

// The places between the samples, where a function that is 0 (or two that
// agree) at every sample is checked once more.
template <typename Check>
bool atEveryMidpoint(const Samples& s, Check check)
{
    for (std::size_t i = 0; i + 1 < s.x.size(); ++i)
        if (!check(s.x[i] + (s.x[i + 1] / 2 - s.x[i] / 2))) return false;
    return true;
}

// f is exactly 0 wherever it has a value, at the samples and between them,
// and has one somewhere.
bool zeroThroughout(const RealFunction& f, const Samples& s)
{
    bool valued = false;
    for (const double y : s.y) {
        if (std::isnan(y)) continue;
        if (y != 0) return false;
        valued = true;
    }
    return valued && atEveryMidpoint(s, [&f](double x) {
        const double y = f(x);
        return std::isnan(y) || y == 0;
    });
}

// f and g agree to the last bits wherever both have values, and both have
// one somewhere.
bool agreeThroughout(const RealFunction& f, const RealFunction& g, const Samples& s)
{
    const auto agree = [&f, &g](double x, bool& both) {
        const double a = f(x), b = g(x);
        if (std::isnan(a) || std::isnan(b)) return true;
        both = true;
        return a == b || std::abs(a - b) <= 8 * std::numeric_limits<double>::epsilon() * std::max(std::abs(a), std::abs(b));
    };
    bool both = false;
    for (const double x : s.x)
        if (!agree(x, both)) return false;
    return both && atEveryMidpoint(s, [&agree, &both](double x) { return agree(x, both); });
}

double tolerance(double x)
{
    return 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(x));
}

// The derivative by the five-point central difference, taken with two
// steps; NaN when f lacks a value at one of the points or the two estimates
// disagree (the points straddle a pole, a jump or a corner).
RealFunction derivativeOf(const RealFunction& f, double spacing)
{
    return [f, spacing](double x) {
        const auto estimate = [&f, x](double h) {
            const double a = f(x - 2 * h), b = f(x - h), c = f(x + h), d = f(x + 2 * h);
            if (!finite(a) || !finite(b) || !finite(c) || !finite(d)) return std::numeric_limits<double>::quiet_NaN();
            return (a - 8 * b + 8 * c - d) / (12 * h);
        };
        const double h = std::max(spacing * 0.05, 1e-7 * std::max(1.0, std::abs(x)));
        const double d1 = estimate(h), d2 = estimate(h / 2);
        if (!finite(d1) || !finite(d2)) return std::numeric_limits<double>::quiet_NaN();
        const double agree = 1e-3 * std::max(std::abs(d1), std::abs(d2)) + 1e-6 * (1 + std::abs(f(x))) / h;
        return std::abs(d1 - d2) <= agree ? d1 : std::numeric_limits<double>::quiet_NaN();
    };
}

// The x in [a, b] where f is largest (or smallest), by golden section.
double goldenExtremum(const RealFunction& f, double a, double b, bool largest)
{
    const double sign = largest ? -1 : 1;
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = sign * f(c), fd = sign * f(d);
    for (int k = 0; k < 200 && std::abs(b - a) > tolerance(a); ++k) {
        if (!(fd < fc)) {  // a NaN counts as worse
            b = d; d = c; fd = fc;
            c = b - g * (b - a);
            fc = sign * f(c);
        } else {
            a = c; c = d; fc = fd;
            d = a + g * (b - a);
            fd = sign * f(d);
        }
    }
    return (a + b) / 2;
}

// The last x with a value between a finite sample at `inside` and a sample
// without one at `outside` (the edge of a gap), by bisection to the last bit.
double gapEdge(const RealFunction& f, double inside, double outside)
{
    for (int k = 0; k < 200; ++k) {
        const double mid = inside + (outside - inside) / 2;
        if (mid == inside || mid == outside) break;
        if (finite(f(mid))) inside = mid;
        else outside = mid;
    }
    return inside;
}

void sortAndMerge(std::vector<KeyPoint>& points)
{
    std::sort(points.begin(), points.end(), [](const KeyPoint& a, const KeyPoint& b) { return a.x < b.x; });
    std::vector<KeyPoint> merged;
    for (const KeyPoint& p : points) {
        if (!merged.empty() && merged.back().kind == p.kind &&
            std::abs(merged.back().x - p.x) <= 1e-9 * std::max(1.0, std::abs(p.x)))
            continue;
        merged.push_back(p);
    }
    points = std::move(merged);
}

// A point found next to 0, within what the range allows to tell apart,
// lies at 0 when 0 serves as well: a zero where f(0) is as near 0, an
// extremum where f(0) is as high (or low). Zeros are refined to the last
// bits; an extremum's place carries the noise of the difference quotient,
// so it is looked at from a little further out (still well inside the
// accuracy promised). A point away from 0 (x - 5 over a range of 1e14)
// keeps its place.
bool nearZero(double x, double from, double to, double relative)
{
    return std::abs(x) <= relative * std::max({1.0, std::abs(from), std::abs(to)});
}

double zeroAtOrigin(const RealFunction& f, double x, double from, double to)
{
    if (x == 0 || !nearZero(x, from, to, 1e-13)) return x;
    const double there = f(x), atOrigin = f(0.0);
    return finite(atOrigin) && !(std::abs(atOrigin) > std::abs(there)) ? 0.0 : x;
}

void extremumAtOrigin(const RealFunction& f, KeyPoint& p, double from, double to)
{
    if (p.x == 0 || !nearZero(p.x, from, to, 1e-11)) return;
    const double atOrigin = f(0.0);
    if (!finite(atOrigin)) return;
    if (p.kind == KeyPoint::Kind::Maximum ? atOrigin >= p.y : atOrigin <= p.y) {
        p.x = 0;
        p.y = atOrigin;
    }
}

// x to 12 significant digits: an extremum lies where f is flat, and its
// last digits are noise of the difference quotient.
double roundSignificant(double x, int digits = 12)
{
    if (x == 0 || !finite(x)) return x;
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::abs(x))));
    const double rounded = std::round(x * scale) / scale;
    return finite(rounded) ? rounded : x;
}

// Whether f is continuous at x, judged from how f(x ± d) approaches f(x)
// as d shrinks from a sixteenth of the grid spacing to a 4096th: by a
// factor of 4 at least (a corner by 256, a smooth extremum by 65536, a
// cusp such as abs(x)^(1/3) by about 6), or within rounding. Across a pole
// or a jump the difference stays as large, and a side without a value
// counts as no neighbourhood.
bool continuousAt(const RealFunction& f, double x, double spacing)
{
    const double y = f(x);
    if (!finite(y)) return false;
    const auto spread = [&](double d) {
        const double a = f(x - d), b = f(x + d);
        if (!finite(a) || !finite(b)) return std::numeric_limits<double>::infinity();
        return std::max(std::abs(a - y), std::abs(b - y));
    };
    const double wide = spread(spacing / 16), narrow = spread(spacing / 4096);
    if (!finite(wide) || !finite(narrow)) return false;
    return narrow <= wide / 4 + 1e-9 * std::max(1.0, std::abs(y));
}

// A bracket [x[lo], x[hi]] of samples around one extremum of f.
struct ExtremumBracket {
    std::size_t lo, hi;
    bool maximum;
};

// Where the extremum of a bracket lies: the root of the derivative where
// it changes sign between the two ends (exact for a smooth extremum), or
// the best place golden section finds (a corner, where the derivative
// jumps); the golden one wins only when its value is really better.
double refineExtremum(const RealFunction& f, const RealFunction& df, const Samples& s, const std::vector<double>& d,
                      const ExtremumBracket& b)
{
    // Golden section ends within a few doubles of a corner; the corner of a
    // formula written with decimals (abs(x-0.3)) often lies on the double
    // of a short decimal, where f reaches its best value exactly.
    double golden = goldenExtremum(f, s.x[b.lo], s.x[b.hi], b.maximum);
    double best = f(golden);
    for (const int digits : {15, 12}) {
        const double shorter = roundSignificant(golden, digits);
        const double y = f(shorter);
        if (finite(y) && (!finite(best) || (b.maximum ? y >= best : y <= best))) {
            golden = shorter;
            best = y;
        }
    }
    double smooth = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = b.lo; i < b.hi; ++i) {
        if (i > b.lo && d[i] == 0 && finite(d[i - 1]) && finite(d[i + 1]) && d[i - 1] * d[i + 1] < 0 &&
            (d[i - 1] > 0) == b.maximum) {
            smooth = s.x[i];  // flat right at a sample
            break;
        }
        if (finite(d[i]) && finite(d[i + 1]) && d[i] * d[i + 1] < 0 && (d[i] > 0) == b.maximum) {
            smooth = roundSignificant(brentRoot(df, s.x[i], s.x[i + 1], d[i], d[i + 1], tolerance(s.x[i])));
            break;
        }
    }
    if (!finite(smooth)) return golden;
    const double ys = f(smooth), yg = f(golden);
    if (!finite(ys)) return golden;
    if (!finite(yg)) return smooth;
    const double noise = 16 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(ys));
    const bool goldenBetter = b.maximum ? yg > ys + noise : yg < ys - noise;
    return goldenBetter ? golden : smooth;
}

// A point found a hair away from a place where f has no value, the place
// being 0 or x rounded to 12 significant digits (down to `fewest`): f
// only comes near a value it never takes there (sinx/x next to 0,
// x*ln(x) next to 0, sin(x-1)/(x-1) next to 1), which is no extremum and
// no zero. A flat extremum is placed only to about 8 digits, so it is
// rounded down to 6; the end of a gap (sqr(2-x^2) at √2) is placed to the
// last digits, and coarser ones would step over it.
bool besideAHole(const RealFunction& f, double x, double from, double to, int fewest)
{
    const double nearOrigin = fewest < 12 ? 1e-8 : 1e-11;
    if (x != 0 && nearZero(x, from, to, nearOrigin) && !finite(f(0.0))) return true;
    for (int digits = 12; digits >= fewest; digits -= 2) {
        const double place = roundSignificant(x, digits);
        if (place != x && !finite(f(place))) return true;
    }
    return false;
}

// Extrema of f over the samples, with the samples of its derivative. A
// bracket comes from a change of sign of the derivative, or from a sample
// above (below) both its neighbours, which also catches a corner or two
// roots closer than the grid, where the derivative is unclear.
std::vector<KeyPoint> extremaOf(const RealFunction& f, const Samples& s)
{
    const RealFunction df = derivativeOf(f, s.spacing);
    const std::size_t n = s.x.size();
    std::vector<double> d(n);
    for (std::size_t i = 0; i < n; ++i) d[i] = finite(s.y[i]) ? df(s.x[i]) : std::nan("");

    std::vector<ExtremumBracket> brackets;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double a = d[i];
        if (!finite(a)) continue;
        if (a == 0) {
            if (i > 0 && finite(d[i - 1]) && finite(d[i + 1]) && d[i - 1] * d[i + 1] < 0)
                brackets.push_back({i - 1, i + 1, d[i - 1] > 0});
            continue;
        }
        // The next sample with a derivative, over a short run of samples
        // whose derivative is unclear (a corner) but whose value is there.
        std::size_t j = i + 1;
        while (j < n && j <= i + 4 && finite(s.y[j]) && !finite(d[j])) ++j;
        if (j >= n || j > i + 4 || !finite(d[j]) || a * d[j] >= 0) continue;
        brackets.push_back({i, j, a > 0});
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double before = s.y[i - 1], here = s.y[i], after = s.y[i + 1];
        if (!finite(before) || !finite(here) || !finite(after)) continue;
        if (here > before && here > after) brackets.push_back({i - 1, i + 1, true});
        if (here < before && here < after) brackets.push_back({i - 1, i + 1, false});
    }

    // One bracket per extremum: those of one kind that overlap are joined.
    std::sort(brackets.begin(), brackets.end(), [](const ExtremumBracket& a, const ExtremumBracket& b) {
        return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
    });
    std::vector<ExtremumBracket> joined;
    for (const ExtremumBracket& b : brackets) {
        // (sorted by where they start, an overlapping one is among the last few)
        const auto recent = joined.rbegin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(joined.size(), 4));
        const auto same = std::find_if(joined.rbegin(), recent, [&b](const ExtremumBracket& j) {
            return j.maximum == b.maximum && b.lo <= j.hi;
        });
        if (same != recent) same->hi = std::max(same->hi, b.hi);
        else joined.push_back(b);
    }

    std::vector<KeyPoint> points;
    // An extremum at x between the samples lo and hi: a continuous f does
    // not leave the range its slopes there allow (a pole does), a maximum
    // lies above both samples, a minimum below, and f is continuous there.
    for (const ExtremumBracket& b : joined) {
        const double x = refineExtremum(f, df, s, d, b);
        const double y = f(x);
        if (!finite(y)) continue;
        const std::size_t i = b.lo, j = b.hi;
        double slope = 0;
        for (std::size_t k = i; k <= j; ++k)
            if (finite(d[k])) slope = std::max(slope, std::abs(d[k]));
        for (std::size_t k = i; k < j; ++k) slope = std::max(slope, std::abs(s.y[k + 1] - s.y[k]) / s.spacing);
        const double noise = 1e-9 * std::max({1.0, std::abs(s.y[i]), std::abs(s.y[j])});
        const double reach = 4 * (s.x[j] - s.x[i]) * slope + noise;
        if (std::abs(y - s.y[i]) > reach || std::abs(y - s.y[j]) > reach) continue;
        if (b.maximum ? y < std::max(s.y[i], s.y[j]) - noise : y > std::min(s.y[i], s.y[j]) + noise) continue;
        if (!continuousAt(f, x, s.spacing) || besideAHole(f, x, s.x.front(), s.x.back(), 6)) continue;
        points.push_back({b.maximum ? KeyPoint::Kind::Maximum : KeyPoint::Kind::Minimum, x, y});
    }
    sortAndMerge(points);
    return points;
}

// f changes over the few doubles next to x by as much as its value at x:
// at the resolution of the doubles it reaches 0 there. So it is at a cusp
// that touches 0, such as sqr(abs(x^2-2)), which next to √2 is never below
// about 2e-8; a minimum a little above 0 (x^2+1e-9) changes far less.
bool indistinguishableFromZero(const RealFunction& f, double x, double y)
{
    double spread = 0, below = x, above = x;
    for (int k = 0; k < 8; ++k) {
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        for (const double v : {f(below), f(above)})
            if (finite(v)) spread = std::max(spread, std::abs(v - y));
    }
    return std::abs(y) <= spread;
}

std::vector<KeyPoint> zerosOf(const RealFunction& f, const Samples& s, double from, double to)
{
    std::vector<KeyPoint> points;
    const auto zero = [&](double x) { points.push_back({KeyPoint::Kind::Zero, zeroAtOrigin(f, x, from, to), 0.0}); };
    const std::size_t n = s.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double a = s.y[i];
        if (a == 0) zero(s.x[i]);
        if (i + 1 == n) break;
        const double b = s.y[i + 1];
        if (finite(a) && finite(b)) {
            if (a * b >= 0) continue;
            const double x = brentRoot(f, s.x[i], s.x[i + 1], a, b, tolerance(s.x[i]));
            const double y = f(x);
            // A pole or a jump changes the sign without passing through 0.
            if (finite(y) && std::abs(y) <= 1e-7 * std::max({1.0, std::abs(a), std::abs(b)})) zero(x);
        } else if (finite(a) != finite(b)) {
            const std::size_t in = finite(a) ? i : i + 1, out = finite(a) ? i + 1 : i;
            const double edge = gapEdge(f, s.x[in], s.x[out]);
            const double y = f(edge);
            if (finite(y) && std::abs(y) <= 1e-6 * std::max(1.0, std::abs(s.y[in])) && !besideAHole(f, edge, from, to, 12))
                zero(edge);
        }
    }
    // Where f touches 0 without crossing it: an extremum of value 0.
    // Where an extremum lies beyond 0 from the samples on either side of
    // it, f crosses 0 between the extremum and that sample: two zeros
    // closer together than the grid ((x-1)(x-1.001)).
    for (const KeyPoint& e : extremaOf(f, s)) {
        const double near = std::max({1.0, std::abs(f(e.x - s.spacing)), std::abs(f(e.x + s.spacing))});
        if (std::abs(e.y) <= 1e-11 * near ||
            (std::abs(e.y) <= 1e-6 * near && indistinguishableFromZero(f, e.x, e.y))) {
            zero(e.x);
            continue;
        }
        const auto above = std::upper_bound(s.x.begin(), s.x.end(), e.x);
        const std::size_t right = static_cast<std::size_t>(std::min(above - s.x.begin(), std::ptrdiff_t(n - 1)));
        const std::size_t left = right > 0 ? right - 1 : 0;
        for (const std::size_t side : {left, right}) {
            const double y = s.y[side];
            if (!finite(y) || !(y * e.y < 0)) continue;
            const double lo = std::min(s.x[side], e.x), hi = std::max(s.x[side], e.x);
            const double flo = s.x[side] < e.x ? y : e.y, fhi = s.x[side] < e.x ? e.y : y;
            const double x = brentRoot(f, lo, hi, flo, fhi, tolerance(lo));
            const double v = f(x);
            if (finite(v) && std::abs(v) <= 1e-7 * std::max({1.0, std::abs(y), std::abs(e.y)})) zero(x);
        }
    }
    sortAndMerge(points);
    return points;
}

}  // namespace

double brentRoot(const RealFunction& f, double a, double b, double fa, double fb, double tol)
{
    double c = a, fc = fa, d = b - a, e = d;
    for (int iter = 0; iter < 200; ++iter) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b; b = c; c = a;
            fa = fb; fb = fc; fc = fa;
        }
        const double tol1 = 2 * std::numeric_limits<double>::epsilon() * std::abs(b) + tol / 2;
        const double m = (c - b) / 2;
        if (std::abs(m) <= tol1 || fb == 0) return b;
        if (std::abs(e) >= tol1 && std::abs(fa) > std::abs(fb)) {
            // Inverse quadratic interpolation, or the secant with two points.
            double p, q, r;
            const double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                q = fa / fc;
                r = fb / fc;
                p = s * (2 * m * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            else p = -p;
            if (2 * p < std::min(3 * m * q - std::abs(tol1 * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tol1 ? d : (m > 0 ? tol1 : -tol1);
        fb = f(b);
        if (!finite(fb)) {
            // No value inside the bracket: go on by halving towards c.
            b = a + (c - a) / 2;
            fb = f(b);
            if (!finite(fb)) return b;
        }
    }
    return b;
}

namespace {

void cutLong(KeyPointList& list)
{
    if (list.points.size() <= kMaxListedPoints) return;
    list.points.resize(kMaxListedPoints);
    list.cut = true;
}

KeyPointList zerosOver(const RealFunction& f, const Samples& s, double from, double to)
{
    KeyPointList list;
    list.tooFine = s.tooFine;
    if (zeroThroughout(f, s)) {
        list.identicallyZero = true;
        return list;
    }
    list.points = zerosOf(f, s, from, to);
    return list;
}

std::vector<KeyPoint> extremaOver(const RealFunction& f, const Samples& s, double from, double to)
{
    std::vector<KeyPoint> points = extremaOf(f, s);
    for (KeyPoint& p : points) extremumAtOrigin(f, p, from, to);
    return points;
}

bool samePlace(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

}  // namespace

KeyPointList zerosIn(const RealFunction& f, double from, double to)
{
    KeyPointList list = zerosOver(f, sample(f, from, to), from, to);
    cutLong(list);
    return list;
}

KeyPointList extremaIn(const RealFunction& f, double from, double to)
{
    const Samples s = sample(f, from, to);
    KeyPointList list;
    list.tooFine = s.tooFine;
    list.points = extremaOver(f, s, from, to);
    cutLong(list);
    return list;
}

KeyPointList intersectionsIn(const RealFunction& f, const RealFunction& g, double from, double to)
{
    const RealFunction difference = [&f, &g](double x) { return f(x) - g(x); };
    const Samples s = sample(difference, from, to);
    KeyPointList list;
    if (agreeThroughout(f, g, s)) {
        list.curvesCoincide = true;
        return list;
    }
    list = zerosOver(difference, s, from, to);
    for (KeyPoint& p : list.points) {
        p.kind = KeyPoint::Kind::Intersection;
        p.y = f(p.x);
    }
    cutLong(list);
    return list;
}

KeyPointList keyPointsIn(const RealFunction& f, double from, double to)
{
    const Samples s = sample(f, from, to);
    KeyPointList list = zerosOver(f, s, from, to);
    std::vector<KeyPoint> extrema = extremaOver(f, s, from, to);
    // A zero where an extremum lies is that extremum (sin²x at -pi).
    std::vector<KeyPoint> points;
    for (const KeyPoint& zero : list.points) {
        const auto same = std::find_if(extrema.begin(), extrema.end(),
                                       [&zero](const KeyPoint& e) { return samePlace(e.x, zero.x); });
        if (same == extrema.end()) {
            points.push_back(zero);
            continue;
        }
        same->alsoZero = true;
        same->x = zero.x;
        same->y = 0;
    }
    points.insert(points.end(), extrema.begin(), extrema.end());
    if (const auto y = findYIntercept(f, from, to)) points.push_back(*y);
    std::stable_sort(points.begin(), points.end(), [](const KeyPoint& a, const KeyPoint& b) { return a.x < b.x; });
    list.points = std::move(points);
    cutLong(list);
    return list;
}

std::vector<std::string> keyPointNotes(const KeyPointList& list)
{
    std::vector<std::string> notes;
    if (list.identicallyZero) notes.push_back("恒为零");
    if (list.curvesCoincide) notes.push_back("两曲线重合");
    if (list.cut) notes.push_back("只列出前 " + std::to_string(kMaxListedPoints) + " 个");
    if (list.tooFine) notes.push_back("变化过密，无法全部分辨");
    return notes;
}

std::vector<KeyPoint> findZeros(const RealFunction& f, double from, double to) { return zerosIn(f, from, to).points; }

std::vector<KeyPoint> findExtrema(const RealFunction& f, double from, double to)
{
    return extremaIn(f, from, to).points;
}

std::optional<KeyPoint> findYIntercept(const RealFunction& f, double from, double to)
{
    if (from > 0 || to < 0) return std::nullopt;
    const double y = f(0.0);
    if (!finite(y)) return std::nullopt;
    return KeyPoint{KeyPoint::Kind::YIntercept, 0.0, y};
}

std::vector<KeyPoint> findIntersections(const RealFunction& f, const RealFunction& g, double from, double to)
{
    return intersectionsIn(f, g, from, to).points;
}

std::vector<KeyPoint> findKeyPoints(const RealFunction& f, double from, double to)
{
    return keyPointsIn(f, from, to).points;
}

}  // namespace zel
