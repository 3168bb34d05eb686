/*
 * Finds the exact corners of a region of linear inequalities and the extremes of a linear
 * objective over it. regionCorners turns each condition into a half-plane a*x+b*y+c <= 0, crosses
 * every pair of non-parallel boundaries, keeps the crossings inside all half-planes, then decides
 * emptiness and boundedness and orders the corners. optimise takes the maximum of the objective
 * and of its negation, using corners, recession directions or, without corners, the bounds of a
 * strip; regionReport puts all of it into report lines.
 */
#include "tools/linear_program.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// a*x + b*y + c <= 0 (or < 0 when strict).
struct HalfPlane {
    Rational a, b, c;
    bool strict = false;
};

Rational valueAt(const HalfPlane& h, const ExactPoint& p) { return h.a * p.x + h.b * p.y + h.c; }

bool holds(const std::vector<HalfPlane>& planes, const ExactPoint& p)
{
    for (const HalfPlane& h : planes)
        if (Rational(0) < valueAt(h, p)) return false;
    return true;
}

std::vector<HalfPlane> halfPlanes(const std::vector<LinearCondition>& conditions)
{
    std::vector<HalfPlane> out;
    for (const LinearCondition& c : conditions) {
        // Greater and GreaterEqual are flipped by negating all three coefficients, so x - 2 >= 0
        // becomes -x + 2 <= 0.
        const bool flip = c.relation == Relation::Greater || c.relation == Relation::GreaterEqual;
        const Rational s = flip ? -1 : 1;
        out.push_back({c.form.a * s, c.form.b * s, c.form.c * s, isStrict(c.relation)});
    }
    return out;
}

// The directions the region goes on for ever along: its recession cone's
// generators are among the boundary directions and the inward normals.
std::vector<ExactPoint> recessionDirections(const std::vector<HalfPlane>& planes)
{
    std::vector<ExactPoint> candidates;
    for (const HalfPlane& h : planes) {
        if (h.a.isZero() && h.b.isZero()) continue;
        // Candidates are both directions along each boundary and its inward normal; one is kept
        // only when a*dx + b*dy <= 0 for every half-plane.
        candidates.push_back({h.b, -h.a});
        candidates.push_back({-h.b, h.a});
        candidates.push_back({-h.a, -h.b});
    }
    std::vector<ExactPoint> out;
    for (const ExactPoint& d : candidates) {
        bool inCone = true;
        for (const HalfPlane& h : planes)
            if (Rational(0) < h.a * d.x + h.b * d.y) inCone = false;
        if (inCone) out.push_back(d);
    }
    return out;
}

bool validPoint(const ExactPoint& p) { return p.x.valid() && p.y.valid(); }

struct Bound {
    std::optional<Rational> value;
    bool strict = false;
};

// When every boundary is parallel to one normal n: the bounds of n·p.
struct Slab {
    ExactPoint normal;
    Bound lower, upper;
};

std::optional<Slab> slabOf(const std::vector<HalfPlane>& planes)
{
    std::optional<ExactPoint> n;
    for (const HalfPlane& h : planes) {
        if (h.a.isZero() && h.b.isZero()) continue;
        if (!n) {
            n = ExactPoint{h.a, h.b};
            continue;
        }
        // A nonzero cross product means a boundary not parallel to the first, so there is no slab.
        if (!(h.a * n->y - h.b * n->x).isZero()) return std::nullopt;
    }
    if (!n) return std::nullopt;
    Slab s;
    s.normal = *n;
    for (const HalfPlane& h : planes) {
        if (h.a.isZero() && h.b.isZero()) continue;
        // h = k * n: k (n·p) + c <= 0.
        const Rational k = !n->x.isZero() ? h.a / n->x : h.b / n->y;
        const Rational edge = -h.c / k;
        if (k.sign() > 0) {
            // Of equal edges the strict one wins, so x <= 3 with x < 3 leaves the bound strict.
            if (!s.upper.value || edge < *s.upper.value || (edge == *s.upper.value && h.strict))
                s.upper = {edge, h.strict};
        } else {
            if (!s.lower.value || *s.lower.value < edge || (edge == *s.lower.value && h.strict))
                s.lower = {edge, h.strict};
        }
    }
    return s;
}

