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
// (v - v), which is 0 for a finite v and NaN otherwise.

#include "engine/expression_tree.h"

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

inline double call(Function f, double v)
{
    switch (f) {
    case Function::Sin: return std::sin(v);
    case Function::Cos: return std::cos(v);
    case Function::Tan: return std::tan(v);
    case Function::Cot: return 1.0 / std::tan(v);
    case Function::Sec: return 1.0 / std::cos(v);
    case Function::Csc: return 1.0 / std::sin(v);
    case Function::Sqr: return v >= 0 ? std::sqrt(v) : kNaN;  // no errno slow path
    case Function::Log: return std::log10(v);
    case Function::Exp: return std::exp(v) + poison(v);
    case Function::Abs: return std::fabs(v);
    case Function::Ln: return std::log(v);
    }
    return kNaN;
}

// True when applying f to the finite value v is a domain fault ("no"):
// sqr of a negative number, log and ln of zero or a negative number, and
// cot, sec, csc where tan, cos, sin is exactly 0.
inline bool outsideDomain(Function f, double v)
{
    switch (f) {
    case Function::Sqr: return v < 0;
    case Function::Log:
    case Function::Ln: return v <= 0;
    case Function::Cot: return std::tan(v) == 0;
    case Function::Sec: return std::cos(v) == 0;
    case Function::Csc: return std::sin(v) == 0;
    default: return false;
    }
}

}  // namespace zel::ops
