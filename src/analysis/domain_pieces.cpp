/*
 * Builds a function's domain and its monotonic pieces from the conditions its parts impose.
 * DomainConditions pairs each condition with a compiled argument. holdsAt tests one point. The
 * switching places come from exactBoundaries when every argument is rational, or from
 * boundariesIn, which searches a stretch numerically. domainIntervals walks those places, testing
 * each one and a sample between neighbours, and monotony samples each domain interval between
 * candidate extrema, records an extremum wherever the direction flips and cuts a piece with
 * extremumNear where its samples turn.
 */
#include "analysis/domain_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel::analysis {

namespace {


// std::unique compares each value with the first kept value of its run, so values within 1e-12 of
// it collapse into it. The tolerance is relative, and absolute below magnitude 1.
void sortUnique(std::vector<double>& xs)
{
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(),
                         [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(a)); }),
             xs.end());
}

// A point inside (a, b), either end possibly infinite.
double inside(double a, double b, double t = 0.5)
{
    if (std::isinf(a) && std::isinf(b)) return t * 2 - 1;
    // With one end infinite, the point lies 1 to 2 units from the finite end, still increasing in
    // t; t = 0.5 gives b − 1.5 (or a + 1.5 below), and both ends infinite give 0.
    if (std::isinf(a)) return b - 1 - (1 - t);
    if (std::isinf(b)) return a + 1 + t;
    return a + (b - a) * t;
}

}  // namespace

double extremumNear(const RealFunction& f, double a, double b, bool maximum)
{
    // r is 1/φ, so each narrowing reuses one probe and needs just one new evaluation of f.
    const double r = 0.6180339887498949;
    auto better = [&](double u, double v) { return maximum ? u > v : u < v; };
    double x1 = b - r * (b - a), x2 = a + r * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 200 && b - a > 4e-16 * std::max(1.0, std::fabs(a)); ++i) {
        // When x1 is better, the extremum is taken to lie in [a, x2]. This assumes a single
        // extremum in the bracket; with several, it settles on one of them.
        if (better(f1, f2)) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - r * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + r * (b - a);
            f2 = f(x2);
        }
    }
    return (a + b) / 2;
}

namespace {

void append(std::vector<double>& to, const std::vector<double>& from) { to.insert(to.end(), from.begin(), from.end()); }

std::vector<double> zerosOf(const RealFunction& g, double lo, double hi)
{
    std::vector<double> out;
    for (const KeyPoint& p : zerosIn(g, lo, hi).points) out.push_back(p.x);
    return out;
}

}  // namespace

DomainConditions::DomainConditions(const ExprTree& tree) : tree_(tree), conditions_(conditionsOf(tree))
{
    // Only a reference to tree is kept, so the tree must outlive this object. arguments_[i] is the
    // compiled argument of conditions_[i].
    for (const Condition& c : conditions_) arguments_.push_back(CompiledExpression::fromTree(subtree(tree, c.node)));
}

bool DomainConditions::holdsAt(double x, bool boundary) const
{
    // At a boundary point the band is 1e-9 absolute, so NonNegative and UnitInterval accept values
    // just past their edge, while Positive and NonZero reject values inside it. Inside a piece the
    // test is exact.
    const double eps = boundary ? 1e-9 : 0;
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const double v = arguments_[i].evaluate(x);
        if (!std::isfinite(v)) return false;
        switch (conditions_[i].kind) {
        case Condition::Kind::NonZero:
            if (std::fabs(v) <= eps || v == 0) return false;
            break;
        case Condition::Kind::NonNegative:
            if (v < -eps) return false;
            break;
        case Condition::Kind::Positive:
            if (v <= eps) return false;
            break;
        case Condition::Kind::UnitInterval:
            if (std::fabs(v) > 1 + eps) return false;
            break;
        case Condition::Kind::CosNonZero:
            // The 1e-15 floor stays even inside a piece, since cos and sin of a double near their
            // zeros are tiny but rarely exactly 0.
            if (std::fabs(std::cos(v)) <= std::max(eps, 1e-15)) return false;
            break;
        case Condition::Kind::SinNonZero:
            if (std::fabs(std::sin(v)) <= std::max(eps, 1e-15)) return false;
            break;
        }
    }
    return true;
}

