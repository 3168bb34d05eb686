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

bool sameHeight(double p, double q)
{
    return std::abs(p - q) <= 1e-9 * std::max({1.0, std::abs(p), std::abs(q)});
}

}  // namespace

std::vector<PieceEnd> pieceEnds(const CompiledExpression& f, double from, double to, int samples)
{
    std::vector<PieceEnd> out;
    if (f.pieceCount() == 0 || !(from < to) || samples < 1) return out;
    const std::vector<double> constants = f.pieceBoundaries();
    const double step = (to - from) / samples;
    double a = from;
    int pa = f.pieceAt(a);
    for (int k = 1; k <= samples; ++k) {
        const double b0 = k == samples ? to : from + k * step;
        const int pb0 = f.pieceAt(b0);
        if (pb0 != pa) {
            // Bisect down to neighbouring doubles, piece pa holding at lo.
            double lo = a, hi = b0;
            for (int i = 0; i < 200 && std::nextafter(lo, hi) < hi; ++i) {
                const double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi) break;
                (f.pieceAt(mid) == pa ? lo : hi) = mid;
            }
            const int left = pa, right = f.pieceAt(hi);
            const double x = boundaryBetween(lo, hi, constants);
            if (x > from && x < to) {
                const int owner = f.pieceAt(x);
                const double yl = f.pieceValue(left, x), yr = f.pieceValue(right, x);
                const bool joined = left >= 0 && right >= 0 && std::isfinite(yl) && std::isfinite(yr) &&
                                    sameHeight(yl, yr);
                if (!(joined && (owner == left || owner == right))) {
                    if (left >= 0 && std::isfinite(yl)) out.push_back({x, yl, left, owner == left});
                    if (right >= 0 && std::isfinite(yr) && !(joined && owner != left && owner != right))
                        out.push_back({x, yr, right, owner == right});
                }
            }
            // Go on from the far side of this boundary.
            a = hi;
            pa = right;
            if (pa != pb0) {
                --k;  // another change before b0
                continue;
            }
        }
        a = b0;
        pa = pb0;
    }
    return out;
}

}  // namespace zel
