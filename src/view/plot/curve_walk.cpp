#include "view/plot/curve_walk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zel {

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
constexpr std::size_t kIntervalsPerBlock = 128;  // first-pass intervals refined together

// Distance of p from the segment from a to b (not the whole line: a crest
// beyond the end of a steep segment is far from it).
double distanceFromChord(SurfacePoint p, SurfacePoint a, SurfacePoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double s = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = p.x - (a.x + s * dx), ey = p.y - (a.y + s * dy);
    return std::sqrt(ex * ex + ey * ey);  // rows are clamped: no overflow
}

class Walk {
public:
    Walk(const CompiledExpression& f, const ViewTransform& t)
        : f_(f), ox_(t.originX()), oy_(t.originY()), unit_(t.unit()), top_(-CurveSampler::kMargin),
          bottom_(t.height() + CurveSampler::kMargin)
    {
    }

    Sample fromValue(double sx, double y) const
    {
        Sample s;
        s.sx = sx;
        s.ok = std::isfinite(y);
        if (s.ok) s.sy = std::clamp(oy_ - y * unit_, -kFar, kFar);
        return s;
    }

    // Refines the first-pass intervals between samples[from] and
    // samples[to], all together, one refinement level at a time; `bends`
    // holds the bend the neighbouring samples suggest for each interval.
    void intervals(const std::vector<Sample>& samples, const std::vector<double>& bends, std::size_t from,
                   std::size_t to)
    {
        spent_.assign(to - from, 0);
        std::vector<Task> tasks;
        for (std::size_t i = from; i < to; ++i) {
            const Sample& a = samples[i];
            const Sample& b = samples[i + 1];
            const std::size_t slot = newSlot();
            roots_.push_back(slot);
            if (a.ok) append(slot, Item::Start, a.point());
            if (!a.ok && !b.ok) continue;
            const Task t{a, b, bends[i] > CurveSampler::kTolerance, 0, slot, i - from};
            if (a.ok && b.ok) {
                tasks.push_back(t);
            } else if (a.ok) {
                special(t, [&] {
                    const Sample e = edge(a, b);
                    segment(a, e, false, 0);
                    lift();
                });
            } else {
                special(t, [&] {
                    const Sample e = edge(b, a);
                    put(e.point());
                    segment(e, b, false, 0);
                });
            }
        }
        refine(std::move(tasks));
    }

    // The pieces drawn so far, with the crests that steep turns hide found
    // and drawn through.
    CurvePieces finish()
    {
        CurvePieces raw;
        CurvePiece current;
        for (const std::size_t root : roots_) flatten(root, raw, current);
        if (current.size() >= 2) raw.push_back(std::move(current));
        roots_.clear();

        CurvePieces out;
        for (CurvePiece& piece : raw) {
            if (!turnsSteeply(piece)) {
                out.push_back(std::move(piece));
                continue;
            }
            active_ = newSlot();
            intervalEnd_ = evaluations_ + kBudgetPerPixel * static_cast<long>(piece.size());
            put(piece.front());
            for (std::size_t i = 1; i < piece.size(); ++i) {
                const Sample a = sampleAt(lastPut_), b = sampleAt(piece[i]);
                if (const std::optional<Sample> crest = crestBeside(a, b)) throughCrest(a, *crest, b, 0);
                else put(b.point());
            }
            CurvePiece current;
            flatten(active_, out, current);
            if (current.size() >= 2) out.push_back(std::move(current));
        }
        return out;
    }

