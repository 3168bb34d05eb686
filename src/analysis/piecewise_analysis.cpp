/*
 * Studies a function given piece by piece, where pieceLayout splits the x axis into stretches that
 * each follow one piece. PiecewiseStudy prepares every piece once: its tree, its
 * quotient-of-polynomials form if any, its compiled value and second derivative. run then analyses
 * each piece on its stretch through analyseTree, caching the result per piece and x range. It
 * joins monotonic runs across continuous boundaries and examines every stretch end for continuity,
 * zeros, poles, extrema and inflections. After collecting the pieces' interior points, it derives
 * the domain, range, extreme values, asymptotes, parity, period and y-intercept. The results cover
 * the whole line only when the study is unrestricted and every piece is a quotient of polynomials;
 * otherwise they cover the window.
 */
#include "analysis/piecewise_analysis.h"

#include "analysis/limits.h"
#include "analysis/tree_algebra.h"
#include "engine/compiled_expression.h"
#include "engine/piece_stretches.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace zel::analysis {

namespace {

// Infinities match only when identical. Finite values match within a relative 1e-9: for 1 and
// 1+1e-9 the gap 1e-9 is within 1e-9·(1+1+1e-9), so they count as equal.
bool closeValues(double a, double b)
{
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= 1e-9 * (1 + std::max(std::fabs(a), std::fabs(b)));
}

// An infinite end becomes "no end", the Interval convention; lowOf and highOf turn a missing end
// back into -∞ or +∞.
std::optional<double> endOrNone(double v) { return std::isfinite(v) ? std::optional<double>(v) : std::nullopt; }
double lowOf(const Interval& i) { return i.from ? *i.from : -kInf; }
double highOf(const Interval& i) { return i.to ? *i.to : kInf; }

// The common part of two intervals, if any.
std::optional<Interval> common(const Interval& a, const Interval& b)
{
    Interval out;
    const double al = lowOf(a), bl = lowOf(b), ah = highOf(a), bh = highOf(b);
    const double lo = std::max(al, bl), hi = std::min(ah, bh);
    out.from = endOrNone(lo);
    out.to = endOrNone(hi);
    // An end is closed only if each interval that ends at that value holds it closed; an interval
    // whose own end lies beyond it contains it anyway. For example, [0,2) and (1,3] give (1,2).
    out.fromClosed = std::isfinite(lo) && (al == lo ? a.fromClosed : true) && (bl == lo ? b.fromClosed : true);
    out.toClosed = std::isfinite(hi) && (ah == hi ? a.toClosed : true) && (bh == hi ? b.toClosed : true);
    // An empty result, or a single point that both sides do not hold, is no common part; [0,1] and
    // [1,2] still give [1,1].
    if (lo > hi || (lo == hi && !(out.fromClosed && out.toClosed))) return std::nullopt;
    return out;
}

bool inside(const Interval& i, double x)
{
    return (x > lowOf(i) || (i.fromClosed && x == lowOf(i))) && (x < highOf(i) || (i.toClosed && x == highOf(i)));
}
// Ends never count here, whether closed or not, so a point at a stretch end is left to the
// boundary pass.
bool strictlyInside(const Interval& i, double x) { return x > lowOf(i) && x < highOf(i); }

// Intervals that touch (an end shared and held by one of them) made one.
std::vector<Interval> joined(std::vector<Interval> list)
{
    // Once sorted by low end, each interval either extends the last one kept or starts a new one.
    // [0,1) and [1,2] become [0,2], while (0,1) and (1,2) stay apart because neither holds 1.
    std::sort(list.begin(), list.end(), [](const Interval& a, const Interval& b) { return lowOf(a) < lowOf(b); });
    std::vector<Interval> out;
    for (const Interval& i : list) {
        if (!out.empty()) {
            Interval& last = out.back();
            const bool touches = highOf(last) == lowOf(i) && (last.toClosed || i.fromClosed);
            if (highOf(last) > lowOf(i) || touches) {
                // Two intervals with the same low end hold it if either does.
                if (lowOf(i) == lowOf(last)) last.fromClosed = last.fromClosed || i.fromClosed;
                if (highOf(i) > highOf(last)) {
                    last.to = i.to;
                    last.toClosed = i.toClosed;
                } else if (highOf(i) == highOf(last)) {
                    last.toClosed = last.toClosed || i.toClosed;
                }
                continue;
            }
        }
        out.push_back(i);
    }
    return out;
}

// Entries without a step, since a piecewise function's lists are never families here.
std::vector<IntervalEntry> entries(const std::vector<Interval>& list)
{
    std::vector<IntervalEntry> out;
    for (const Interval& i : list) out.push_back({i, std::nullopt});
    return out;
}

// One piece on one stretch of x.
struct PieceOnStretch {
    int piece = -1;
    Interval span;  // the stretch, cut to the window the lists cover
    std::vector<Interval> domain;
    std::vector<std::pair<Interval, int>> monotonic;  // with +1 rising, -1 falling
};

// One end of a piece's image on an interval.
struct ImageEnd {
    double value = 0;  // ±infinity for an unbounded end
    bool attained = false;
};

class PiecewiseStudy {
public:
    // Every per-piece vector is indexed by the piece number that PieceStretch::piece and pieceAt
    // return, so all vectors are pushed in the same order.
    PiecewiseStudy(PieceLayout layout, double from, double to, bool restricted)
        : layout_(std::move(layout)), from_(from), to_(to), restricted_(restricted)
    {
        for (const PieceTrees& p : layout_.pieces) {
            ExprTree t = withExactConstants(p.value);
            rational_.push_back(rationalOf(t, t.root()));
            constant_.push_back(!containsX(t, t.root()));
            compiled_.push_back(CompiledExpression::fromTree(t));
            secondDerivatives_.push_back(CompiledExpression::fromTree(derivative(derivative(t))));
            wholeDivision_.push_back(circularPeriod(t).hasWholeDivision);
            trees_.push_back(std::move(t));
        }
        // The exact route needs an unrestricted study and a polynomial quotient for every piece; a
        // single other piece sends everything to the window.
        exact_ = !restricted_ && std::all_of(rational_.begin(), rational_.end(), [](const auto& r) { return r.has_value(); });
    }

