/*
 * Samples a curve given by a parameter into polyline pieces in surface twips. sample takes
 * kInitialSamples even steps over [t0, t1], and Walk::interval halves each step recursively.
 * interval appends points through lineTo or starts a new polyline through penDown. penUp clips the
 * current polyline to the surface grown by kMargin and keeps the parts that have at least two
 * points; finish does the last penUp. Walk counts its evaluations, and once they pass kBudget
 * every interval is taken as flat, which bounds the work of one pass.
 */
#include "view/plot/parametric_plot.h"

#include <cmath>

namespace zel {

namespace {

bool finite(const SurfacePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

class Walk {
public:
    // This rectangle, the surface grown by kMargin on each side, serves both the off-surface
    // shortcut and the final clipping.
    Walk(const ParametricSampler::Point& point, const ViewTransform& t) : point_(point), t_(t)
    {
        const double m = CurveSampler::kMargin;
        left_ = -m;
        top_ = -m;
        right_ = t.width() + m;
        bottom_ = t.height() + m;
    }

    SurfacePoint at(double t)
    {
        ++evaluations_;
        const CoordinatePoint c = point_(t);
        // A point without a value becomes a NaN surface point, which finite() rejects.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return {std::nan(""), std::nan("")};
        const SurfacePoint s = t_.toSurface(c.x, c.y);
        // Far beyond the surface the twips are kept to a size every
        // painter and the clipping handle.
        constexpr double kFar = 1e9;
        if (std::abs(s.x) > kFar || std::abs(s.y) > kFar) return {std::nan(""), std::nan("")};
        return s;
    }

    void start(double t, const SurfacePoint& p)
    {
        // A first point without a value leaves the pen up; the first finite point after it is
        // placed by interval's domain-edge bisection.
        if (finite(p)) penDown(p);
        (void)t;
    }

    // From (ta, pa), already placed, to (tb, pb).
    void interval(double ta, const SurfacePoint& pa, double tb, const SurfacePoint& pb, int depth)
    {
        const bool fa = finite(pa), fb = finite(pb);
        // Neither end has a value, so nothing is drawn on this interval.
        if (!fa && !fb) return;
        const double tm = (ta + tb) / 2;
        if (fa != fb) {
            // The edge of the domain: the last point with a value.
            if (depth >= ParametricSampler::kMaxDepth + 8) {
                if (fb) penDown(pb);
                else penUp();
                return;
            }
            const SurfacePoint pm = at(tm);
            interval(ta, pa, tm, pm, depth + 1);
            interval(tm, pm, tb, pb, depth + 1);
            return;
        }
        const double chord = std::hypot(pb.x - pa.x, pb.y - pa.y);
        // When both ends are beyond the same side of the rectangle, the chord lies wholly outside
        // it. It is appended without refinement, and clipping drops it later.
        if (outside(pa) && outside(pb) && sameSideOutside(pa, pb)) {
            lineTo(pb);
            return;
        }
        const SurfacePoint pm = at(tm);
        // A middle without a value makes one or both halves domain-edge cases.
        if (!finite(pm)) {
            interval(ta, pa, tm, pm, depth + 1);
            interval(tm, pm, tb, pb, depth + 1);
            return;
        }
        // The deviation is the distance of the middle point from the chord's midpoint. For
        // example, pa (0, 0), pb (300, 0) and pm (150, 4) give 4 twips.
        const double deviation = std::hypot(pm.x - (pa.x + pb.x) / 2, pm.y - (pa.y + pb.y) / 2);
        // Past the budget (a range of very many turns) chords are drawn as
        // they are, so a pass always ends soon.
        const bool flat = (deviation <= ParametricSampler::kTolerance && chord <= ParametricSampler::kLongestChord) ||
                          evaluations_ > ParametricSampler::kBudget;
        if (flat) {
            lineTo(pb);
            return;
        }
        // At depth 18 an interval is 2^18 times shorter than a first step.
        if (depth >= ParametricSampler::kMaxDepth) {
            // Still long after so many halvings: a pole or a jump.
            if (chord > 4 * kTwipsPerPixel) {
                penUp();
                penDown(pb);
            } else {
                lineTo(pb);
            }
            return;
        }
        interval(ta, pa, tm, pm, depth + 1);
        interval(tm, pm, tb, pb, depth + 1);
    }

    CurvePieces finish()
    {
        penUp();
        // The pieces are moved out, so a Walk serves one pass only.
        return std::move(pieces_);
    }

private:
    bool outside(const SurfacePoint& p) const { return p.x < left_ || p.x > right_ || p.y < top_ || p.y > bottom_; }
    bool sameSideOutside(const SurfacePoint& a, const SurfacePoint& b) const
    {
        return (a.x < left_ && b.x < left_) || (a.x > right_ && b.x > right_) || (a.y < top_ && b.y < top_) ||
               (a.y > bottom_ && b.y > bottom_);
    }
    void penDown(const SurfacePoint& p)
    {
        penUp();
        current_.push_back(p);
    }
    void lineTo(const SurfacePoint& p)
    {
        if (current_.empty()) current_.push_back(p);
        else current_.push_back(p);
    }
    void penUp()
    {
        // A single point never becomes a piece.
        if (current_.size() >= 2) {
            for (CurvePiece& piece : clipPolyline(current_, left_, top_, right_, bottom_))
                if (piece.size() >= 2) pieces_.push_back(std::move(piece));
        }
        current_.clear();
    }

    const ParametricSampler::Point& point_;
    ViewTransform t_;
    long evaluations_ = 0;
    double left_, top_, right_, bottom_;
    CurvePiece current_;
    CurvePieces pieces_;
};

}  // namespace

ParametricSampler::ParametricSampler(Point point, const ViewTransform& transform)
    : point_(std::move(point)), transform_(transform)
{
}

std::optional<CurvePieces> ParametricSampler::sample(double t0, double t1,
                                                     const CurveSampler::Progress& keepGoing) const
{
    Walk walk(point_, transform_);
    // A non-finite range gives no pieces.
    if (!(std::isfinite(t0) && std::isfinite(t1))) return CurvePieces{};
    // When t0 == t1 there are no steps. Only the first point is placed, and finish's penUp drops
    // it, so the result is empty.
    const int n = t0 == t1 ? 0 : kInitialSamples;
    double ta = t0;
    SurfacePoint pa = walk.at(ta);
    walk.start(ta, pa);
    for (int k = 1; k <= n; ++k) {
        // The last step takes t1 exactly, so the range's end is sampled without rounding.
        const double tb = k == n ? t1 : t0 + (t1 - t0) * k / n;
        const SurfacePoint pb = walk.at(tb);
        walk.interval(ta, pa, tb, pb, 0);
        ta = tb;
        pa = pb;
        // Progress is checked every 256 steps, 8 times per pass. Stopping returns no value and
        // discards the pieces drawn so far.
        if (keepGoing && k % 256 == 0 && !keepGoing(static_cast<double>(k) / n)) return std::nullopt;
    }
    return walk.finish();
}

// Without keepGoing the loop never stops early, so the optional always holds a value.
CurvePieces ParametricSampler::sample(double t0, double t1) const { return *sample(t0, t1, nullptr); }

}  // namespace zel
