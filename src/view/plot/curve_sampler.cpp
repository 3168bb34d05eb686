#include "view/plot/curve_sampler.h"

#include "engine/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zel {

ColumnRange functionColumns(const ItemTable& table, int row, const ViewTransform& transform)
{
    ColumnRange r{0, transform.width()};
    if (const std::optional<double> xMin = parseNumber(table.xMin(row)))
        r.left = std::max(r.left, transform.originX() + *xMin * transform.unit());
    if (const std::optional<double> xMax = parseNumber(table.xMax(row)))
        r.right = std::min(r.right, transform.originX() + *xMax * transform.unit());
    return r;
}

CurvePieces clipPolyline(const CurvePiece& polyline, double left, double top, double right, double bottom)
{
    CurvePieces out;
    CurvePiece current;
    const auto flush = [&] {
        if (current.size() >= 2) out.push_back(std::move(current));
        current.clear();
    };
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const SurfacePoint p = polyline[i], q = polyline[i + 1];
        // Liang-Barsky; a cut point lies exactly on the border it crosses.
        double t0 = 0, t1 = 1;
        const double dx = q.x - p.x, dy = q.y - p.y;
        enum Border { None, Left, Right, Top, Bottom } b0 = None, b1 = None;
        const auto edge = [&](double num, double den, Border border) {
            if (den == 0) return num >= 0;
            const double t = num / den;
            if (den > 0) {
                if (t < t0) return false;
                if (t < t1) t1 = t, b1 = border;
            } else {
                if (t > t1) return false;
                if (t > t0) t0 = t, b0 = border;
            }
            return true;
        };
        // p + t d inside: left <= x, x <= right, top <= y, y <= bottom.
        const bool visible = edge(right - p.x, dx, Right) && edge(p.x - left, -dx, Left) &&
                             edge(bottom - p.y, dy, Bottom) && edge(p.y - top, -dy, Top) && t0 <= t1;
        if (!visible) {
            flush();
            continue;
        }
        const auto cut = [&](double t, Border border) {
            SurfacePoint c{p.x + t * dx, p.y + t * dy};
            if (border == Left) c.x = left;
            if (border == Right) c.x = right;
            if (border == Top) c.y = top;
            if (border == Bottom) c.y = bottom;
            c.x = std::clamp(c.x, left, right);
            c.y = std::clamp(c.y, top, bottom);
            return c;
        };
        const SurfacePoint a = t0 > 0 ? cut(t0, b0) : p;
        const SurfacePoint b = t1 < 1 ? cut(t1, b1) : q;
        if (t0 > 0) flush();
        if (current.empty()) current.push_back(a);
        current.push_back(b);
        if (t1 < 1) flush();
    }
    flush();
    return out;
}