    FunctionAnalysis run()
    {
        FunctionAnalysis out;
        out.accepted = true;
        out.piecewise = true;
        out.windowFrom = from_;
        out.windowTo = to_;
        // The whole line is claimed only on the exact route; otherwise the lists cover the window.
        out.scope = exact_ ? Scope::WholeLine : Scope::Window;
        out.domainWhole = exact_;
        out.infinityDecided = exact_;

        Interval window;
        // With exact_ the window stays without ends, so common leaves each stretch whole;
        // otherwise stretches are cut to [from, to].
        if (!exact_) window = Interval{from_, to_, true, true};
        std::vector<Interval> domain;
        std::vector<double> zeros, poles;
        bool rangeKnown = true;
        std::vector<std::pair<ImageEnd, ImageEnd>> images;
        for (const PieceStretch& s : layout_.stretches) {
            const Interval stretch{endOrNone(s.from), endOrNone(s.to), s.fromClosed, s.toClosed};
            const std::optional<Interval> span = common(stretch, window);
            // A stretch that lies wholly outside the window contributes nothing.
            if (!span) continue;
            const PieceOnStretch p = study(s.piece, *span, out);
            studied_.push_back(p);
            domain.insert(domain.end(), p.domain.begin(), p.domain.end());
            // A single piece whose image cannot be assembled leaves the whole range undecided.
            if (!imagesOf(p, images)) rangeKnown = false;
        }
        // The order of these calls matters: study has already filled studied_, which sideAt reads
        // for directions. The boundary pass may clear listsDecided, which wholeProperties checks
        // before giving the range.
        monotonicIntervals(out);
        boundaryPoints(out, zeros, poles);
        interiorPoints(out, zeros, poles);
        std::sort(zeros.begin(), zeros.end());
        // The same x can be a zero both at a stretch end and inside a piece's own analysis, so
        // duplicates are removed.
        zeros.erase(std::unique(zeros.begin(), zeros.end(), sameValue), zeros.end());
        for (double z : zeros) out.zeros.push_back({z, std::nullopt});
        std::sort(out.extrema.begin(), out.extrema.end(), [](const Extremum& a, const Extremum& b) { return a.x < b.x; });
        // A boundary extremum and an interior one at nearly the same x are listed once, and the
        // first one after sorting is kept.
        out.extrema.erase(std::unique(out.extrema.begin(), out.extrema.end(),
                                      [](const Extremum& a, const Extremum& b) { return closeValues(a.x, b.x); }),
                          out.extrema.end());
        std::sort(poles.begin(), poles.end());
        poles.erase(std::unique(poles.begin(), poles.end(), sameValue), poles.end());
        for (double v : poles) out.vertical.push_back({v, std::nullopt});
        wholeProperties(out, domain, rangeKnown, images);
        return out;
    }