// The largest value of f over the region.
Extreme largest(const RegionCorners& region, const std::vector<HalfPlane>& planes, const LinearForm& f)
{
    Extreme e;
    if (region.empty) return e;
    for (const ExactPoint& d : recessionDirections(planes)) {
        // If f grows along a direction the region extends in for ever, there is no maximum.
        if (Rational(0) < f.a * d.x + f.b * d.y) {
            e.unbounded = true;
            return e;
        }
    }
    const auto value = [&](const ExactPoint& p) { return f.a * p.x + f.b * p.y + f.c; };
    if (!region.vertices.empty()) {
        // With corners the maximum is taken at a corner; every corner reaching it is collected in
        // corner order.
        Rational best = value(region.vertices.front());
        for (const ExactPoint& p : region.vertices)
            if (best < value(p)) best = value(p);
        e.exists = true;
        e.value = best;
        for (const ExactPoint& p : region.vertices)
            if (value(p) == best) e.at.push_back(p);
        // Taken only where no strict boundary passes through all of them.
        for (const HalfPlane& h : planes) {
            if (!h.strict) continue;
            bool onIt = true;
            for (const ExactPoint& p : e.at)
                if (!valueAt(h, p).isZero()) onIt = false;
            // All best corners on one strict boundary mean the value is only approached: x < 2, x
            // >= 0, 0 <= y <= 1 with f = x has both best corners on x = 2.
            if (onIt) e.approachedOnly = true;
        }
        if (e.approachedOnly) e.exists = false;
        return e;
    }
    // No corners: a strip or half-plane; f is constant along it.
    const auto slab = slabOf(planes);
    if (!slab) return e;
    // Here f's (a, b) is parallel to n or zero, since otherwise a boundary direction would have
    // raised f and returned unbounded; so f = k(n·p) + c, bounded by the upper edge for k > 0 and
    // the lower for k < 0.
    const Rational k = !slab->normal.x.isZero() ? f.a / slab->normal.x : f.b / slab->normal.y;
    const Bound& b = k.sign() >= 0 ? slab->upper : slab->lower;
    // k = 0 means f is constant on the region, so c is taken everywhere and no corner is listed.
    if (k.isZero()) {
        e.exists = true;
        e.value = f.c;
        return e;
    }
    if (!b.value) {
        e.unbounded = true;
        return e;
    }
    e.value = k * *b.value + f.c;
    e.approachedOnly = b.strict;
    e.exists = !b.strict;
    return e;
}

std::string extremeLine(const char* name, const Extreme& e)
{
    const std::string n(name);
    // The tests run unbounded, undetermined, approached-only, attained, since the flags are
    // checked in that order.
    if (e.unbounded) return "无" + n;
    if (!e.exists && !e.approachedOnly) return n + "：无法确定";
    if (e.approachedOnly) return "无" + n + "（z 可无限接近 " + exactNumberText(e.value) + "，但取不到）";
    std::string line = n + " z = " + exactNumberText(e.value);
    if (e.at.size() == 1) return line + "，在 " + exactPointText(e.at[0]) + " 处取得";
    if (e.at.size() >= 2)
        return line + "，在 " + exactPointText(e.at[0]) + " 与 " + exactPointText(e.at[1]) + " 之间的线段上都取得";
    return line + "，在边界直线上取得";
}

}  // namespace

std::string exactNumberText(const Rational& r) { return r.text(); }

std::string exactPointText(const ExactPoint& p)
{
    return "(" + exactNumberText(p.x) + ", " + exactNumberText(p.y) + ")";
}

