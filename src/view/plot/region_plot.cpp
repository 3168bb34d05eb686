/*
 * Computes and draws the parts of the plane where a set of conditions hold. When every condition
 * is linear, regionPolygons clips the margin rectangle by each half-plane in turn, giving one
 * convex polygon. Otherwise it scans pixel rows and gives one rectangle per run where all
 * conditions hold. boundaryPieces gives each condition's edge: one segment across the margin
 * rectangle for a linear condition, else its difference's zero set traced by ImplicitTracer.
 * drawRegion fills the polygons, checks the pass, then strokes the boundaries, dashed for strict
 * relations.
 */
#include "view/plot/region_plot.h"

#include "tools/linear_form.h"
#include "view/plot/implicit_plot.h"

#include <cmath>
#include <optional>

namespace zel {

namespace {

constexpr double kPixel = kTwipsPerPixel;

struct Line {
    double a, b, c;  // a*x + b*y + c <= 0 inside, in twips
};

// A linear condition as a half-plane of the surface (twips), inside where
// a*sx + b*sy + c <= 0.
std::optional<Line> surfaceHalfPlane(const PlaneCondition& condition, const ViewTransform& t)
{
    const auto l = linearCondition(condition);
    if (!l) return std::nullopt;
    double a = l->form.a.toDouble(), b = l->form.b.toDouble(), c = l->form.c.toDouble();
    // Flipping the signs of a greater-than condition makes every half-plane inside where its value
    // is at most 0.
    if (l->relation == Relation::Greater || l->relation == Relation::GreaterEqual) {
        a = -a;
        b = -b;
        c = -c;
    }
    // x = (sx - ox) / u, y = (oy - sy) / u.
    const double u = t.unit();
    // Substituting x and y gives (a/u)·sx - (b/u)·sy + c - a·ox/u + b·oy/u. For example, x <= 2
    // with unit 100 and origin (500, 300) becomes 0.01·sx - 7 <= 0, that is sx <= 700.
    return Line{a / u, -b / u, c - a * t.originX() / u + b * t.originY() / u};
}

std::vector<SurfacePoint> clipped(const std::vector<SurfacePoint>& polygon, const Line& h)
{
    std::vector<SurfacePoint> out;
    const auto value = [&h](const SurfacePoint& p) { return h.a * p.x + h.b * p.y + h.c; };
    // Each edge p→q keeps p if it is inside, and adds the crossing point when the value changes
    // strict sign along the edge.
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const SurfacePoint& p = polygon[k];
        const SurfacePoint& q = polygon[(k + 1) % polygon.size()];
        const double vp = value(p), vq = value(q);
        if (vp <= 0) out.push_back(p);
        if ((vp < 0 && vq > 0) || (vp > 0 && vq < 0)) {
            // s is the fraction of the edge where the value reaches 0; for example, vp = -1 and vq
            // = 3 give s = 0.25.
            const double s = vp / (vp - vq);
            out.push_back({p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)});
        }
    }
    return out;
}

bool allHold(const std::vector<PlaneCondition>& conditions, double x, double y)
{
    for (const PlaneCondition& c : conditions)
        if (!c.holdsAt(x, y)) return false;
    return true;
}

}  // namespace

