#include "analysis/function_analysis.h"

#include "analysis/domain_pieces.h"
#include "analysis/families.h"
#include "analysis/limits.h"
#include "analysis/piecewise_analysis.h"
#include "analysis/tree_algebra.h"
#include "engine/compiled_expression.h"
#include "engine/key_points.h"
#include "engine/piecewise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel::analysis {

namespace {


struct Context {
    ExprTree tree;
    CompiledExpression f, d1, d2;
    RealFunction F, D1, D2;
    std::optional<Rational> rational;
    double lo = 0, hi = 0;  // the stretch the numeric lists are found over
};

bool finite(double v) { return std::isfinite(v); }

// A place found to about 1e-13 refined to the last bits where g changes
// its sign there.
double refined(const RealFunction& g, double x, double width = 1e-9)
{
    const double h = width * std::max(1.0, std::fabs(x));
    const double a = x - h, b = x + h;
    const double ga = g(a), gb = g(b);
    if (!finite(ga) || !finite(gb) || (ga < 0) == (gb < 0) || ga == 0 || gb == 0) return x;
    return brentRoot(g, a, b, ga, gb, 0);
}

// The place of an extremum the finder put near x0 (within a grid step,
// a corner perhaps a little off): a golden-section search around it, then
// the sign change of the derivative, whichever gives the better value.
double polishedExtremum(const Context& c, double x0, bool maximum, double width)
{
    auto better = [&](double u, double v) { return maximum ? u > v : u < v; };
    const double a = std::max(c.lo, x0 - width), b = std::min(c.hi, x0 + width);
    double best = x0;
    if (finite(c.F(a)) && finite(c.F(b))) {
        const double x = extremumNear(c.F, a, b, maximum);
        if (finite(c.F(x)) && !better(c.F(best), c.F(x))) best = x;
    }
    const double polished = refined(c.D1, best, 1e-7);
    if (finite(c.F(polished)) && !better(c.F(best), c.F(polished))) best = polished;
    return best;
}

// Points found within a few millionths of each other are one flat zero
// (of multiplicity three or more, where rounding makes the sign flicker):
// they merge into one, at a nearby simple value (0, a fraction of π, a
// fraction) when one lies within the band they span, else at its middle.
std::vector<double> mergedFlatPoints(std::vector<double> xs)
{
    std::sort(xs.begin(), xs.end());
    std::vector<double> out;
    constexpr double kPi = 3.14159265358979323846;
    for (std::size_t i = 0; i < xs.size();) {
        std::size_t j = i + 1;
        while (j < xs.size() && xs[j] - xs[j - 1] <= 1e-5 * std::max(1.0, std::fabs(xs[j]))) ++j;
        if (j == i + 1) {
            out.push_back(xs[i]);
        } else {
            const double a = xs[i], b = xs[j - 1], mid = (a + b) / 2;
            const double slack = 1e-9 * std::max(1.0, std::fabs(mid));
            double best = mid;
            auto tryValue = [&](double v) {
                if (v >= a - slack && v <= b + slack && best == mid) best = v;
            };
            tryValue(0);
            for (int q = 1; q <= 24 && best == mid; ++q) tryValue(std::nearbyint(mid / kPi * q) * kPi / q);
            for (int q = 1; q <= 12 && best == mid; ++q) tryValue(std::nearbyint(mid * q) / q);
            out.push_back(best);
        }
        i = j;
    }
    return out;
}

// A zero x of g found numerically, moved onto a simple value nearby (0, a
// fraction of π, a fraction) where g is no farther from 0 there: a flat zero
// is only known to within a band, a simple one lands on the value anyway.
double snappedZero(const RealFunction& g, double x)
{
    constexpr double kPi = 3.14159265358979323846;
    const double gx = std::fabs(g(x));
    const double reach = 1e-7 * std::max(1.0, std::fabs(x));
    auto fits = [&](double v) {
        if (!(std::fabs(v - x) <= reach)) return false;
        const double gv = std::fabs(g(v));
        return finite(gv) && gv <= std::max(gx, 1e-14);
    };
    if (fits(0)) return 0;
    for (int q = 1; q <= 24; ++q)
        if (const double v = std::nearbyint(x / kPi * q) * kPi / q; fits(v)) return v;
    for (int q = 1; q <= 12; ++q)
        if (const double v = std::nearbyint(x * q) / q; fits(v)) return v;
    return x;
}

std::vector<double> rootsInDomain(const Polynomial& p, const DomainConditions& conditions)
{
    std::vector<double> out;
    for (double r : realRoots(p))
        if (conditions.holdsAt(r, false)) out.push_back(r);
    return out;
}

// Where g changes its sign at x (a few steps on either side).
bool changesSign(const RealFunction& g, double x)
{
    const double h = 1e-5 * std::max(1.0, std::fabs(x));
    const double a = g(x - h), b = g(x + h);
    return finite(a) && finite(b) && ((a < 0 && b > 0) || (a > 0 && b < 0));
}

// One end of the image of a monotonic piece.
struct End {
    double value = 0;  // ±infinity for an unbounded end
    bool attained = false;
    bool known = true;
};

End endOf(const Context& c, std::optional<double> at, bool closed, int side /* +1: the piece lies to the right */)
{
    if (!at) {
        const int dir = -side;  // the infinite end's direction
        if (c.rational) {
            const Polynomial &p = c.rational->numerator, &q = c.rational->denominator;
            const int diff = p.degree() - q.degree();
            if (diff < 0) return {0, false, true};
            const double lead = p.leading() / q.leading();
            if (diff == 0) return {lead, false, true};
            const double sign = lead * ((diff % 2 != 0 && dir < 0) ? -1 : 1);
            return {sign > 0 ? kInf : -kInf, false, true};
        }
        const Limit l = limitAtInfinity(c.F, dir);
        if (l.kind == Limit::Kind::Undecided) return {0, false, false};
        if (l.infinite()) return {l.kind == Limit::Kind::PlusInfinity ? kInf : -kInf, false, true};
        return {l.value, false, true};
    }
    if (closed) {
        double v = c.F(*at);
        if (!finite(v)) v = c.F(*at + side * 1e-15 * std::max(1.0, std::fabs(*at)));
        if (finite(v)) return {v, true, true};
    }
    const Limit l = limitAt(c.F, *at, side);
    if (l.kind == Limit::Kind::Undecided) return {0, false, false};
    if (l.infinite()) return {l.kind == Limit::Kind::PlusInfinity ? kInf : -kInf, false, true};
    return {l.value, false, true};
}

struct Bound {
    double value;
    bool closed;
};

bool sameValue(double a, double b)
{
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(a));
}
bool above(double a, double b) { return a > b && !sameValue(a, b); }