    // Monotonic intervals in order, joined across continuous boundaries.
    void monotonicIntervals(FunctionAnalysis& out) const
    {
        std::vector<std::pair<Interval, int>> mono;
        for (const PieceOnStretch& p : studied_) mono.insert(mono.end(), p.monotonic.begin(), p.monotonic.end());
        std::sort(mono.begin(), mono.end(), [](const auto& a, const auto& b) { return lowOf(a.first) < lowOf(b.first); });
        std::vector<std::pair<Interval, int>> runs;
        for (const auto& m : mono) {
            // A run is extended only by the next interval in sorted order. Both must have the same
            // direction and meet at a finite x where f is continuous. For example, x on x<0 and 2x
            // on x≥0 rise on (-∞,0) and [0,∞), which join into one run.
            if (!runs.empty() && runs.back().second == m.second && highOf(runs.back().first) == lowOf(m.first) &&
                std::isfinite(lowOf(m.first)) && continuousAt(lowOf(m.first))) {
                runs.back().first.to = m.first.to;
                runs.back().first.toClosed = m.first.toClosed;
                continue;
            }
            runs.push_back(m);
        }
        // A run that stops short of a boundary where the function is
        // continuous also holds at the boundary itself (|x| falls on
        // (-∞, 0], not only on (-∞, 0)).
        for (auto& [i, dir] : runs) {
            if (i.from && !i.fromClosed && continuousAt(*i.from)) i.fromClosed = true;
            if (i.to && !i.toClosed && continuousAt(*i.to)) i.toClosed = true;
        }
        std::vector<Interval> up, down;
        for (const auto& [i, dir] : runs) (dir > 0 ? up : down).push_back(i);
        out.increasing = entries(up);
        out.decreasing = entries(down);
    }

    // The ends of the stretches: continuity, extrema, inflections, zeros
    // and poles there.
    void boundaryPoints(FunctionAnalysis& out, std::vector<double>& zeros, std::vector<double>& poles) const
    {
        // Every finite stretch end is a candidate boundary, taken once even when two stretches
        // share it.
        std::vector<double> ends;
        for (const PieceStretch& st : layout_.stretches)
            for (double e : {st.from, st.to})
                if (std::isfinite(e)) ends.push_back(e);
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        for (double b : ends) {
            // Off the exact route, boundaries outside the window are not examined.
            if (!exact_ && (b < from_ || b > to_)) continue;
            const Side left = sideAt(b, -1), right = sideAt(b, +1);
            const std::optional<double> y = valueAt(b);
            // A zero is counted from f's own value at b, not from a limit.
            if (y && std::fabs(*y) <= 1e-12) zeros.push_back(b);
            for (const Side& sd : {left, right})
                if (sd.present && sd.limit.infinite()) poles.push_back(b);
            // A join is reported only where the function has values on both sides of b.
            if (!left.present || !right.present) continue;
            FunctionAnalysis::Join j;
            j.x = b;
            if (left.limit.kind == Limit::Kind::Undecided || right.limit.kind == Limit::Kind::Undecided)
                j.kind = FunctionAnalysis::Join::Kind::Undecided;
            else j.kind = continuousAt(b) ? FunctionAnalysis::Join::Kind::Continuous : FunctionAnalysis::Join::Kind::Discontinuous;
            out.joins.push_back(j);
            // Without a value at b there can be no extremum or inflection at b itself.
            if (!y) continue;
            if (j.kind == FunctionAnalysis::Join::Kind::Continuous && concavityChanges(b, left.piece, right.piece)) {
                out.inflections.push_back({b, std::nullopt});
                out.inflectionValues.push_back(*y);
            }
            // An extremum exists where both sides lie on the same side of f(b). For x on x<0 and
            // -x on x≥0 at b=0, the left limit 0 equals y, and the left side is rising, so l = -1.
            // The right side is falling, so r = -1, and l = r = -1 gives a maximum at (0,0). A
            // value of 2 on either side leaves the lists undecided.
            const int l = beside(left, *y, -1), r = beside(right, *y, +1);
            if (l == 2 || r == 2) out.listsDecided = false;
            else if (l != 0 && l == r) out.extrema.push_back(Extremum{b, *y, l < 0, std::nullopt});
        }
    }

