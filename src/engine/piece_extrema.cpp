#include "engine/piece_extrema.h"

#include "engine/piece_ends.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

constexpr int kSamples = 4000;

// Where f lies next to the boundary on one side (direction -1 left, +1
// right) compared with its value y there: +1 above, -1 below, 0 when that
// cannot be told (no value, or not the same at every small step).
int sideOf(const CompiledExpression& f, int piece, double x, double y, int direction)
{
    const double limit = f.pieceValue(piece, x);
    if (std::isfinite(limit) && !sameHeight(limit, y)) return limit > y ? 1 : -1;
    // Joined on this side: the sign of the difference a little away.
    int sign = 0;
    const double scale = std::max(1.0, std::abs(x));
    for (const double h : {1e-4, 1e-5, 1e-6}) {
        const double v = f.evaluate(x + direction * h * scale);
        if (!std::isfinite(v) || v == y) return 0;
        const int s = v > y ? 1 : -1;
        if (sign != 0 && s != sign) return 0;
        sign = s;
    }
    return sign;
}

}  // namespace

std::vector<KeyPoint> pieceBoundaryExtrema(const CompiledExpression& f, double from, double to)
{
    std::vector<KeyPoint> out;
    for (const PieceBoundary& b : pieceBoundariesIn(f, from, to, kSamples)) {
        if (b.owner < 0 || b.left < 0 || b.right < 0) continue;
        const double y = f.pieceValue(b.owner, b.x);
        if (!std::isfinite(y)) continue;
        const int left = sideOf(f, b.left, b.x, y, -1), right = sideOf(f, b.right, b.x, y, +1);
        if (left == 0 || left != right) continue;
        KeyPoint p{left < 0 ? KeyPoint::Kind::Maximum : KeyPoint::Kind::Minimum, b.x, y};
        p.alsoZero = y == 0;
        out.push_back(p);
    }
    return out;
}

void addPieceBoundaryExtrema(KeyPointList& list, const CompiledExpression& f, double from, double to)
{
    for (const KeyPoint& p : pieceBoundaryExtrema(f, from, to)) {
        const bool listed = std::any_of(list.points.begin(), list.points.end(), [&](const KeyPoint& q) {
            return std::abs(q.x - p.x) <= 1e-9 * std::max(1.0, std::abs(p.x)) &&
                   (q.kind == KeyPoint::Kind::Maximum || q.kind == KeyPoint::Kind::Minimum);
        });
        if (listed) continue;
        const auto at = std::find_if(list.points.begin(), list.points.end(), [&](const KeyPoint& q) { return q.x > p.x; });
        list.points.insert(at, p);
    }
}

}  // namespace zel