// The union of the pieces' images, as intervals; no value when an end is
// not known.
std::optional<std::vector<Interval>> rangeOf(const Context& c, const std::vector<Piece>& pieces,
                                             const std::vector<Interval>& domain)
{
    std::vector<std::pair<Bound, Bound>> images;
    for (const Piece& p : pieces) {
        const End a = endOf(c, p.interval.from, p.interval.fromClosed, +1);
        const End b = endOf(c, p.interval.to, p.interval.toClosed, -1);
        if (!a.known || !b.known) return std::nullopt;
        if (p.direction == 0) {
            const double v = c.F(p.interval.from && p.interval.to ? (*p.interval.from + *p.interval.to) / 2
                                                                    : (p.interval.from ? *p.interval.from + 1
                                                                                       : (p.interval.to ? *p.interval.to - 1 : 0)));
            images.push_back({{v, true}, {v, true}});
            continue;
        }
        const End& low = a.value <= b.value ? a : b;
        const End& high = a.value <= b.value ? b : a;
        // Rounding at a touching zero, as for the extrema (|3x-1| at 1/3).
        const auto snapped = [](double v) { return std::fabs(v) < 1e-13 ? 0.0 : v; };
        images.push_back({{snapped(low.value), low.attained}, {snapped(high.value), high.attained}});
    }
    for (const Interval& d : domain) {
        if (d.from && d.to && *d.from == *d.to) {
            const double v = c.F(*d.from);
            if (finite(v)) images.push_back({{v, true}, {v, true}});
        }
    }
    std::sort(images.begin(), images.end(), [](const auto& x, const auto& y) {
        return x.first.value < y.first.value || (x.first.value == y.first.value && x.first.closed && !y.first.closed);
    });
    std::vector<std::pair<Bound, Bound>> merged;
    for (auto im : images) {
        if (!merged.empty()) {
            auto& last = merged.back();
            const bool touches = sameValue(im.first.value, last.second.value) && (im.first.closed || last.second.closed);
            if (above(last.second.value, im.first.value) || touches) {
                if (sameValue(im.first.value, last.first.value)) last.first.closed = last.first.closed || im.first.closed;
                if (above(im.second.value, last.second.value)) last.second = im.second;
                else if (sameValue(im.second.value, last.second.value))
                    last.second.closed = last.second.closed || im.second.closed;
                continue;
            }
        }
        merged.push_back(im);
    }
    std::vector<Interval> out;
    for (const auto& [l, h] : merged) {
        Interval i;
        if (finite(l.value)) i.from = l.value;
        if (finite(h.value)) i.to = h.value;
        i.fromClosed = finite(l.value) && l.closed;
        i.toClosed = finite(h.value) && h.closed;
        out.push_back(i);
    }
    return out;
}