// With each argument written as p/q, a condition can switch only where p or q vanish, or where p ∓
// q vanish for UnitInterval. cos or sin of such an argument has endlessly many switching places,
// so it gives no value.
std::optional<std::vector<double>> DomainConditions::exactBoundaries() const
{
    std::vector<double> out;
    for (const Condition& c : conditions_) {
        const auto r = rationalOf(tree_, c.node);
        if (!r) return std::nullopt;
        switch (c.kind) {
        case Condition::Kind::CosNonZero:
        case Condition::Kind::SinNonZero: return std::nullopt;
        case Condition::Kind::UnitInterval:
            append(out, realRoots(r->numerator - r->denominator));
            append(out, realRoots(r->numerator + r->denominator));
            break;
        default: append(out, realRoots(r->numerator)); break;
        }
        // Denominator roots count for every kind, because the argument itself is undefined there.
        append(out, realRoots(r->denominator));
    }
    sortUnique(out);
    return out;
}

std::vector<double> DomainConditions::boundariesIn(double lo, double hi) const
{
    std::vector<double> out;
    for (std::size_t i = 0; i < conditions_.size(); ++i) {
        const CompiledExpression& g = arguments_[i];
        switch (conditions_[i].kind) {
        case Condition::Kind::CosNonZero:
            append(out, zerosOf([&g](double x) { return std::cos(g.evaluate(x)); }, lo, hi));
            break;
        case Condition::Kind::SinNonZero:
            append(out, zerosOf([&g](double x) { return std::sin(g.evaluate(x)); }, lo, hi));
            break;
        case Condition::Kind::UnitInterval:
            append(out, zerosOf([&g](double x) { return g.evaluate(x) - 1; }, lo, hi));
            append(out, zerosOf([&g](double x) { return g.evaluate(x) + 1; }, lo, hi));
            break;
        default: append(out, zerosOf([&g](double x) { return g.evaluate(x); }, lo, hi)); break;
        }
    }
    sortUnique(out);
    return out;
}

// Example: 1/x with boundaries {0} on (−∞, ∞). The gap sample −1.5 holds and opens (−∞, …. The
// mark 0 fails and closes it open. The sample 1.5 opens (0, …, and the infinite last mark closes
// it to (0, +∞).
std::vector<Interval> domainIntervals(const DomainConditions& conditions, std::vector<double> boundaries, double lo,
                                      double hi)
{
    sortUnique(boundaries);
    std::vector<double> marks{lo};
    for (double b : boundaries)
        if (b > lo && b < hi) marks.push_back(b);
    marks.push_back(hi);
    std::vector<Interval> out;
    std::optional<Interval> open;
    auto close = [&](double at, bool closed) {
        if (!open) return;
        open->to = std::isinf(at) ? std::nullopt : std::optional<double>(at);
        open->toClosed = closed;
        out.push_back(*open);
        open.reset();
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double m = marks[i];
        const bool pointHolds = std::isfinite(m) && conditions.holdsAt(m, true);
        if (pointHolds) {
            if (!open) open = Interval{m, std::nullopt, true, false};
        } else {
            close(m, false);
        }
        if (i + 1 == marks.size()) {
            close(m, pointHolds);
            break;
        }
        const bool pieceHolds = conditions.holdsAt(inside(m, marks[i + 1], 0.5), false);
        if (pieceHolds) {
            if (!open) open = Interval{std::isinf(m) ? std::nullopt : std::optional<double>(m), std::nullopt, false, false};
        } else {
            // A failing gap closes the run at m, closed when m held. If m opened the run itself,
            // this yields the isolated point [m, m].
            close(m, pointHolds);
        }
    }
    return out;
}

