#include "view/surface/polyline_simplify.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// The directions from an anchor that pass within the tolerance of every
// point seen since the anchor: a sector no wider than a half turn, held as
// its two edge directions (unit vectors) and narrowed point by point with
// cross products, without angles.
class Sector {
public:
    Sector(SurfacePoint anchor, double tolerance) : anchor_(anchor), tolerance_(tolerance) {}

    // Whether `p` can join the segment from the anchor; narrows the sector
    // when it can.
    bool admit(SurfacePoint p)
    {
        const double dx = p.x - anchor_.x, dy = p.y - anchor_.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Every point must lie farther out than the one before, or the
        // segment's end would stop short of it.
        if (d < reach_) return false;
        if (d <= tolerance_) {
            reach_ = d;
            return true;  // within the tolerance of the anchor itself
        }
        if (!referenced_) {
            // The first point beyond the tolerance: the sector starts as the
            // half plane ahead of it.
            referenced_ = true;
            low_ = {dy / d, -dx / d};
            high_ = {-dy / d, dx / d};
        }
        const Direction u{dx / d, dy / d};
        if (cross(low_, u) < 0 || cross(u, high_) < 0) return false;
        // The directions within the tolerance of p: u turned either way by
        // the angle whose sine is tolerance / d.
        const double sine = std::min(1.0, tolerance_ / d), cosine = std::sqrt(1 - sine * sine);
        const Direction right{u.x * cosine + u.y * sine, u.y * cosine - u.x * sine};
        const Direction left{u.x * cosine - u.y * sine, u.y * cosine + u.x * sine};
        if (cross(low_, right) > 0) low_ = right;
        if (cross(left, high_) > 0) high_ = left;
        reach_ = d;
        return true;
    }

private:
    struct Direction {
        double x, y;
    };
    // Positive when b lies counterclockwise of a (in the surface's axes).
    static double cross(Direction a, Direction b) { return a.x * b.y - a.y * b.x; }

    SurfacePoint anchor_;
    double tolerance_;
    double reach_ = 0;
    bool referenced_ = false;
    Direction low_{0, -1}, high_{0, 1};
};

}  // namespace

std::vector<SurfacePoint> simplifyPolyline(const std::vector<SurfacePoint>& points, double tolerance)
{
    if (points.size() <= 2 || !(tolerance > 0)) return points;
    std::vector<SurfacePoint> out;
    out.push_back(points.front());
    Sector sector(points.front(), tolerance);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (sector.admit(points[i])) continue;
        // points[i - 1] ends the segment; the next one starts there.
        out.push_back(points[i - 1]);
        sector = Sector(points[i - 1], tolerance);
        sector.admit(points[i]);
    }
    if (!(out.back() == points.back())) out.push_back(points.back());
    return out;
}

}  // namespace zel