RegionCorners regionCorners(const CurveReading& region)
{
    RegionCorners out;
    for (const PlaneCondition& c : region.conditions) {
        const auto l = linearCondition(c);
        if (!l) {
            out.status = RegionCorners::Status::NotLinear;
            return out;
        }
        out.conditions.push_back(*l);
    }
    const std::vector<HalfPlane> planes = halfPlanes(out.conditions);
    // Without any crossing boundaries the region is a strip, a half-plane or the whole plane and
    // has no corners.
    bool spans = false;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        for (std::size_t j = i + 1; j < planes.size(); ++j) {
            const HalfPlane& p = planes[i];
            const HalfPlane& q = planes[j];
            const Rational det = p.a * q.b - q.a * p.b;
            // An overflowed determinant or crossing makes the whole result TooLarge rather than
            // dropping one corner.
            if (!det.valid()) {
                out.status = RegionCorners::Status::TooLarge;
                return out;
            }
            if (det.isZero()) continue;
            spans = true;
            // Cramer's rule: x + y - 4 = 0 and x - y = 0 give det = -2, x = (0 - 4)/-2 = 2, y =
            // (-4 - 0)/-2 = 2.
            const ExactPoint v{(q.c * p.b - p.c * q.b) / det, (p.c * q.a - q.c * p.a) / det};
            if (!validPoint(v)) {
                out.status = RegionCorners::Status::TooLarge;
                return out;
            }
            // Duplicates, as when three boundaries meet in one point, are kept once.
            if (holds(planes, v) && std::find(out.vertices.begin(), out.vertices.end(), v) == out.vertices.end())
                out.vertices.push_back(v);
        }
    }
    // A condition without x and y holds everywhere or nowhere.
    bool contradiction = false;
    for (const HalfPlane& h : planes)
        if (h.a.isZero() && h.b.isZero() && (Rational(0) < h.c || (h.strict && h.c.isZero()))) contradiction = true;
    if (contradiction) {
        out.empty = true;
    } else if (spans) {
        out.empty = out.vertices.empty();
    } else if (const auto slab = slabOf(planes)) {
        const Bound& lo = slab->lower;
        const Bound& hi = slab->upper;
        // Parallel boundaries only: empty when the lower bound exceeds the upper, or they meet and
        // either is strict, as x >= 3 and x < 3.
        out.empty = lo.value && hi.value &&
                    (*hi.value < *lo.value || (*hi.value == *lo.value && (lo.strict || hi.strict)));
    }
    if (out.empty) {
        out.vertices.clear();
        out.bounded = true;
        return out;
    }
    // Bounded needs crossing boundaries and no direction of endless extent.
    out.bounded = recessionDirections(planes).empty() && spans;
    // Around the centre of the corners, counter-clockwise in the plane.
    if (out.vertices.size() > 2) {
        // The angle sort around the corners' mean uses doubles only for ordering; the corners stay
        // exact, and the convex region makes the order follow its boundary.
        double cx = 0, cy = 0;
        for (const ExactPoint& v : out.vertices) {
            cx += v.x.toDouble();
            cy += v.y.toDouble();
        }
        cx /= static_cast<double>(out.vertices.size());
        cy /= static_cast<double>(out.vertices.size());
        std::sort(out.vertices.begin(), out.vertices.end(), [&](const ExactPoint& a, const ExactPoint& b) {
            return std::atan2(a.y.toDouble() - cy, a.x.toDouble() - cx) <
                   std::atan2(b.y.toDouble() - cy, b.x.toDouble() - cx);
        });
    }
    return out;
}

std::optional<Objective> readObjective(std::string_view typed, std::string* problem)
{
    std::string text(typed);
    // The text before the first '=', blanks removed, must be z or Z.
    const std::size_t eq = text.find('=');
    if (eq != std::string::npos) {
        std::string name = text.substr(0, eq);
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        if (name != "z" && name != "Z") {
            if (problem) *problem = "目标函数应写成 z=ax+by";
            return std::nullopt;
        }
        text = text.substr(eq + 1);
    }
    const auto side = readPlaneExpression(text, 1.0f, problem);
    if (!side) return std::nullopt;
    const auto form = linearForm(*side);
    if (!form) {
        if (problem) *problem = "目标函数应是 x、y 的一次式，如 z=2x+3y";
        return std::nullopt;
    }
    return Objective{*form, side->display};
}

ObjectiveResult optimise(const RegionCorners& region, const Objective& objective)
{
    const std::vector<HalfPlane> planes = halfPlanes(region.conditions);
    ObjectiveResult r;
    r.maximum = largest(region, planes, objective.form);
    // The minimum is the maximum of -f with the value negated back; its flags and corners carry
    // over.
    const LinearForm negated{-objective.form.a, -objective.form.b, -objective.form.c};
    r.minimum = largest(region, planes, negated);
    r.minimum.value = -r.minimum.value;
    return r;
}

std::vector<std::string> regionReport(const RegionCorners& region, const std::optional<Objective>& objective)
{
    std::vector<std::string> lines;
    switch (region.status) {
    case RegionCorners::Status::NotLinear:
        lines.push_back("区域的边界不全是直线，无法确定顶点（线性规划只对一次不等式组给出结果）");
        return lines;
    case RegionCorners::Status::TooLarge:
        lines.push_back("系数太大，无法确定精确的顶点");
        return lines;
    case RegionCorners::Status::Ok: break;
    }
    if (region.empty) {
        lines.push_back("区域为空：没有同时满足所有不等式的点");
        return lines;
    }
    if (region.vertices.empty()) {
        lines.push_back("顶点：无");
    } else {
        std::string v = "顶点：";
        for (std::size_t k = 0; k < region.vertices.size(); ++k)
            v += (k ? "，" : "") + exactPointText(region.vertices[k]);
        lines.push_back(v);
    }
    lines.push_back(region.bounded ? "区域有界" : "区域无界");
    if (objective) {
        lines.push_back("目标函数 z=" + objective->display);
        const ObjectiveResult r = optimise(region, *objective);
        lines.push_back(extremeLine("最大值", r.maximum));
        lines.push_back(extremeLine("最小值", r.minimum));
    }
    return lines;
}

}  // namespace zel
