#pragma once

// The arithmetic of the expression language on doubles, shared by the
// checked evaluation (which tells "no" from a formula error) and the fast
// compiled evaluation (which only needs "value or no value").
//
// The fast forms keep one promise: once an operation has no value (a
// non-finite result, a domain fault), every operation that uses it gives a
// non-finite result too. Plain IEEE arithmetic does that for +, -, * and a
// sign; division, powers, exp and "\" could turn an infinity back into a
// finite number (1/inf is 0, inf^0 is 1, exp(-inf) is 0), so they add
// (v - v), which is 0 for a finite v and NaN otherwise; exp refuses -inf
// before the call instead.

#include "engine/lexicon.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zel::ops {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline double poison(double v) { return v - v; }  // 0 when finite, NaN otherwise

inline double div(double a, double b) { return a / b + poison(b); }

inline double pow(double a, double b)
{
    if (b == 2) return a * a;
    return std::pow(a, b) + poison(a) + poison(b);
}

// x^(p/q) with q odd and above 1: the real q-th root of x to the power p,
// so that a negative x has a value too. A cube root goes through cbrt, exact
// where it can be ((-8)^(1/3) is -2, 27^(2/3) is 9; p is then the
// exponent); other roots through the power of |x|, the sign put back when p
// is odd (e is then p/q).
inline double cubeRootPow(double a, double p)
{
    const double r = std::cbrt(a);
    return p == 1 ? r : ops::pow(r, p);
}
inline double signedRootPow(double a, double e) { return std::copysign(ops::pow(std::fabs(a), e), a); }
inline double evenRootPow(double a, double e) { return ops::pow(std::fabs(a), e); }
inline double oddRootPow(double a, std::int64_t p, std::int64_t q)
{
    if (q == 3) return cubeRootPow(a, static_cast<double>(p));
    const double e = static_cast<double>(p) / static_cast<double>(q);
    return p % 2 != 0 ? signedRootPow(a, e) : evenRootPow(a, e);
}

// Whole-number division: both operands rounded to whole numbers (halves to
// the even neighbour) within the 32-bit range, the quotient truncated.
inline double intDiv(double a, double b)
{
    const double ra = std::nearbyint(a), rb = std::nearbyint(b);
    constexpr double lo = -2147483648.0, hi = 2147483647.0;
    if (!(ra >= lo && ra <= hi && rb >= lo && rb <= hi) || rb == 0) return kNaN;
    const double q = std::trunc(ra / rb);
    if (q > hi) return kNaN;  // -2147483648 \ -1
    return q;
}

// Angles near a multiple of pi/2. A 15-digit number text carries about
// 1e-14 of relative precision, so an argument within 1e-14 (relative) of
// n*pi/2 is taken as n*pi/2 itself: sin, cos, tan, cot, sec and csc then
// give their exact value (0, 1, -1), or no value at a pole. Beyond a
// million radians whole quarter turns are no longer told apart and nothing
// is snapped.
inline constexpr double kHalfPi = 1.57079632679489661923;

// n mod 4 when v is such an angle, -1 otherwise.
[[gnu::always_inline]] inline int quarterTurns(double v)
{
    const double a = std::fabs(v);
    if (!(a <= 1e6)) return -1;
    constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52: adding and taking it away rounds to whole
    const double n = (v * (1 / kHalfPi) + kRound) - kRound;
    if (std::fabs(v - n * kHalfPi) > 1e-14 * a) return -1;
    return static_cast<int>(static_cast<long long>(n) & 3);
}

[[gnu::always_inline]] inline double sin(double v)
{
    const int q = quarterTurns(v);
    if (q >= 0) return q == 1 ? 1.0 : q == 3 ? -1.0 : 0.0;
    return std::sin(v);
}

[[gnu::always_inline]] inline double cos(double v)
{
    const int q = quarterTurns(v);
    if (q >= 0) return q == 0 ? 1.0 : q == 2 ? -1.0 : 0.0;
    return std::cos(v);
}

inline double tan(double v)
{
    const int q = quarterTurns(v);
    if (q >= 0) return q % 2 == 0 ? 0.0 : kNaN;
    return std::tan(v);
}

inline double cot(double v)
{
    const int q = quarterTurns(v);
    if (q >= 0) return q % 2 == 1 ? 0.0 : kNaN;
    return 1.0 / std::tan(v);
}

inline double sec(double v)
{
    const int q = quarterTurns(v);
    if (q >= 0) return q == 0 ? 1.0 : q == 2 ? -1.0 : kNaN;
    return 1.0 / std::cos(v);
}

inline double csc(double v)
{
    const int q = quarterTurns(v);
    if (q >= 0) return q == 1 ? 1.0 : q == 3 ? -1.0 : kNaN;
    return 1.0 / std::sin(v);
}

inline double sqr(double v) { return v >= 0 ? std::sqrt(v) : kNaN; }  // no errno slow path
// exp(-inf) is 0, so -inf (and NaN) give NaN before the call; every other
// value goes straight to the library, which the compiler then jumps to.
inline double exp(double v) { return v > -std::numeric_limits<double>::infinity() ? std::exp(v) : kNaN; }
inline double asin(double v) { return v >= -1 && v <= 1 ? std::asin(v) : kNaN; }
inline double acos(double v) { return v >= -1 && v <= 1 ? std::acos(v) : kNaN; }
inline double atan(double v) { return std::atan(v) + poison(v); }  // an overflow stays "no"

inline double call(Function f, double v)
{
    switch (f) {
    case Function::Sin: return ops::sin(v);
    case Function::Cos: return ops::cos(v);
    case Function::Tan: return ops::tan(v);
    case Function::Cot: return ops::cot(v);
    case Function::Sec: return ops::sec(v);
    case Function::Csc: return ops::csc(v);
    case Function::Sqr: return ops::sqr(v);
    case Function::Log: return std::log10(v);
    case Function::Exp: return ops::exp(v);
    case Function::Abs: return std::fabs(v);
    case Function::Ln: return std::log(v);
    case Function::Asin: return ops::asin(v);
    case Function::Acos: return ops::acos(v);
    case Function::Atan: return ops::atan(v);
    }
    return kNaN;
}

// True when applying f to the finite value v is a domain fault ("no"):
// sqr of a negative number, log and ln of zero or a negative number, and
// tan, cot, sec, csc at their poles (angles near a multiple of pi/2).
inline bool outsideDomain(Function f, double v)
{
    switch (functionInfo(f).domain) {
    case Domain::Everywhere: return false;
    case Domain::NonNegative: return v < 0;
    case Domain::UnitInterval: return !(v >= -1 && v <= 1);
    case Domain::Positive: return v <= 0;
    case Domain::NotOddRightAngle: {
        const int q = quarterTurns(v);
        return q == 1 || q == 3;
    }
    case Domain::NotHalfTurn: {
        const int q = quarterTurns(v);
        return q == 0 || q == 2;
    }
    }
    return false;
}

}  // namespace zel::ops