    long evaluations() const { return evaluations_; }
    void setTotalBudget(long budget) { totalBudget_ = budget; }

private:
    // What the walk draws, in order: points, pen lifts, and the slots of
    // segments refined later (one refinement level finishes all segments of
    // a level before the next starts, so their output is put in place).
    // Items live in one arena, each slot a list linked through it.
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Item {
        enum Kind : std::uint8_t { Point, Lift, Start, Child } kind;
        SurfacePoint p;
        std::uint32_t child = kNone, prev = kNone, next = kNone;
    };
    struct Slot {
        std::uint32_t head = kNone, tail = kNone;
    };
    // A segment still to refine: the pen is at a and goes on to b.
    struct Task {
        Sample a, b;
        bool mustSplit;
        int depth;
        std::size_t slot;
        std::size_t interval;  // the first-pass interval it belongs to, for its budget
    };
    // The search that tells a steep step from a jump or a pole (see segment).
    struct StepSearch {
        Task task;
        Sample l, r;
        int k = 0;
        double history[kShrinkSpan + 1];
        bool running = true;
        bool gap = false;
    };

    std::size_t newSlot()
    {
        slots_.emplace_back();
        return slots_.size() - 1;
    }
    void append(std::size_t slot, Item::Kind kind, SurfacePoint p = {}, std::size_t child = kNone)
    {
        Slot& s = slots_[slot];
        Item item{kind, p, static_cast<std::uint32_t>(child), s.tail, kNone};
        const auto index = static_cast<std::uint32_t>(items_.size());
        items_.push_back(item);
        if (s.tail != kNone) items_[s.tail].next = index;
        else s.head = index;
        s.tail = index;
    }
    void popBack(std::size_t slot)
    {
        Slot& s = slots_[slot];
        s.tail = items_[s.tail].prev;
        if (s.tail != kNone) items_[s.tail].next = kNone;
        else s.head = kNone;
    }
    void put(SurfacePoint p)
    {
        append(active_, Item::Point, p);
        lastPut_ = p;
    }
    void lift() { append(active_, Item::Lift); }
    // The point before the last one in the slot being written, when both are points.
    std::optional<SurfacePoint> pointBeforeLast() const
    {
        const std::uint32_t last = slots_[active_].tail;
        if (last == kNone || items_[last].kind != Item::Point) return std::nullopt;
        const std::uint32_t before = items_[last].prev;
        if (before == kNone || items_[before].kind != Item::Point) return std::nullopt;
        return items_[before].p;
    }
    // Whether two steep chords of the piece turn back at a point between
    // them, where crestBeside looks for a hidden crest.
    static bool turnsSteeply(const CurvePiece& piece)
    {
        for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
            const double before = piece[i].y - piece[i - 1].y, after = piece[i].y - piece[i + 1].y;
            if (std::abs(before) > kJumpTrigger && std::abs(after) > kJumpTrigger && (before > 0) == (after > 0))
                return true;
        }
        return false;
    }
    static Sample sampleAt(SurfacePoint p)
    {
        Sample s;
        s.sx = p.x, s.sy = p.y, s.ok = true;
        return s;
    }

    void flatten(std::size_t slot, CurvePieces& raw, CurvePiece& current) const
    {
        for (std::uint32_t i = slots_[slot].head; i != kNone; i = items_[i].next) {
            const Item& item = items_[i];
            switch (item.kind) {
            case Item::Start:
                if (current.empty()) current.push_back(item.p);
                break;
            case Item::Point:
                current.push_back(item.p);
                break;
            case Item::Lift:
                if (current.size() >= 2) raw.push_back(std::move(current));
                current.clear();
                break;
            case Item::Child:
                flatten(item.child, raw, current);
                break;
            }
        }
    }

    Sample at(double sx)
    {
        ++evaluations_;
        return fromValue(sx, f_.evaluate((sx - ox_) / unit_));
    }
    // The samples at the given columns, evaluated as one block.
    void evaluate(const std::vector<double>& columns, std::vector<Sample>& out)
    {
        const std::size_t n = columns.size();
        out.resize(n);
        if (n == 0) return;
        xs_.resize(n);
        ys_.resize(n);
        for (std::size_t i = 0; i < n; ++i) xs_[i] = (columns[i] - ox_) / unit_;
        f_.evaluate(xs_, ys_);
        evaluations_ += static_cast<long>(n);
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) out[i] = fromValue(columns[i], ys_[i]);
    }

    bool budgetLeft(const Task& t) const
    {
        return spent_[t.interval] < kBudgetPerPixel && evaluations_ < totalBudget_;
    }
    // Runs a rare case (a gap, a domain edge) point by point, writing into
    // the task's slot within its interval's budget.
    template <class F>
    void special(const Task& t, F&& run)
    {
        active_ = t.slot;
        const long start = evaluations_;
        intervalEnd_ = evaluations_ + (kBudgetPerPixel - spent_[t.interval]);
        run();
        spent_[t.interval] += evaluations_ - start;
    }

    double stepOf(const Sample& p, const Sample& q) const { return std::abs(clamped(q.sy) - clamped(p.sy)); }

    // The refinement of segment(), level by level: every point a level
    // needs goes to the block evaluator at once.
    void refine(std::vector<Task> tasks)
    {
        std::vector<Task> next, plain;
        std::vector<StepSearch> searches;
        std::vector<double> columns;
        std::vector<Sample> values;
        while (!tasks.empty()) {
            next.clear();
            plain.clear();
            searches.clear();
            for (const Task& t : tasks) {
                if (offSameSide(t.a, t.b) || !budgetLeft(t) || !splittable(t.a.sx, t.b.sx) || t.depth > kMaxDepth) {
                    append(t.slot, Item::Point, t.b.point());
                } else if (stepOf(t.a, t.b) > kJumpTrigger) {
                    StepSearch s;
                    s.task = t;
                    s.l = t.a;
                    s.r = t.b;
                    s.history[0] = stepOf(t.a, t.b);
                    searches.push_back(s);
                } else {
                    plain.push_back(t);
                }
            }
            searchSteps(searches, columns, values);
            for (StepSearch& s : searches) {
                const Task& t = s.task;
                if (s.gap) continue;
                const double last = stepOf(s.l, s.r);
                const bool narrow = s.r.sx - s.l.sx <= kJumpWidth || !splittable(s.l.sx, s.r.sx);
                const double before = s.k >= kShrinkSpan ? s.history[(s.k + 1) % (kShrinkSpan + 1)] : s.history[0];
                if (last >= kJoin && narrow && (s.k < kShrinkSpan || last > before / 4)) {
                    // A pole or a jump: the pen lifts between l and r.
                    const std::size_t left = newSlot(), right = newSlot();
                    append(t.slot, Item::Child, {}, left);
                    append(t.slot, Item::Lift);
                    append(t.slot, Item::Point, s.r.point());
                    append(t.slot, Item::Child, {}, right);
                    next.push_back({t.a, s.l, false, t.depth + 1, left, t.interval});
                    next.push_back({s.r, t.b, false, t.depth + 1, right, t.interval});
                } else {
                    plain.push_back(t);
                }
            }
            decide(plain, next, columns, values);
            tasks.swap(next);
        }
    }

    // Runs the step searches of one level side by side, one bisection of
    // each per block.
    void searchSteps(std::vector<StepSearch>& searches, std::vector<double>& columns, std::vector<Sample>& values)
    {
        std::vector<StepSearch*> running;
        for (StepSearch& s : searches) running.push_back(&s);
        while (!running.empty()) {
            std::vector<StepSearch*> asking;
            for (StepSearch* s : running)
                if (s->k < kMaxBisections && s->r.sx - s->l.sx > kJumpWidth && splittable(s->l.sx, s->r.sx) &&
                    budgetLeft(s->task))
                    asking.push_back(s);
            columns.clear();
            for (StepSearch* s : asking) columns.push_back((s->l.sx + s->r.sx) / 2);
            evaluate(columns, values);
            running.clear();
            for (std::size_t i = 0; i < asking.size(); ++i) {
                StepSearch& s = *asking[i];
                ++spent_[s.task.interval];
                const Sample& m = values[i];
                if (!m.ok) {
                    s.gap = true;
                    special(s.task, [&] { gap(s.task.a, m, s.task.b, s.task.depth); });
                    continue;
                }
                if (stepOf(s.l, m) >= stepOf(m, s.r)) s.r = m;
                else s.l = m;
                s.history[(s.k + 1) % (kShrinkSpan + 1)] = stepOf(s.l, s.r);
                const bool joined = stepOf(s.l, s.r) < kJoin;
                if (!joined) ++s.k;
                if (!joined) running.push_back(&s);
            }
        }
    }

    // Midpoints (and for steep chords the quarter points) of a level's
    // segments, then for each: split, or draw on to its end.
    void decide(const std::vector<Task>& tasks, std::vector<Task>& next, std::vector<double>& columns,
                std::vector<Sample>& values)
    {
        columns.clear();
        for (const Task& t : tasks) columns.push_back((t.a.sx + t.b.sx) / 2);
        evaluate(columns, values);
        std::vector<Sample> mids = values;
        std::vector<char> bends(tasks.size(), 0);
        std::vector<std::size_t> quarters;  // steep tasks whose midpoint showed no bend
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const Task& t = tasks[i];
            ++spent_[t.interval];
            if (!mids[i].ok) continue;
            bends[i] = distanceFromChord(mids[i].point(), t.a.point(), t.b.point()) > CurveSampler::kTolerance;
            if (!bends[i] && stepOf(t.a, t.b) > kJumpTrigger) quarters.push_back(i);
        }
        columns.clear();
        for (const std::size_t i : quarters)
            for (const double q : {0.25, 0.75}) columns.push_back(tasks[i].a.sx + q * (tasks[i].b.sx - tasks[i].a.sx));
        evaluate(columns, values);
        std::vector<char> gapAt(tasks.size(), 0);  // 1: the midpoint, 2 and 3: a quarter point has no value
        for (std::size_t j = 0; j < quarters.size(); ++j) {
            const std::size_t i = quarters[j];
            const Task& t = tasks[i];
            spent_[t.interval] += 2;
            for (int q = 0; q < 2 && !gapAt[i]; ++q) {
                const Sample& s = values[2 * j + static_cast<std::size_t>(q)];
                if (!s.ok) gapAt[i] = static_cast<char>(2 + q);
                else if (distanceFromChord(s.point(), t.a.point(), t.b.point()) > CurveSampler::kTolerance) bends[i] = 1;
            }
        }
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const Task& t = tasks[i];
            const Sample& m = mids[i];
            if (!m.ok) {
                special(t, [&] { gap(t.a, m, t.b, t.depth); });
                continue;
            }
            if (gapAt[i]) {
                const std::size_t j = static_cast<std::size_t>(std::find(quarters.begin(), quarters.end(), i) -
                                                               quarters.begin());
                const Sample s = values[2 * j + static_cast<std::size_t>(gapAt[i] - 2)];
                special(t, [&] { gap(t.a, s, t.b, t.depth); });
                continue;
            }
            if ((t.mustSplit || bends[i]) && t.b.sx - t.a.sx > kMinRefineWidth) {
                const std::size_t left = newSlot(), right = newSlot();
                append(t.slot, Item::Child, {}, left);
                append(t.slot, Item::Child, {}, right);
                next.push_back({t.a, m, false, t.depth + 1, left, t.interval});
                next.push_back({m, t.b, false, t.depth + 1, right, t.interval});
                continue;
            }
            if (bends[i]) append(t.slot, Item::Point, m.point());
            append(t.slot, Item::Point, t.b.point());
        }
    }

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
            return put(b.point());
        }
        if (!budgetLeft() || !splittable(a.sx, b.sx) || depth > kMaxDepth) return put(b.point());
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
                put(r.point());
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
        if (bends) put(m.point());
        put(b.point());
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
        const std::optional<SurfacePoint> before_a = pointBeforeLast();
        if (!before_a || !b.ok) return std::nullopt;
        const SurfacePoint prev = *before_a;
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
        const SurfacePoint prev = *pointBeforeLast();
        popBack(active_);
        Sample p;
        p.sx = prev.x, p.sy = prev.y, p.ok = true;
        segment(p, crest, false, depth + 1);
        segment(crest, a, false, depth + 1);
        put(b.point());
    }

    // a and b have values, g between them has none.
    void gap(const Sample& a, const Sample& g, const Sample& b, int depth)
    {
        const Sample e1 = edge(a, g);
        segment(a, e1, false, depth + 1);
        lift();
        const Sample e2 = edge(b, g);
        put(e2.point());
        segment(e2, b, false, depth + 1);
    }

    const CompiledExpression& f_;
    double ox_, oy_, unit_, top_, bottom_;
    long evaluations_ = 0;
    long intervalEnd_ = 0;
    long totalBudget_ = 0;
    std::vector<long> spent_;  // evaluations per first-pass interval of the current block
    std::vector<Item> items_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> roots_;
    std::size_t active_ = 0;
    SurfacePoint lastPut_;
    std::vector<double> xs_, ys_;
};

}  // namespace