namespace {

// One evaluated column: the surface position, and whether the function has a
// value there. Rows far off the surface are held at +-kFar so that clipping
// never meets an infinity.
struct Sample {
    double sx = 0;
    double sy = 0;
    bool ok = false;
    SurfacePoint point() const { return {sx, sy}; }
};

constexpr double kFar = 1e12;

// Refinement limits, in twips and evaluations.
constexpr double kJumpTrigger = 0.5 * CurveSampler::kPixel;  // a step that asks whether it is a jump
constexpr double kJoin = 0.25 * CurveSampler::kPixel;        // a step this small is drawn
constexpr double kMinRefineWidth = CurveSampler::kPixel / 4096;
constexpr double kJumpWidth = 1e-9;  // a step still this narrow is a pole or a jump
constexpr int kMaxBisections = 80;
constexpr int kMaxDepth = 200;
constexpr int kShrinkSpan = 8;
constexpr long kBudgetPerPixel = 2048;    // evaluations per first-pass interval
constexpr long kAverageBudget = 256;      // evaluations per first-pass interval, over the whole range
constexpr long kAskEvery = 512;           // evaluations between two progress reports

// Distance of p from the segment from a to b (not the whole line: a crest
// beyond the end of a steep segment is far from it).
double distanceFromChord(SurfacePoint p, SurfacePoint a, SurfacePoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double s = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

class Walk {
public:
    Walk(const CompiledExpression& f, const ViewTransform& t)
        : f_(f), ox_(t.originX()), oy_(t.originY()), unit_(t.unit()), top_(-CurveSampler::kMargin),
          bottom_(t.height() + CurveSampler::kMargin)
    {
    }

    Sample at(double sx)
    {
        ++evaluations_;
        return fromValue(sx, f_.evaluate((sx - ox_) / unit_));
    }
    Sample fromValue(double sx, double y) const
    {
        Sample s;
        s.sx = sx;
        s.ok = std::isfinite(y);
        if (s.ok) s.sy = std::clamp(oy_ - y * unit_, -kFar, kFar);
        return s;
    }

    // The interval between two neighbouring first-pass samples; `predicted`
    // is the bend the neighbouring samples suggest for it.
    void interval(const Sample& a, const Sample& b, double predicted)
    {
        intervalEnd_ = evaluations_ + kBudgetPerPixel;
        if (a.ok && current_.empty()) current_.push_back(a.point());
        if (!a.ok && !b.ok) return;
        if (a.ok && b.ok) return segment(a, b, predicted > CurveSampler::kTolerance, 0);
        if (a.ok) {
            const Sample e = edge(a, b);
            segment(a, e, false, 0);
            lift();
        } else {
            const Sample e = edge(b, a);
            current_.push_back(e.point());
            segment(e, b, false, 0);
        }
    }

    void lift()
    {
        if (current_.size() >= 2) raw_.push_back(std::move(current_));
        current_.clear();
    }

    CurvePieces finish()
    {
        lift();
        return std::move(raw_);
    }

    long evaluations() const { return evaluations_; }
    void setTotalBudget(long budget) { totalBudget_ = budget; }

private:
    double clamped(double sy) const { return std::clamp(sy, top_, bottom_); }
    bool offSameSide(const Sample& a, const Sample& b) const
    {
        return (a.sy < top_ && b.sy < top_) || (a.sy > bottom_ && b.sy > bottom_);
    }
    bool budgetLeft() const { return evaluations_ < intervalEnd_ && evaluations_ < totalBudget_; }
    // Whether a column lies strictly between two columns (in either order).
    static bool splittable(double l, double r)
    {
        const double m = (l + r) / 2;
        return std::min(l, r) < m && m < std::max(l, r);
    }

    // The valid sample nearest the edge of the domain between a valid and an
    // invalid sample: bisected until it lies within a tiny fraction of a
    // pixel of the edge and its row has stopped moving.
    Sample edge(Sample valid, Sample invalid)
    {
        for (int k = 0; k < kMaxBisections && splittable(valid.sx, invalid.sx); ++k) {
            const Sample m = at((valid.sx + invalid.sx) / 2);
            if (m.ok) {
                const double moved = std::abs(clamped(m.sy) - clamped(valid.sy));
                valid = m;
                if (std::abs(valid.sx - invalid.sx) < 1e-3 && moved < 0.5) break;
            } else {
                invalid = m;
            }
        }
        return valid;
    }

    // The pen is at a; draws on to b, refining, lifting at gaps and jumps.
    void segment(const Sample& a, const Sample& b, bool mustSplit, int depth)
    {
        if (offSameSide(a, b)) {
            if (const std::optional<Sample> crest = crestBeside(a, b)) return throughCrest(a, *crest, b, depth);
            return current_.push_back(b.point());
        }
        if (!budgetLeft() || !splittable(a.sx, b.sx) || depth > kMaxDepth) return current_.push_back(b.point());
        if (std::abs(clamped(b.sy) - clamped(a.sy)) > kJumpTrigger) {
            // Follow the larger half of the step: a continuous function
            // soon shows a small step, a pole or a jump keeps it however
            // close its two sides come.
            Sample l = a, r = b;
            const auto stepOf = [&](const Sample& p, const Sample& q) {
                return std::abs(clamped(q.sy) - clamped(p.sy));
            };
            // The step kShrinkSpan halvings ago, to tell a step that shrinks
            // with its interval (a steep but continuous piece) from one that
            // stays (a pole or a jump).
            double history[kShrinkSpan + 1];
            int k = 0;
            history[0] = stepOf(l, r);
            for (; k < kMaxBisections && r.sx - l.sx > kJumpWidth && splittable(l.sx, r.sx); ++k) {
                if (!budgetLeft()) break;
                const Sample m = at((l.sx + r.sx) / 2);
                if (!m.ok) return gap(a, m, b, depth);
                if (stepOf(l, m) >= stepOf(m, r)) r = m;
                else l = m;
                history[(k + 1) % (kShrinkSpan + 1)] = stepOf(l, r);
                if (stepOf(l, r) < kJoin) break;
            }
            const double last = stepOf(l, r);
            const bool narrow = r.sx - l.sx <= kJumpWidth || !splittable(l.sx, r.sx);
            const double before = k >= kShrinkSpan ? history[(k + 1) % (kShrinkSpan + 1)] : history[0];
            if (last >= kJoin && narrow && (k < kShrinkSpan || last > before / 4)) {
                segment(a, l, false, depth + 1);
                lift();
                current_.push_back(r.point());
                return segment(r, b, false, depth + 1);
            }
        }
        const Sample m = at((a.sx + b.sx) / 2);
        if (!m.ok) return gap(a, m, b, depth);
        bool bends = distanceFromChord(m.point(), a.point(), b.point()) > CurveSampler::kTolerance;
        if (!bends && std::abs(clamped(b.sy) - clamped(a.sy)) > kJumpTrigger) {
            // A steep chord hides a crest near either end from its midpoint:
            // look at the quarter points too.
            for (const double q : {0.25, 0.75}) {
                const Sample s = at(a.sx + q * (b.sx - a.sx));
                if (!s.ok) return gap(a, s, b, depth);
                bends = bends || distanceFromChord(s.point(), a.point(), b.point()) > CurveSampler::kTolerance;
            }
        }
        if ((mustSplit || bends) && b.sx - a.sx > kMinRefineWidth) {
            segment(a, m, false, depth + 1);
            return segment(m, b, false, depth + 1);
        }
        if (!bends) {
            if (const std::optional<Sample> crest = crestBeside(a, b)) return throughCrest(a, *crest, b, depth);
        }
        if (bends) current_.push_back(m.point());
        current_.push_back(b.point());
    }

    // The pen is at a, having come from the point before it, and goes on to
    // b. Where both chords are steep and turn back at a, the curve's crest
    // (the bottom of a cusp such as sqr(abs(x))) may lie a hair beside a,
    // hidden from every midpoint, or dip onto the surface between samples
    // that all lie off it. The crest is searched for (golden section on the
    // row between the point before a and b); it is returned when it lies on
    // the surface beyond a's row by more than the tolerance.
    std::optional<Sample> crestBeside(const Sample& a, const Sample& b)
    {
        if (current_.size() < 2 || !b.ok) return std::nullopt;
        const SurfacePoint prev = current_[current_.size() - 2];
        if (!(prev.x < a.sx && a.sx < b.sx)) return std::nullopt;
        const double before = a.sy - prev.y, after = a.sy - b.sy;
        if (!(std::abs(before) > kJumpTrigger && std::abs(after) > kJumpTrigger && (before > 0) == (after > 0)))
            return std::nullopt;
        // Rows grow downwards: a turn with before > 0 has its crest below a.
        const double sign = before > 0 ? 1.0 : -1.0;
        // Beyond a's row in the direction of the turn.
        const auto depthOf = [&](const Sample& p) { return p.ok ? sign * (p.sy - a.sy) : -2 * kFar; };
        constexpr double kGolden = 0.6180339887498949;
        double lo = prev.x, hi = b.sx;
        Sample c = at(hi - kGolden * (hi - lo)), d = at(lo + kGolden * (hi - lo));
        for (int k = 0; k < kMaxBisections && budgetLeft() && splittable(c.sx, d.sx); ++k) {
            if (depthOf(c) >= depthOf(d)) {
                hi = d.sx;
                d = c;
                c = at(hi - kGolden * (hi - lo));
            } else {
                lo = c.sx;
                c = d;
                d = at(lo + kGolden * (hi - lo));
            }
        }
        const Sample& crest = depthOf(c) >= depthOf(d) ? c : d;
        if (!(sign * (crest.sy - clamped(a.sy)) > CurveSampler::kTolerance) || clamped(crest.sy) != crest.sy)
            return std::nullopt;
        return crest;
    }

    // Draws on from a to b through a crest found beside a: after a, or
    // between the point before a and a (that part is drawn again).
    void throughCrest(const Sample& a, const Sample& crest, const Sample& b, int depth)
    {
        if (crest.sx > a.sx) {
            segment(a, crest, false, depth + 1);
            return segment(crest, b, false, depth + 1);
        }
        const SurfacePoint prev = current_[current_.size() - 2];
        current_.pop_back();
        Sample p;
        p.sx = prev.x, p.sy = prev.y, p.ok = true;
        segment(p, crest, false, depth + 1);
        segment(crest, a, false, depth + 1);
        current_.push_back(b.point());
    }

    // a and b have values, g between them has none.
    void gap(const Sample& a, const Sample& g, const Sample& b, int depth)
    {
        const Sample e1 = edge(a, g);
        segment(a, e1, false, depth + 1);
        lift();
        const Sample e2 = edge(b, g);
        current_.push_back(e2.point());
        segment(e2, b, false, depth + 1);
    }

    const CompiledExpression& f_;
    double ox_, oy_, unit_, top_, bottom_;
    long evaluations_ = 0;
    long intervalEnd_ = 0;
    long totalBudget_ = 0;
    CurvePiece current_;
    CurvePieces raw_;
};

}  // namespace

CurveSampler::CurveSampler(const CompiledExpression& function, const ViewTransform& transform)
    : function_(function), transform_(transform)
{
}

CurvePieces CurveSampler::sample(ColumnRange columns) const
{
    return *sample(columns, [](double) { return true; });
}

std::optional<CurvePieces> CurveSampler::sample(ColumnRange columns, const Progress& keepGoing) const
{
    CurvePieces out;
    const double unit = transform_.unit();
    // Only columns on the surface are sampled, so the pass is bounded by its width.
    columns.left = std::max(columns.left, 0.0);
    columns.right = std::min(columns.right, transform_.width());
    if (columns.empty() || !(unit > 0) || !std::isfinite(columns.left) || !std::isfinite(columns.right))
        return out;

    // First pass: the range ends and every pixel column between them, lined
    // up with the y axis, evaluated as one block.
    const double ox = transform_.originX();
    std::vector<double> sx;
    sx.reserve(static_cast<std::size_t>((columns.right - columns.left) / kPixel) + 3);
    sx.push_back(columns.left);
    for (double k = std::floor((columns.left - ox) / kPixel) + 1;; ++k) {
        const double c = ox + k * kPixel;
        if (c >= columns.right) break;
        if (c > columns.left) sx.push_back(c);
    }
    if (columns.right > columns.left) sx.push_back(columns.right);
    const std::size_t n = sx.size();
    std::vector<double> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) xs[i] = (sx[i] - ox) / unit;
    function_.evaluate(xs, ys);