    // Zeros, extrema, poles and inflections the pieces have inside their
    // stretches.
    void interiorPoints(FunctionAnalysis& out, std::vector<double>& zeros, std::vector<double>& poles)
    {
        for (const PieceOnStretch& p : studied_) {
            // These are the same cached analyses that study used, so each piece is analysed only
            // once per range.
            const FunctionAnalysis& a = pieceAnalysis(p.piece, p.span);
            for (const PointEntry& z : a.zeros)
                if (inside(p.span, z.x)) zeros.push_back(z.x);
            for (const Extremum& e : a.extrema)
                if (strictlyInside(p.span, e.x) && !(!exact_ && (e.x <= from_ || e.x >= to_))) out.extrema.push_back(e);
            for (const PointEntry& v : a.vertical)
                if (strictlyInside(p.span, v.x)) poles.push_back(v.x);
            for (std::size_t k = 0; k < a.inflections.size(); ++k)
                if (strictlyInside(p.span, a.inflections[k].x)) {
                    out.inflections.push_back(a.inflections[k]);
                    out.inflectionValues.push_back(a.inflectionValues[k]);
                }
        }
        // In order along x, each with its value.
        std::vector<std::pair<double, double>> points;
        // Inflections and their values are sorted as pairs so each value stays with its x. Any
        // step that a piece analysis gave is dropped when they are written back.
        for (std::size_t k = 0; k < out.inflections.size(); ++k)
            points.push_back({out.inflections[k].x, out.inflectionValues[k]});
        std::sort(points.begin(), points.end());
        out.inflections.clear();
        out.inflectionValues.clear();
        for (const auto& [x, y] : points) {
            out.inflections.push_back({x, std::nullopt});
            out.inflectionValues.push_back(y);
        }
    }

    // The domain, range, greatest and least values, asymptotes at infinity,
    // parity, period and y-intercept, once the lists are known.
    void wholeProperties(FunctionAnalysis& out, const std::vector<Interval>& domain, bool rangeKnown,
                         const std::vector<std::pair<ImageEnd, ImageEnd>>& images) const
    {
        // The domain pieces from all stretches are merged where they touch, so stretches that
        // share a held end make one interval.
        out.domain = entries(joined(domain));
        // The range is given only when the domain, every piece's image and the lists are all
        // decided.
        if (out.domainDecided && rangeKnown && out.listsDecided) {
            out.rangeDecided = true;
            out.range = entries(rangeOf(images));
            if (!out.range.empty()) {
                // Joined intervals are disjoint and sorted by low end, so the last one holds the
                // greatest values and the first one holds the least. An end that is held is a
                // greatest or least value.
                const Interval& top = out.range.back().interval;
                const Interval& bottom = out.range.front().interval;
                if (top.to && top.toClosed) out.maximum = *top.to;
                if (bottom.from && bottom.fromClosed) out.minimum = *bottom.from;
            }
        }
        if (exact_) asymptotesAtInfinity(out);
        out.parity = parityOf(out);
        out.period = periodOf(out);
        // A restricted function has a y-intercept only if 0 lies in its x range.
        if (!restricted_ || (from_ <= 0 && 0 <= to_))
            if (const std::optional<double> y0 = valueAt(0)) out.yIntercept = *y0;
    }

private:
    // One side of a boundary: the piece there and the limit it comes to.
    struct Side {
        bool present = false;
        int piece = -1;
        Limit limit;
        int direction = 0;  // how the function runs just beside the boundary
    };

    // The cache key is the piece together with the x range it is studied on. Each analysis sits
    // behind a shared_ptr, so the references returned stay valid when cache_ grows and its entries
    // move.
    const FunctionAnalysis& pieceAnalysis(int piece, const Interval& span)
    {
        // A quotient of polynomials is studied once on the whole line;
        // another piece on its stretch within the window.
        const double lo = exact_ ? from_ : std::max(from_, lowOf(span));
        // On the exact route every piece is analysed unrestricted over the whole window and then
        // cut to its stretch later.
        const double hi = exact_ ? to_ : std::min(to_, highOf(span));
        for (const auto& c : cache_)
            if (c.piece == piece && c.lo == lo && c.hi == hi) return *c.analysis;
        FunctionAnalysis a;
        // An empty range leaves a default analysis, which is not accepted, so study marks the
        // domain and lists undecided.
        if (lo < hi) a = analyseTree(trees_[static_cast<std::size_t>(piece)], lo, hi, !exact_);
        cache_.push_back({piece, lo, hi, std::make_shared<FunctionAnalysis>(std::move(a))});
        return *cache_.back().analysis;
    }

    PieceOnStretch study(int piece, const Interval& span, FunctionAnalysis& out)
    {
        PieceOnStretch p;
        p.piece = piece;
        p.span = span;
        const double lo = lowOf(span), hi = highOf(span);
        // A stretch that is a single point has that point in its domain only if the piece has a
        // finite value there.
        if (lo == hi) {
            if (std::isfinite(F(piece, lo))) p.domain.push_back(span);
            return p;
        }
        const FunctionAnalysis& a = pieceAnalysis(piece, span);
        // One piece that could not be analysed leaves the domain and the lists of the whole
        // function undecided.
        if (!a.accepted || !a.domainDecided) {
            out.domainDecided = false;
            out.listsDecided = false;
            return p;
        }
        if (!a.listsDecided) out.listsDecided = false;
        for (const IntervalEntry& d : a.domain)
            if (const auto c = common(d.interval, span)) p.domain.push_back(*c);
        for (const IntervalEntry& i : a.increasing)
            if (const auto c = common(i.interval, span); c && lowOf(*c) < highOf(*c)) p.monotonic.push_back({*c, +1});
        for (const IntervalEntry& i : a.decreasing)
            if (const auto c = common(i.interval, span); c && lowOf(*c) < highOf(*c)) p.monotonic.push_back({*c, -1});
        std::sort(p.monotonic.begin(), p.monotonic.end(),
                  [](const auto& x, const auto& y) { return lowOf(x.first) < lowOf(y.first); });
        // A piece that is 0 all along a stretch has zeros without end.
        if (a.zeroEverywhere && std::any_of(p.domain.begin(), p.domain.end(), [](const Interval& d) { return lowOf(d) < highOf(d); }))
            out.listsDecided = false;
        return p;
    }