// Isolated points are skipped, and extrema are recorded only between pieces of the same domain
// interval.
Monotony monotony(const RealFunction& f, const std::vector<Interval>& domain, std::vector<double> candidates)
{
    sortUnique(candidates);
    Monotony out;
    for (const Interval& d : domain) {
        const double a = d.from.value_or(-kInf), b = d.to.value_or(kInf);
        if (a == b) continue;  // an isolated point
        std::vector<double> cuts{a};
        for (double c : candidates)
            if (c > a && c < b) cuts.push_back(c);
        cuts.push_back(b);
        std::vector<Piece> pieces;
        int inserted = 0;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            // The direction from samples across the piece; when they do not
            // run one way, the piece holds an extremum the candidates missed
            // (a corner, two close ones): it is found and the piece cut there.
            double values[7];
            bool rises = true, falls = true, flat = true;
            for (int k = 0; k < 7; ++k) {
                // Samples are taken at t = 1/8 … 7/8. A NaN step fails all three tests, because
                // each test is a negated comparison.
                values[k] = f(inside(cuts[i], cuts[i + 1], (k + 1) / 8.0));
                if (k == 0) continue;
                const double step = values[k] - values[k - 1];
                const double tol = 1e-13 * (1 + std::fabs(values[k]));
                if (!(step > tol)) rises = false;
                if (!(step < -tol)) falls = false;
                if (!(std::fabs(step) <= tol)) flat = false;
            }
            if (!rises && !falls && !flat && inserted < 200 && std::isfinite(cuts[i]) && std::isfinite(cuts[i + 1])) {
                // An interior largest sample (index 1–5) means a maximum is sought; otherwise the
                // smallest sample decides. The bracket spans the two neighbouring samples, t =
                // at/8 and (at+2)/8.
                const int top = static_cast<int>(std::max_element(values, values + 7) - values);
                const int bottom = static_cast<int>(std::min_element(values, values + 7) - values);
                const bool maximum = top > 0 && top < 6;
                const int at = maximum ? top : bottom;
                if (at > 0 && at < 6) {
                    const double x = extremumNear(f, inside(cuts[i], cuts[i + 1], at / 8.0),
                                                  inside(cuts[i], cuts[i + 1], (at + 2) / 8.0), maximum);
                    if (x > cuts[i] && x < cuts[i + 1]) {
                        cuts.insert(cuts.begin() + static_cast<std::ptrdiff_t>(i) + 1, x);
                        ++inserted;
                        // The piece is re-examined after the new cut: --i and the loop's ++i
                        // cancel, even through the unsigned wrap at i = 0.
                        --i;
                        continue;
                    }
                }
            }
            int dir = 0;
            if (rises) dir = 1;
            else if (falls) dir = -1;
            else {
                const double u = values[0], v = values[6];
                if (v - u > 1e-13 * (1 + std::fabs(u))) dir = 1;
                else if (u - v > 1e-13 * (1 + std::fabs(u))) dir = -1;
            }
            Interval piece;
            // Only the outermost pieces inherit the domain's ends. An inner cut is closed on both
            // neighbouring pieces, so they share the turning point.
            piece.from = i == 0 ? d.from : std::optional<double>(cuts[i]);
            piece.fromClosed = i == 0 ? d.fromClosed : true;
            piece.to = i + 2 == cuts.size() ? d.to : std::optional<double>(cuts[i + 1]);
            piece.toClosed = i + 2 == cuts.size() ? d.toClosed : true;
            if (!pieces.empty() && pieces.back().direction == dir) {
                pieces.back().interval.to = piece.to;
                pieces.back().interval.toClosed = piece.toClosed;
            } else {
                // A switch between two nonzero directions is an extremum at the shared cut, a
                // maximum when the earlier piece rose; a flat piece between them records none.
                if (!pieces.empty() && pieces.back().direction != 0 && dir != 0) {
                    const double x = cuts[i];
                    out.extrema.push_back({x, f(x), pieces.back().direction > 0, std::nullopt});
                }
                pieces.push_back({piece, dir});
            }
        }
        out.pieces.insert(out.pieces.end(), pieces.begin(), pieces.end());
    }
    return out;
}

}  // namespace zel::analysis