std::vector<IntervalEntry> plain(const std::vector<Interval>& intervals)
{
    std::vector<IntervalEntry> out;
    for (const Interval& i : intervals) out.push_back({i, std::nullopt});
    return out;
}

// Deterministic sample points spread over [a, b].
std::vector<double> samples(double a, double b, int n)
{
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
        const double t = std::fmod(0.1234567 + 0.6180339887 * i, 1.0);
        xs.push_back(a + (b - a) * t);
    }
    return xs;
}

bool agreesAfterShift(const RealFunction& f, double shift, const std::vector<double>& xs)
{
    for (double x : xs) {
        const double u = f(x), v = f(x + shift);
        if (finite(u) != finite(v)) return false;
        if (finite(u) && std::fabs(u - v) > 1e-9 * (1 + std::fabs(u))) return false;
    }
    return true;
}

Period periodOf(const Context& c, bool restricted, const std::vector<Interval>& domain, bool domainWhole)
{
    if (restricted) return {Period::Kind::NotPeriodic, 0};
    // A periodic domain other than R has its boundaries in every period:
    // finitely many (and at least one) of them rule a period out.
    if (domainWhole && !(domain.size() == 1 && !domain[0].from && !domain[0].to)) return {Period::Kind::NotPeriodic, 0};
    const CircularPeriod circ = circularPeriod(c.tree);
    const std::vector<double> xs = samples(-7.3, 7.9, 97);
    bool constant = true;
    double first = std::nan("");
    for (double x : xs) {
        const double v = c.F(x);
        if (!finite(v)) continue;
        if (!finite(first)) first = v;
        else if (!sameValue(v, first)) constant = false;
    }
    if (constant) return {Period::Kind::Undecided, 0};
    if (circ.commonPeriod) {
        const double t = *circ.commonPeriod;
        if (!agreesAfterShift(c.F, t, samples(-t, t, 97))) return {Period::Kind::Undecided, 0};
        // The smallest period divides the common one.
        for (int m = 48; m >= 1; --m)
            if (agreesAfterShift(c.F, t / m, samples(-t, t, 97)) && agreesAfterShift(c.F, -t / m, samples(-t, t, 31)))
                return {Period::Kind::Periodic, t / m};
        return {Period::Kind::Periodic, t};
    }
    // Without circular functions or "\", the function is built from
    // polynomials, roots, exp, ln and the like: eventually monotonic, so
    // periodic only when constant.
    if (!circ.hasCircular && !circ.hasWholeDivision) return {Period::Kind::NotPeriodic, 0};
    return {Period::Kind::Undecided, 0};
}