    // The compiled value of one piece; a non-finite result means the piece has no value at x.
    double F(int piece, double x) const { return compiled_[static_cast<std::size_t>(piece)].evaluate(x); }

    std::optional<double> valueAt(double x) const
    {
        // pieceAt gives the piece that owns x, or a negative number where none does.
        const int piece = layout_.pieceAt(x);
        if (piece < 0) return std::nullopt;
        const double v = F(piece, x);
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }

    // The limit of a piece at x from one side (side -1: from the left).
    Limit limitOf(int piece, double x, int side) const
    {
        const double v = F(piece, x);
        // Where the piece has a value it is continuous (but for "\").
        if (std::isfinite(v) && !wholeDivision_[static_cast<std::size_t>(piece)]) return Limit{Limit::Kind::Finite, v};
        const int p = piece;
        return limitAt([this, p](double u) { return F(p, u); }, x, side);
    }

    Side sideAt(double b, int side) const
    {
        Side s;
        // The probe sits a relative 1e-9 beside b to find which piece rules that side; for b=2 it
        // sits 3e-9 away.
        const double h = 1e-9 * (1 + std::fabs(b));
        const double near = b + side * h;
        // Off the exact route, a side outside the window is absent.
        if (!exact_ && (near < from_ || near > to_)) return s;
        s.piece = layout_.pieceAt(near);
        if (s.piece < 0 || !std::isfinite(F(s.piece, near))) return s;
        s.present = true;
        s.limit = limitOf(s.piece, b, side);
        // The direction comes from a studied interval of the same piece that ends at b on the left
        // or starts at b on the right.
        for (const PieceOnStretch& p : studied_)
            for (const auto& [i, dir] : p.monotonic)
                if (p.piece == s.piece && (side < 0 ? highOf(i) == b && lowOf(i) < b : lowOf(i) == b && highOf(i) > b))
                    s.direction = dir;
        return s;
    }

    // Whether the graph bends one way just left of b and the other way just
    // right of it (the pieces' second derivatives of opposite signs).
    bool concavityChanges(double b, int left, int right) const
    {
        // Both second derivatives are taken a relative 1e-6 away from b. Each must be finite and
        // larger than 1e-9 in size, so a flat side never counts as a change.
        const double h = 1e-6 * (1 + std::fabs(b));
        const double l = secondDerivatives_[static_cast<std::size_t>(left)].evaluate(b - h);
        const double r = secondDerivatives_[static_cast<std::size_t>(right)].evaluate(b + h);
        return std::isfinite(l) && std::isfinite(r) && std::fabs(l) > 1e-9 && std::fabs(r) > 1e-9 && (l < 0) != (r < 0);
    }

    bool continuousAt(double b) const
    {
        // Continuity needs a value at b and finite limits on both sides that match it. A boundary
        // with no piece on one side is never continuous.
        const std::optional<double> y = valueAt(b);
        if (!y) return false;
        const Side l = sideAt(b, -1), r = sideAt(b, +1);
        const auto reaches = [&](const Side& s) {
            return s.present && s.limit.kind == Limit::Kind::Finite && closeValues(s.limit.value, *y);
        };
        return reaches(l) && reaches(r);
    }

    // Whether the values just beside b on one side lie below (-1) or above
    // (+1) f(b) = y; 0 when neither, 2 when it cannot be told.
    static int beside(const Side& s, double y, int side)
    {
        // An infinite limit puts that side above or below f(b) whatever its sign.
        if (s.limit.kind == Limit::Kind::Undecided) return 2;
        if (s.limit.kind == Limit::Kind::PlusInfinity) return +1;
        if (s.limit.kind == Limit::Kind::MinusInfinity) return -1;
        if (!closeValues(s.limit.value, y)) return s.limit.value < y ? -1 : +1;
        // Equal: the way the function runs towards b decides.
        if (s.direction == 0) return 0;
        return side < 0 ? -s.direction : s.direction;
    }

