#include "engine/piece_ends.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zel {

namespace {

// The number of trailing zero bits of a double's significand: the rounder
// of two neighbouring doubles has more.
int roundness(double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    return significand == 0 ? 64 : std::countr_zero(significand);
}

// The place between the neighbouring doubles a < b where the piece
// changes: a condition's constant there, else the rounder of the two.
double boundaryBetween(double a, double b, const std::vector<double>& constants)
{
    for (const double c : constants)
        if (c >= a && c <= b) return c;
    return roundness(a) > roundness(b) ? a : b;
}

}  // namespace

bool sameHeight(double p, double q)
{
    return std::abs(p - q) <= 1e-9 * std::max({1.0, std::abs(p), std::abs(q)});
}

std::vector<PieceBoundary> pieceBoundariesIn(const CompiledExpression& f, double from, double to, int samples)
{
    std::vector<PieceBoundary> out;
    if (f.pieceCount() == 0 || !(from < to) || samples < 1) return out;
    const std::vector<double> constants = f.pieceBoundaries();
    const double step = (to - from) / samples;
    constexpr std::size_t kMaxBoundaries = 100000;
    double a = from;
    int pa = f.pieceAt(a);
    for (int k = 1; k <= samples && out.size() < kMaxBoundaries; ++k) {
        const double b = k == samples ? to : from + k * step;
        const int pb = f.pieceAt(b);
        // Every change between a and b, bisected down to neighbouring
        // doubles with piece pa holding at lo.
        while (pb != pa && out.size() < kMaxBoundaries) {
            double lo = a, hi = b;
            for (int i = 0; i < 200; ++i) {
                const double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi) break;
                (f.pieceAt(mid) == pa ? lo : hi) = mid;
            }
            const int right = f.pieceAt(hi);
            const double x = boundaryBetween(lo, hi, constants);
            if (x > from && x < to) out.push_back({x, pa, right, f.pieceAt(x)});
            a = hi;
            pa = right;
        }
        a = b;
        pa = pb;
    }
    return out;
}

std::vector<PieceEnd> pieceEnds(const CompiledExpression& f, double from, double to, int samples)
{
    std::vector<PieceEnd> out;
    for (const PieceBoundary& p : pieceBoundariesIn(f, from, to, samples)) {
        const double yl = f.pieceValue(p.left, p.x), yr = f.pieceValue(p.right, p.x);
        const bool joined = p.left >= 0 && p.right >= 0 && std::isfinite(yl) && std::isfinite(yr) && sameHeight(yl, yr);
        const bool owned = p.owner >= 0 && (p.owner == p.left || p.owner == p.right);
        if (joined && owned) continue;
        if (p.left >= 0 && std::isfinite(yl)) out.push_back({p.x, yl, p.left, p.owner == p.left});
        if (p.right >= 0 && std::isfinite(yr) && !joined) out.push_back({p.x, yr, p.right, p.owner == p.right});
    }
    // A single point without a piece between two pieces is found as two
    // boundaries at one place: where the two ends meet they are one open
    // dot, or none when one of them holds there.
    std::vector<PieceEnd> merged;
    for (const PieceEnd& e : out) {
        if (!merged.empty() && merged.back().x == e.x && sameHeight(merged.back().y, e.y)) {
            if (e.filled || merged.back().filled) merged.pop_back();
            continue;
        }
        merged.push_back(e);
    }
    return merged;
}

}  // namespace zel