Parity parityOf(const Context& c, const std::vector<Interval>& domain, bool domainWhole, double lo, double hi,
                bool restricted)
{
    // An item's own range that is not symmetric about 0, with a value
    // where the mirror lies outside it.
    if (restricted && !(std::fabs(lo + hi) <= 1e-12 * std::max(1.0, std::fabs(lo)))) {
        for (double x : samples(lo, hi, 151))
            if ((-x < lo || -x > hi) && finite(c.F(x))) return Parity::Neither;
    }
    // A witness decides "neither": a point of the domain whose mirror is not
    // in it, or a pair of values that are neither equal nor opposite.
    std::vector<double> xs = samples(restricted ? lo : -10, restricted ? hi : 10, 151);
    for (const Interval& d : domain) {
        if (d.from) xs.push_back(*d.from + (d.fromClosed ? 0 : 1e-3));
        if (d.to) xs.push_back(*d.to - (d.toClosed ? 0 : 1e-3));
    }
    bool canBeOdd = true, canBeEven = true;
    for (double x : xs) {
        if (restricted && (x < lo || x > hi)) continue;
        const bool mirrorInRange = !restricted || (-x >= lo && -x <= hi);
        const double u = c.F(x), v = mirrorInRange ? c.F(-x) : std::nan("");
        if (finite(u) != finite(v)) {
            // The domain is not symmetric: x has a value, -x none (away from
            // the edges of the domain, where rounding could decide).
            const double h = 1e-6 * std::max(1.0, std::fabs(x));
            const bool robust = finite(c.F(x + h)) && finite(c.F(x - h)) == finite(u) && !finite(c.F(-x + h)) &&
                                !finite(c.F(-x - h));
            const bool robustOther = finite(v) && !finite(u) && !finite(c.F(x + h)) && !finite(c.F(x - h)) &&
                                     finite(c.F(-x + h)) && finite(c.F(-x - h));
            if (robust || robustOther || (!restricted && domainWhole)) return Parity::Neither;
            continue;
        }
        if (!finite(u)) continue;
        const double tol = 1e-9 * (1 + std::fabs(u));
        if (std::fabs(u - v) > tol) canBeEven = false;
        if (std::fabs(u + v) > tol) canBeOdd = false;
        if (!canBeEven && !canBeOdd) return Parity::Neither;
    }
    if (restricted && !(std::fabs(lo + hi) <= 1e-12 * std::max(1.0, std::fabs(lo)))) {
        // The item's own range is not symmetric about 0.
        for (const Interval& d : domain)
            if ((d.from && std::fabs(*d.from) > 1e-12) || (d.to && std::fabs(*d.to) > 1e-12)) return Parity::Neither;
    }
    if (c.rational && c.rational->numerator.isZero()) return Parity::Both;
    Symmetry s = symmetryOf(c.tree);
    if (c.rational) {
        // Exact: the powers in numerator and denominator.
        auto kind = [](const Polynomial& p) {
            bool odd = true, even = true;
            for (int k = 0; k <= p.degree(); ++k) {
                if (p.coefficient(k) == 0) continue;
                (k % 2 ? even : odd) = false;
            }
            return even ? 0 : odd ? 1 : 2;
        };
        const int a = kind(c.rational->numerator), b = kind(c.rational->denominator);
        if (a != 2 && b != 2) s = a == b ? Symmetry::Even : Symmetry::Odd;
    }
    if (s == Symmetry::Odd && canBeOdd) return canBeEven ? Parity::Undecided : Parity::Odd;
    if ((s == Symmetry::Even || s == Symmetry::Constant) && canBeEven) return canBeOdd ? Parity::Undecided : Parity::Even;
    return Parity::Undecided;
}

}  // namespace

FunctionAnalysis analyseFunction(const std::string& evaluatorText, double from, double to, bool restricted)
{
    auto parsed = parseExpression(evaluatorText, ParseOptions{true, true});
    if (!parsed || parsed->nodes.empty() || !(from < to)) {
        FunctionAnalysis out;
        out.windowFrom = from;
        out.windowTo = to;
        return out;
    }
    if (isPiecewise(*parsed)) return analysePiecewise(*parsed, from, to, restricted);
    return analyseTree(std::move(*parsed), from, to, restricted);
}