    // The image end at one end of a monotonic interval. side is +1 at its left end and -1 at its
    // right end; known is cleared when a limit cannot be told.
    ImageEnd endOf(int piece, const std::optional<double>& at, bool closed, int side, bool& known) const
    {
        if (!at) {
            // A missing end means x runs to infinity in the direction opposite to side.
            const int dir = -side;
            if (const auto& r = rational_[static_cast<std::size_t>(piece)]) {
                // The degree difference decides: below 0 the limit is 0, and at 0 it is the ratio
                // of the leading coefficients. Above 0 the end is infinite with the sign of that
                // ratio, flipped for odd differences towards -∞. For x³ at the left end, the
                // difference 3 is odd and the direction is -∞, so the end is -∞.
                const int diff = r->numerator.degree() - r->denominator.degree();
                if (diff < 0) return {0, false};
                const double lead = r->numerator.leading() / r->denominator.leading();
                if (diff == 0) return {lead, false};
                const double sign = lead * ((diff % 2 != 0 && dir < 0) ? -1 : 1);
                return {sign > 0 ? kInf : -kInf, false};
            }
            const int p = piece;
            const Limit l = limitAtInfinity([this, p](double u) { return F(p, u); }, dir);
            if (l.kind == Limit::Kind::Undecided) known = false;
            if (l.infinite()) return {l.kind == Limit::Kind::PlusInfinity ? kInf : -kInf, false};
            return {l.value, false};
        }
        const double v = F(piece, *at);
        // A closed end with a finite value is attained; otherwise the limit from inside the
        // interval is used, and it is not attained.
        if (closed && std::isfinite(v)) return {v, true};
        const Limit l = limitOf(piece, *at, side);
        if (l.kind == Limit::Kind::Undecided) known = false;
        if (l.infinite()) return {l.kind == Limit::Kind::PlusInfinity ? kInf : -kInf, false};
        return {l.value, false};
    }

    // The piece's images on its monotonic intervals (a constant piece: its
    // value); false when they do not cover its domain on the stretch.
    bool imagesOf(const PieceOnStretch& p, std::vector<std::pair<ImageEnd, ImageEnd>>& images) const
    {
        for (const Interval& d : p.domain) {
            if (lowOf(d) == highOf(d) || constant_[static_cast<std::size_t>(p.piece)]) {
                // A single point or a constant piece takes one value at one x. That x is the point
                // itself, the midpoint of a bounded interval, one unit inside a single finite end
                // (x=4 on [3,∞)), or 0 on the whole line.
                const double x = lowOf(d) == highOf(d) ? lowOf(d)
                                 : std::isfinite(lowOf(d))   ? (std::isfinite(highOf(d)) ? (lowOf(d) + highOf(d)) / 2 : lowOf(d) + 1)
                                                      : (std::isfinite(highOf(d)) ? highOf(d) - 1 : 0);
                const double v = F(p.piece, x);
                if (!std::isfinite(v)) return false;
                images.push_back({{v, true}, {v, true}});
                continue;
            }
            // The monotonic intervals within d must run from end to end.
            double reached = lowOf(d);
            for (const auto& [i, dir] : p.monotonic) {
                if (!(lowOf(i) >= lowOf(d) && highOf(i) <= highOf(d))) continue;
                // The monotonic intervals must cover d without gaps, each starting where the last
                // one ended; otherwise part of the image would be unknown.
                if (lowOf(i) != reached) return false;
                reached = highOf(i);
                bool known = true;
                const ImageEnd a = endOf(p.piece, i.from, i.fromClosed, +1, known);
                const ImageEnd b = endOf(p.piece, i.to, i.toClosed, -1, known);
                if (!known) return false;
                // On a falling interval the right end has the lower value, so the pair is swapped
                // to put the lower end first.
                images.push_back(a.value <= b.value ? std::pair{a, b} : std::pair{b, a});
            }
            if (reached != highOf(d)) return false;
        }
        return true;
    }

    static std::vector<Interval> rangeOf(std::vector<std::pair<ImageEnd, ImageEnd>> images)
    {
        // Ends below 1e-13 in size become 0. Each end then takes the last listed end within
        // closeValues of it, so nearly equal ends become identical and joined can merge intervals
        // that touch.
        const auto snapped = [](double v) { return std::fabs(v) < 1e-13 ? 0.0 : v; };
        std::vector<Interval> parts;
        for (const auto& [lo, hi] : images) {
            Interval i;
            i.from = endOrNone(snapped(lo.value));
            i.to = endOrNone(snapped(hi.value));
            i.fromClosed = i.from.has_value() && lo.attained;
            i.toClosed = i.to.has_value() && hi.attained;
            parts.push_back(i);
        }
        // Ends equal to within rounding count as one.
        std::vector<double> ends;
        for (const Interval& i : parts)
            for (const auto& e : {i.from, i.to})
                if (e) ends.push_back(*e);
        for (Interval& i : parts)
            for (std::optional<double>* e : {&i.from, &i.to})
                if (*e)
                    for (double v : ends)
                        if (closeValues(v, **e)) **e = v;
        return joined(parts);
    }

