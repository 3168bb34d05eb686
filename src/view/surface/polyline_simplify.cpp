#include "view/surface/polyline_simplify.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zel {

namespace {

// The directions from an anchor that pass within the tolerance of every
// point seen since the anchor, as an angle range around a reference
// direction (the first point farther than the tolerance).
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
            referenced_ = true;
            ux_ = dx / d;
            uy_ = dy / d;
        }
        const double angle = std::atan2(ux_ * dy - uy_ * dx, ux_ * dx + uy_ * dy);
        if (angle < low_ || angle > high_) return false;
        const double spread = std::asin(std::min(1.0, tolerance_ / d));
        low_ = std::max(low_, angle - spread);
        high_ = std::min(high_, angle + spread);
        reach_ = d;
        return true;
    }

private:
    SurfacePoint anchor_;
    double tolerance_;
    double reach_ = 0;
    bool referenced_ = false;
    double ux_ = 1, uy_ = 0;
    double low_ = -std::numbers::pi / 2, high_ = std::numbers::pi / 2;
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