std::vector<std::vector<SurfacePoint>> regionPolygons(const std::vector<PlaneCondition>& conditions,
                                                      const ViewTransform& t)
{
    const double m = CurveSampler::kMargin;
    const double left = -m, top = -m, right = t.width() + m, bottom = t.height() + m;
    std::vector<Line> lines;
    bool linear = true;
    for (const PlaneCondition& c : conditions) {
        const auto l = surfaceHalfPlane(c, t);
        // A single condition that is not linear sends the whole set to the row scan.
        if (!l) {
            linear = false;
            break;
        }
        lines.push_back(*l);
    }
    std::vector<std::vector<SurfacePoint>> out;
    if (linear) {
        std::vector<SurfacePoint> polygon{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (const Line& l : lines) {
            // With a = b = 0 the condition is constant: a positive c is false everywhere and
            // empties the polygon, otherwise it is ignored.
            if (l.a == 0 && l.b == 0) {
                if (l.c > 0) polygon.clear();
                continue;
            }
            polygon = clipped(polygon, l);
            if (polygon.empty()) break;
        }
        // A result with fewer than 3 vertices is drawn as nothing.
        if (polygon.size() >= 3) out.push_back(std::move(polygon));
        return out;
    }
    // Row by row: every pixel row's runs where all conditions hold, sampled
    // every two pixels and their ends bisected.
    const auto inside = [&](double sx, double sy) {
        const CoordinatePoint p = t.toCoordinates(sx, sy);
        return allHold(conditions, p.x, p.y);
    };
    const double step = 2 * kPixel;
    // Rows are one pixel tall and tested at their middle. The scan covers the surface only, not
    // the margin.
    for (double sy = 0; sy < t.height(); sy += kPixel) {
        const double yc = sy + kPixel / 2;
        double runStart = 0;
        bool in = inside(0, yc);
        double previous = 0;
        const auto close = [&](double end) {
            out.push_back({{runStart, sy}, {end, sy}, {end, sy + kPixel}, {runStart, sy + kPixel}});
        };
        // The last sample is held to the width, so the right edge is always tested.
        for (double sx = step;; sx += step) {
            const double x = std::min(sx, t.width());
            const bool now = inside(x, yc);
            if (now != in) {
                double lo = previous, hi = x;
                // Eight halvings narrow a 2-pixel step to 1/128 pixel.
                for (int k = 0; k < 8; ++k) {
                    const double mid = (lo + hi) / 2;
                    if (inside(mid, yc) == in) lo = mid;
                    else hi = mid;
                }
                const double edge = (lo + hi) / 2;
                if (in) close(edge);
                else runStart = edge;
                in = now;
            }
            previous = x;
            if (x >= t.width()) break;
        }
        // A run still open at the right end closes at the surface's width.
        if (in) close(t.width());
    }
    return out;
}

CurvePieces boundaryPieces(const PlaneCondition& condition, const ViewTransform& t)
{
    const double m = CurveSampler::kMargin;
    const double left = -m, top = -m, right = t.width() + m, bottom = t.height() + m;
    if (const auto l = surfaceHalfPlane(condition, t)) {
        // A constant condition has no boundary line.
        if (l->a == 0 && l->b == 0) return {};
        // The line a*sx + b*sy + c = 0 across the margin rectangle.
        std::vector<SurfacePoint> ends;
        const auto add = [&](double x, double y) {
            if (x >= left - 1e-6 && x <= right + 1e-6 && y >= top - 1e-6 && y <= bottom + 1e-6) ends.push_back({x, y});
        };
        // The line's crossings with the left and right sides need b ≠ 0, and with the top and
        // bottom sides a ≠ 0. The 1e-6 slack keeps hits exactly on a corner.
        if (l->b != 0) {
            add(left, -(l->a * left + l->c) / l->b);
            add(right, -(l->a * right + l->c) / l->b);
        }
        if (l->a != 0) {
            add(-(l->b * top + l->c) / l->a, top);
            add(-(l->b * bottom + l->c) / l->a, bottom);
        }
        // Fewer than two crossings means the line misses the rectangle.
        if (ends.size() < 2) return {};
        // The two ends farthest apart.
        SurfacePoint p = ends[0], q = ends[1];
        double best = -1;
        for (std::size_t i = 0; i < ends.size(); ++i)
            for (std::size_t j = i + 1; j < ends.size(); ++j) {
                const double d = std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y);
                if (d > best) {
                    best = d;
                    p = ends[i];
                    q = ends[j];
                }
            }
        return {CurvePiece{p, q}};
    }
    const PlaneExpression& d = condition.difference;
    // For a condition that is not linear, the traced pieces are clipped again to the margin
    // rectangle.
    const ImplicitTracer tracer([&d](double x, double y) { return d.evaluate(x, y); }, t);
    CurvePieces out;
    for (const CurvePiece& piece : tracer.trace())
        for (CurvePiece& part : clipPolyline(piece, left, top, right, bottom)) out.push_back(std::move(part));
    return out;
}

CurvePieces dashed(const CurvePieces& pieces)
{
    CurvePieces out;
    for (const CurvePiece& piece : pieces) {
        bool on = true;
        double left = kDash;  // of the current dash or gap
        CurvePiece dash;
        if (!piece.empty()) dash.push_back(piece.front());
        for (std::size_t k = 1; k < piece.size(); ++k) {
            SurfacePoint a = piece[k - 1];
            const SurfacePoint b = piece[k];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            // While the segment outruns what is left, it is cut there. Ending a dash stores it if
            // it has two points; ending a gap starts the next dash at the cut.
            while (length > left) {
                const double s = left / length;
                const SurfacePoint cut{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
                if (on) {
                    dash.push_back(cut);
                    if (dash.size() >= 2) out.push_back(std::move(dash));
                    dash.clear();
                } else {
                    dash.push_back(cut);
                }
                length -= left;
                a = cut;
                on = !on;
                left = on ? kDash : kGap;
            }
            // The remainder carries into the next segment, so the pattern runs on across a piece's
            // vertices but restarts with each piece.
            left -= length;
            if (on) dash.push_back(b);
        }
        // A dash still open at the piece's end is kept.
        if (on && dash.size() >= 2) out.push_back(std::move(dash));
    }
    return out;
}

bool drawRegion(Surface& surface, const std::vector<PlaneCondition>& conditions, Rgb color, const ViewTransform& t,
                PassControl& pass)
{
    for (const std::vector<SurfacePoint>& polygon : regionPolygons(conditions, t))
        surface.fillPolygon(polygon, color, kRegionOpacity);
    // If the pass is superseded here, the fills already drawn stay and no boundaries are drawn.
    if (!pass.keepGoing(0.5)) return false;
    for (const PlaneCondition& c : conditions) {
        const CurvePieces solid = boundaryPieces(c, t);
        // Strict relations get dashed boundaries and the others solid ones.
        const CurvePieces drawn = isStrict(c.relation) ? dashed(solid) : solid;
        for (const CurvePiece& piece : drawn) {
            surface.moveTo(piece.front().x, piece.front().y);
            for (std::size_t k = 1; k < piece.size(); ++k) surface.lineTo(piece[k].x, piece[k].y, color);
        }
    }
    // The result tells whether the pass may go on.
    return pass.keepGoing(1);
}

}  // namespace zel