    // Horizontal and oblique asymptotes of the pieces that reach ±∞.
    void asymptotesAtInfinity(FunctionAnalysis& out) const
    {
        // Only the first and last stretches can reach ±∞. exact_ guarantees that each piece has a
        // polynomial quotient, so r is set.
        for (const PieceStretch* s : {&layout_.stretches.front(), &layout_.stretches.back()}) {
            if (std::isfinite(s->from) && std::isfinite(s->to)) continue;
            const auto& r = rational_[static_cast<std::size_t>(s->piece)];
            const Polynomial &p = r->numerator, &q = r->denominator;
            const int diff = p.degree() - q.degree();
            const Polynomial quotient = p.quotient(q);
            const Polynomial rest = p - quotient * q;
            bool exactQuotient = true;
            for (double c : rest.coefficients()) exactQuotient = exactQuotient && std::fabs(c) <= 1e-12 * (1 + std::fabs(p.leading()));
            // A quotient that divides exactly is a polynomial and gets no asymptote from this
            // step; neither does a zero numerator.
            if (p.isZero() || exactQuotient) continue;
            // A horizontal line is y=0 when the numerator has the lower degree, or the ratio of
            // the leading coefficients when the degrees match; (2x²+1)/x² gives y=2.
            if (diff < 0 || diff == 0) {
                const double h = diff < 0 ? 0 : p.leading() / q.leading();
                if (std::none_of(out.horizontal.begin(), out.horizontal.end(), [&](double v) { return closeValues(v, h); }))
                    out.horizontal.push_back(h);
            } else if (diff == 1) {
                // When the numerator has one degree more, the polynomial quotient is the oblique
                // line. (x²+1)/x has quotient x and remainder 1, which gives k=1, b=0.
                const Oblique o{quotient.coefficient(1), quotient.coefficient(0)};
                if (std::none_of(out.oblique.begin(), out.oblique.end(),
                                 [&](const Oblique& v) { return closeValues(v.k, o.k) && closeValues(v.b, o.b); }))
                    out.oblique.push_back(o);
            }
        }
        std::sort(out.horizontal.begin(), out.horizontal.end());
    }

    // f(-x) against f(x): exactly, quotient against quotient, between the
    // boundaries and their mirror images; a clear counterexample settles
    // "neither" in any case.
    Parity parityOf(const FunctionAnalysis& out) const
    {
        // The probes are 0, each |boundary|, and three points in each gap after a mark, with the
        // last gap running 2 past the greatest mark. Boundaries {-1, 2} give marks 0, 1, 2 and
        // probes such as 0.5, 1.5 and 3.
        std::vector<double> marks{0};
        for (double b : layout_.boundaries) marks.push_back(std::fabs(b));
        std::sort(marks.begin(), marks.end());
        marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
        std::vector<double> probes = marks;
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const double next = k + 1 < marks.size() ? marks[k + 1] : marks[k] + 2;
            for (double t : {0.137, 0.5, 0.911}) probes.push_back(marks[k] + t * (next - marks[k]));
        }
        if (!exact_) {
            // Off the exact route, probes are kept only where both x and -x lie in the window.
            probes.erase(std::remove_if(probes.begin(), probes.end(), [&](double x) { return x > std::min(-from_, to_); }),
                         probes.end());
        }
        bool even = true, odd = true;
        for (double x : probes) {
            const std::optional<double> u = valueAt(x), v = valueAt(-x);
            // A value on one side but not its mirror rules out both parities.
            if (u.has_value() != v.has_value()) return Parity::Neither;
            if (!u) continue;
            if (!closeValues(*u, *v)) even = false;
            if (!closeValues(*u, -*v)) odd = false;
        }
        if (!even && !odd) return Parity::Neither;
        // Off the exact route, agreement at the probes does not prove a parity.
        if (!exact_ || !out.domainDecided) return Parity::Undecided;
        // Exactly: on each open stretch between marks, the quotients.
        for (std::size_t k = 0; k < marks.size(); ++k) {
            // One x inside each stretch between marks, or one unit past the last mark, picks the
            // pieces that rule x and -x there.
            const double x = k + 1 < marks.size() ? (marks[k] + marks[k + 1]) / 2 : marks[k] + 1;
            const int a = layout_.pieceAt(x), b = layout_.pieceAt(-x);
            if ((a < 0) != (b < 0)) return Parity::Neither;
            if (a < 0) continue;
            const Rational& p = *rational_[static_cast<std::size_t>(a)];
            const Rational q = mirrored(*rational_[static_cast<std::size_t>(b)]);
            // p(x) = ±q(-x): p.num * q.den ∓ q.num * p.den = 0.
            const Polynomial a1 = p.numerator * q.denominator, a2 = q.numerator * p.denominator;
            if (even && !nearlyZero(a1 - a2, a1, a2)) even = false;
            if (odd && !nearlyZero(a1 + a2, a1, a2)) odd = false;
        }
        if (even && odd) return Parity::Both;
        if (even) return Parity::Even;
        if (odd) return Parity::Odd;
        return Parity::Neither;
    }