    Walk walk(function_, transform_);
    walk.setTotalBudget(static_cast<long>(n) * kAverageBudget + 100000);
    std::vector<Sample> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = walk.fromValue(sx[i], ys[i]);

    // The bend at sample i: its distance from the chord of its neighbours,
    // which a one-pixel interval beside it shows about a quarter of.
    const auto bendAt = [&](std::size_t i) {
        if (i == 0 || i + 1 >= n || !s[i - 1].ok || !s[i].ok || !s[i + 1].ok) return 0.0;
        return distanceFromChord(s[i].point(), s[i - 1].point(), s[i + 1].point()) / 4;
    };

    long askedAt = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        walk.interval(s[i], s[i + 1], std::max(bendAt(i), bendAt(i + 1)));
        if (walk.evaluations() - askedAt >= kAskEvery || (i % 256) == 255) {
            askedAt = walk.evaluations();
            if (!keepGoing(static_cast<double>(i + 1) / static_cast<double>(n))) return std::nullopt;
        }
    }

    const double w = transform_.width(), h = transform_.height();
    for (const CurvePiece& piece : walk.finish())
        for (CurvePiece& p : clipPolyline(piece, -kMargin, -kMargin, w + kMargin, h + kMargin))
            out.push_back(std::move(p));
    return out;
}

}  // namespace zel