std::optional<CurvePieces> walkCurve(const CompiledExpression& function, const ViewTransform& transform,
                                     ColumnRange columns, const CurveSampler::Progress& keepGoing)
{
    CurvePieces out;
    const double unit = transform.unit();
    // Only columns on the surface are sampled, so the pass is bounded by its width.
    columns.left = std::max(columns.left, 0.0);
    columns.right = std::min(columns.right, transform.width());
    if (columns.empty() || !(unit > 0) || !std::isfinite(columns.left) || !std::isfinite(columns.right))
        return out;

    // First pass: the range ends and every pixel column between them, lined
    // up with the y axis, evaluated as one block.
    const double ox = transform.originX();
    std::vector<double> sx;
    sx.reserve(static_cast<std::size_t>((columns.right - columns.left) / CurveSampler::kPixel) + 3);
    sx.push_back(columns.left);
    for (double k = std::floor((columns.left - ox) / CurveSampler::kPixel) + 1;; ++k) {
        const double c = ox + k * CurveSampler::kPixel;
        if (c >= columns.right) break;
        if (c > columns.left) sx.push_back(c);
    }
    if (columns.right > columns.left) sx.push_back(columns.right);
    const std::size_t n = sx.size();
    std::vector<double> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) xs[i] = (sx[i] - ox) / unit;
    function.evaluate(xs, ys);

    Walk walk(function, transform);
    walk.setTotalBudget(static_cast<long>(n) * kAverageBudget + 100000);
    std::vector<Sample> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = walk.fromValue(sx[i], ys[i]);

    // The bend at sample i: its distance from the chord of its neighbours,
    // which a one-pixel interval beside it shows about a quarter of.
    const auto bendAt = [&](std::size_t i) {
        if (i == 0 || i + 1 >= n || !s[i - 1].ok || !s[i].ok || !s[i + 1].ok) return 0.0;
        return distanceFromChord(s[i].point(), s[i - 1].point(), s[i + 1].point()) / 4;
    };
    std::vector<double> bends(n, 0.0);
    for (std::size_t i = 0; i + 1 < n; ++i) bends[i] = std::max(bendAt(i), bendAt(i + 1));

    // The intervals are refined a block at a time, the pass asked after each.
    for (std::size_t from = 0; from + 1 < n; from += kIntervalsPerBlock) {
        const std::size_t to = std::min(n - 1, from + kIntervalsPerBlock);
        walk.intervals(s, bends, from, to);
        if (!keepGoing(static_cast<double>(to) / static_cast<double>(n))) return std::nullopt;
    }

    const double w = transform.width(), h = transform.height();
    for (const CurvePiece& piece : walk.finish())
        for (CurvePiece& p : clipPolyline(piece, -CurveSampler::kMargin, -CurveSampler::kMargin, w + CurveSampler::kMargin, h + CurveSampler::kMargin))
            out.push_back(std::move(p));
    return out;
}

}  // namespace zel