FunctionAnalysis analyseTree(ExprTree tree, double from, double to, bool restricted)
{
    FunctionAnalysis out;
    out.windowFrom = from;
    out.windowTo = to;
    if (tree.nodes.empty() || !(from < to)) return out;
    out.accepted = true;
    Context c;
    c.tree = withExactConstants(std::move(tree));
    c.f = CompiledExpression::fromTree(c.tree);
    const ExprTree first = derivative(c.tree);
    c.d1 = CompiledExpression::fromTree(first);
    c.d2 = CompiledExpression::fromTree(derivative(first));
    c.F = [f = &c.f](double x) { return f->evaluate(x); };
    c.D1 = [f = &c.d1](double x) { return f->evaluate(x); };
    c.D2 = [f = &c.d2](double x) { return f->evaluate(x); };
    c.rational = rationalOf(c.tree, c.tree.root());
    const DomainConditions conditions(c.tree);

    // The domain on the whole line when its boundaries are known exactly.
    const std::optional<std::vector<double>> exact = restricted ? std::nullopt : conditions.exactBoundaries();
    std::vector<Interval> wholeDomain;
    if (exact) wholeDomain = domainIntervals(conditions, *exact, -kInf, kInf);
    out.domainWhole = exact.has_value();

    out.period = periodOf(c, restricted, wholeDomain, out.domainWhole);
    out.parity = parityOf(c, wholeDomain, out.domainWhole, from, to, restricted);

    if (c.rational && !restricted) out.scope = Scope::WholeLine;
    else if (out.period.kind == Period::Kind::Periodic) out.scope = Scope::Families;
    else out.scope = Scope::Window;

    const double T = out.period.value;
    if (out.scope == Scope::Families) {
        c.lo = -1.3 * T;
        c.hi = 1.3 * T;
    } else {
        c.lo = out.scope == Scope::WholeLine ? -kInf : from;
        c.hi = out.scope == Scope::WholeLine ? kInf : to;
    }

    // The domain over the stretch the lists are found on.
    std::vector<Interval> domain;
    if (out.scope == Scope::WholeLine) domain = wholeDomain;
    else if (exact && out.scope == Scope::Window) domain = domainIntervals(conditions, *exact, c.lo, c.hi);
    else domain = domainIntervals(conditions, conditions.boundariesIn(c.lo, c.hi), c.lo, c.hi);

    if (out.domainWhole) out.domain = plain(wholeDomain);
    else if (out.scope == Scope::Families) {
        out.domain = intervalFamilies(domain, c.lo, c.hi, T);
        if (domain.size() == 1 && !domain[0].from && !domain[0].to) out.domain = plain(domain);
        if (domain.size() == 1 && domain[0].from == c.lo && domain[0].to == c.hi) out.domain = {IntervalEntry{}};
        out.domainWhole = true;
    } else {
        out.domain = plain(domain);
    }

    // Zeros, candidate extrema and inflections over the stretch.
    std::vector<double> zeros, candidates, inflections;
    if (out.scope == Scope::WholeLine) {
        const Polynomial &p = c.rational->numerator, &q = c.rational->denominator;
        out.zeroEverywhere = p.isZero();
        // The roots of the expanded polynomials, polished on the function
        // as written ((x-1)(x-1.001) has its roots exactly).
        if (!out.zeroEverywhere)
            for (double x : rootsInDomain(p, conditions)) zeros.push_back(refined(c.F, x));
        const Polynomial n1 = p.derivative() * q - p * q.derivative();
        for (double x : rootsInDomain(n1, conditions)) candidates.push_back(refined(c.D1, x));
        const Polynomial n2 = n1.derivative() * q - Polynomial::constant(2) * n1 * q.derivative();
        for (double x : rootsInDomain(n2, conditions))
            if (changesSign(c.D2, x)) inflections.push_back(x);
    } else {
        const KeyPointList z = zerosIn(c.F, c.lo, c.hi);
        const KeyPointList ex = extremaIn(c.F, c.lo, c.hi);
        if (z.tooFine || ex.tooFine) out.listsDecided = false;
        out.zeroEverywhere = z.identicallyZero;
        const double grid = (c.hi - c.lo) / 2000;
        for (const KeyPoint& k : ex.points) {
            const double x = polishedExtremum(c, k.x, k.kind == KeyPoint::Kind::Maximum, grid);
            // Near an open end of the domain (a hole such as that of
            // sin2x/sinx at 0) the function only approaches its bound.
            const bool nearHole = std::any_of(domain.begin(), domain.end(), [&](const Interval& d) {
                const double h = 1e-6 * std::max(1.0, std::fabs(x));
                return (d.from && !d.fromClosed && std::fabs(x - *d.from) <= h) ||
                       (d.to && !d.toClosed && std::fabs(x - *d.to) <= h);
            });
            if (!nearHole) candidates.push_back(x);
        }
        // An extremum on 0 is a zero where f touches the axis.
        for (double e : candidates) {
            if (!(std::fabs(c.F(e)) <= 1e-14)) continue;
            if (std::none_of(z.points.begin(), z.points.end(), [&](const KeyPoint& k) { return std::fabs(k.x - e) <= grid; }))
                zeros.push_back(e);
        }
        for (const KeyPoint& k : z.points) {
            double x = refined(c.F, k.x);
            // A zero where f touches 0 is an extremum: its place is known
            // better from the derivative.
            if (!changesSign(c.F, x))
                for (double e : candidates)
                    if (std::fabs(e - x) <= 1e-6 * std::max(1.0, std::fabs(x)) && std::fabs(c.F(e)) <= std::fabs(c.F(x))) x = e;
            zeros.push_back(x);
        }
        for (const KeyPoint& k : zerosIn(c.D2, c.lo, c.hi).points) {
            const double x = refined(c.D2, k.x);
            if (changesSign(c.D2, x) && finite(c.F(x))) inflections.push_back(x);
        }
    }

    if (out.scope != Scope::WholeLine) {
        zeros = mergedFlatPoints(zeros);
        inflections = mergedFlatPoints(inflections);
        for (double& x : zeros) x = snappedZero(c.F, x);
        for (double& x : inflections) x = snappedZero(c.D2, x);
    }
    Monotony mono = monotony(c.F, domain, candidates);
    for (Extremum& e : mono.extrema)
        if (std::fabs(e.y) < 1e-13) e.y = 0;  // rounding at a touching zero
    std::vector<Interval> up, down;
    for (const Piece& p : mono.pieces) {
        if (p.direction > 0) up.push_back(p.interval);
        if (p.direction < 0) down.push_back(p.interval);
    }
    const auto range = rangeOf(c, mono.pieces, domain);
    // Whole-number division jumps inside the domain: pieces are not
    // intervals of values there.
    if (circularPeriod(c.tree).hasWholeDivision) out.listsDecided = false;
    out.rangeDecided = range.has_value() && out.listsDecided;
    if (range) out.range = plain(*range);
    if (out.rangeDecided && !range->empty()) {
        const Interval& top = range->back();
        const Interval& bottom = range->front();
        if (top.to && top.toClosed) out.maximum = *top.to;
        if (bottom.from && bottom.fromClosed) out.minimum = *bottom.from;
    }

    // Vertical asymptotes: open finite ends of the domain where f grows
    // without bound.
    std::vector<double> poles;
    for (const Interval& d : domain) {
        if (d.from && !d.fromClosed && *d.from != c.lo && limitAt(c.F, *d.from, +1).infinite()) poles.push_back(*d.from);
        if (d.to && !d.toClosed && *d.to != c.hi && limitAt(c.F, *d.to, -1).infinite()) poles.push_back(*d.to);
    }
    std::sort(poles.begin(), poles.end());
    poles.erase(std::unique(poles.begin(), poles.end(), [](double a, double b) { return sameValue(a, b); }), poles.end());

    if (out.scope == Scope::Families) {
        out.zeros = pointFamilies(zeros, T, true);
        out.inflections = pointFamilies(inflections, T, true);
        out.extrema = extremumFamilies(mono.extrema, T);
        out.increasing = intervalFamilies(up, c.lo, c.hi, T);
        out.decreasing = intervalFamilies(down, c.lo, c.hi, T);
        out.vertical = pointFamilies(poles, T, true);
    } else {
        for (double x : zeros) out.zeros.push_back({x, std::nullopt});
        for (double x : inflections) out.inflections.push_back({x, std::nullopt});
        out.extrema = mono.extrema;
        out.increasing = plain(up);
        out.decreasing = plain(down);
        for (double x : poles) out.vertical.push_back({x, std::nullopt});
    }
    if (out.zeroEverywhere) {
        out.zeros.clear();
        // A domain of single points: those are the zeros.
        if (!domain.empty() && std::all_of(domain.begin(), domain.end(), [](const Interval& d) {
                return d.from && d.to && *d.from == *d.to;
            })) {
            out.zeroEverywhere = false;
            for (const Interval& d : domain) out.zeros.push_back({*d.from, std::nullopt});
        }
    }
    for (const PointEntry& p : out.inflections) out.inflectionValues.push_back(c.F(p.x));

    if ((!restricted || (from <= 0 && to >= 0)) && conditions.holdsAt(0, true) && finite(c.F(0))) out.yIntercept = c.F(0);

    // Behaviour as x → ±∞.
    if (out.scope == Scope::Families) {
        out.infinityDecided = true;  // a periodic function that is not constant has no limit there
    } else if (out.scope == Scope::WholeLine) {
        out.infinityDecided = true;
        const Polynomial &p = c.rational->numerator, &q = c.rational->denominator;
        const int diff = p.degree() - q.degree();
        // A quotient without remainder is a polynomial: its graph is (a
        // part of) the line, not a curve approaching it.
        const Polynomial quotient = p.quotient(q);
        const Polynomial rest = p - quotient * q;
        bool exactQuotient = true;
        for (double r : rest.coefficients())
            exactQuotient = exactQuotient && std::fabs(r) <= 1e-12 * (1 + std::fabs(p.leading()));
        if (p.isZero() || exactQuotient) {
        } else if (diff < 0) {
            out.horizontal.push_back(0);
        } else if (diff == 0) {
            out.horizontal.push_back(p.leading() / q.leading());
        } else if (diff == 1) {
            out.oblique.push_back({quotient.coefficient(1), quotient.coefficient(0)});
        }
    } else if (out.domainWhole && !restricted) {
        out.infinityDecided = true;
        for (int side : {+1, -1}) {
            const bool reaches = side > 0 ? (!wholeDomain.empty() && !wholeDomain.back().to)
                                          : (!wholeDomain.empty() && !wholeDomain.front().from);
            if (!reaches) continue;
            const Limit l = limitAtInfinity(c.F, side);
            // A graph that runs along a line out there (abs(3x-1)) has that
            // line as a part, not as an asymptote.
            auto alongLine = [&](double k, double b) {
                for (double x : {16.0, 32.0, 64.0})
                    if (!(std::fabs(c.F(side * x) - (k * side * x + b)) <= 1e-12 * (1 + std::fabs(c.F(side * x)))))
                        return false;
                return true;
            };
            if (l.kind == Limit::Kind::Finite) {
                if (alongLine(0, l.value)) continue;
                if (std::none_of(out.horizontal.begin(), out.horizontal.end(), [&](double h) { return sameValue(h, l.value); }))
                    out.horizontal.push_back(l.value);
                continue;
            }
            if (!l.infinite()) {
                // Oscillating without a limit (x·sinx) or not settled: no
                // asymptote can be stated, nor ruled out.
                out.infinityDecided = false;
                continue;
            }
            const Limit k = limitAtInfinity([&](double x) { return c.F(x) / x; }, side);
            // Growing faster or slower than any line (a slope this small is
            // the trace of a slower growth, such as ln x / x).
            if (k.kind != Limit::Kind::Finite || std::fabs(k.value) < 1e-6) continue;
            const Limit b = limitAtInfinity([&](double x) { return c.F(x) - k.value * x; }, side);
            if (b.kind == Limit::Kind::Finite) {
                if (alongLine(k.value, b.value)) continue;
                if (std::none_of(out.oblique.begin(), out.oblique.end(),
                                 [&](const Oblique& o) { return sameValue(o.k, k.value) && sameValue(o.b, b.value); }))
                    out.oblique.push_back({k.value, b.value});
            } else if (b.kind == Limit::Kind::Undecided) {
                out.infinityDecided = false;
            }
        }
    }
    std::sort(out.horizontal.begin(), out.horizontal.end());
    // A window that holds the whole of a bounded domain: the lists are complete.
    if (out.scope == Scope::Window && out.domainWhole && !restricted && !wholeDomain.empty() &&
        wholeDomain.front().from && wholeDomain.back().to && *wholeDomain.front().from >= from &&
        *wholeDomain.back().to <= to) {
        out.scope = Scope::WholeLine;
        out.infinityDecided = true;  // no x → ±∞ in a bounded domain
    }
    return out;
}

}  // namespace zel::analysis