    // d is 0 but for rounding, against the sizes of a and b.
    static bool nearlyZero(const Polynomial& d, const Polynomial& a, const Polynomial& b)
    {
        // The tolerance scales with the largest coefficient of either product, and at least with
        // 1.
        double scale = 1;
        for (const Polynomial* p : {&a, &b})
            for (double c : p->coefficients()) scale = std::max(scale, std::fabs(c));
        return std::all_of(d.coefficients().begin(), d.coefficients().end(),
                           [&](double c) { return std::fabs(c) <= 1e-12 * scale; });
    }

    // r(-x).
    static Rational mirrored(const Rational& r)
    {
        const auto flip = [](const Polynomial& p) {
            std::vector<double> c = p.coefficients();
            // Negating each odd-power coefficient turns p(x) into p(-x); 1+2x+3x² becomes
            // 1-2x+3x².
            for (std::size_t k = 1; k < c.size(); k += 2) c[k] = -c[k];
            return Polynomial(c);
        };
        return Rational{flip(r.numerator), flip(r.denominator)};
    }

    Period periodOf(const FunctionAnalysis& out) const
    {
        // This never reports a period: it settles "not periodic" where it can and otherwise leaves
        // the period undecided.
        if (restricted_) return {Period::Kind::NotPeriodic, 0};
        // A domain with finitely many ends, other than R, repeats none of them.
        if (out.domainDecided && exact_ && !out.domain.empty() &&
            !(out.domain.size() == 1 && !out.domain[0].interval.from && !out.domain[0].interval.to))
            return {Period::Kind::NotPeriodic, 0};
        // A quotient of polynomials that is not constant on a stretch that
        // runs to infinity never repeats there.
        for (const PieceStretch& s : layout_.stretches)
            if ((!std::isfinite(s.from) || !std::isfinite(s.to)) && rational_[static_cast<std::size_t>(s.piece)] &&
                !constant_[static_cast<std::size_t>(s.piece)])
                return {Period::Kind::NotPeriodic, 0};
        return {Period::Kind::Undecided, 0};
    }

    struct Cached {
        int piece;
        double lo, hi;
        std::shared_ptr<FunctionAnalysis> analysis;
    };

    PieceLayout layout_;
    double from_, to_;
    bool restricted_;
    // Set once in the constructor; it selects between whole-line and window results everywhere
    // else.
    bool exact_ = false;
    std::vector<ExprTree> trees_;
    std::vector<std::optional<Rational>> rational_;
    std::vector<bool> constant_, wholeDivision_;
    std::vector<CompiledExpression> compiled_, secondDerivatives_;
    // Filled by run in stretch order; sideAt and monotonicIntervals read it afterwards.
    std::vector<PieceOnStretch> studied_;
    std::vector<Cached> cache_;
};

}  // namespace

FunctionAnalysis analysePiecewise(const ExprTree& tree, double from, double to, bool restricted)
{
    // pieceLayout turns the conditions into stretches of x. If it fails or finds no stretch, the
    // function is treated as unreadable here.
    std::optional<PieceLayout> layout = pieceLayout(tree);
    if (layout && !layout->stretches.empty()) return PiecewiseStudy(std::move(*layout), from, to, restricted).run();
    // Conditions of another form: only the value at 0 is told.
    FunctionAnalysis out;
    out.accepted = true;
    out.piecewise = true;
    out.windowFrom = from;
    out.windowTo = to;
    // Nothing is claimed about the domain or the lists; only the y-intercept is evaluated.
    out.listsDecided = false;
    out.domainDecided = false;
    if (!restricted || (from <= 0 && 0 <= to)) {
        const double y0 = CompiledExpression::fromTree(tree).evaluate(0);
        if (std::isfinite(y0)) out.yIntercept = y0;
    }
    return out;
}

}  // namespace zel::analysis
