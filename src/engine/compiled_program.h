#pragma once

// What the compiler and both interpreters of a CompiledExpression share:
// the operations of the register program and the small pieces of
// arithmetic more than one of them runs.

#include "engine/compiled_expression.h"
#include "engine/scalar_ops.h"

#include <cmath>
#include <cstddef>

namespace zel {

enum class CompiledExpression::Op : std::uint8_t {
    AddRR, AddRC, SubRR, SubRC, SubCR, MulRR, MulRC, DivRR, DivRC, DivCR,
    PowRR, PowRC, PowCR, IDivRR, IDivRC, IDivCR, Neg, Square, Call,
    // Fused forms of the shapes school formulas produce, each computing
    // exactly what its parts would: c*u + v, c*u - v, v - c*u, c*u^2, f(u + c).
    MulAdd, MulSub, SubMul, SquareMul, SquareAdd, CallAdd,
    // The functions, one operation each, so that one dispatch runs them.
    Sin, Cos, Tan, Cot, Sec, Csc, Sqr, Log, Exp, Abs, Ln,
    SinAdd, CosAdd,  // sin(u + c), cos(u + c)
    // A polynomial in x, its terms c * x^k added left to right: Poly when
    // every power is at most 2, PolyPow otherwise.
    Poly, PolyPow,
    // f(u * c), f(u / c), f(|u| + c), sin(u)^2, cos(u)^2, w + u / v (w in
    // the register `first`).
    CallMul, CallDiv, CallAbsAdd, SinSquare, CosSquare, DivAdd,
    // u^(p/q) with q odd: the cube root to the power c (q = 3), the signed
    // or the even root power of |u| with exponent c (p odd, p even).
    CubeRootPowRC, SignedRootPowRC, EvenRootPowRC,
    // Only in the program for one point, where a polynomial with terms
    // beyond x^2 runs as one instruction per term, the sum so far in b:
    // c * f(u + s) to start; sum + c * f(u + s), with f sin, cos or any;
    // sum + the terms up to x^2 of a run; sum + c * u^k.
    CallTerm, SinTermAdd, CosTermAdd, CallTermAdd, PolyAdd, PowTermAdd,
    // Also only per point: u / (v^2 + c) and w + u / (v^2 + c) (w in the
    // register `first`), a quotient over the u^2 + c just before it.
    DivSquareAdd, DivAddSquareAdd,
};

namespace compiled {

// The helpers are local to each file that includes them, so the compiler
// weighs inlining them into the interpreters exactly as it would a
// function of the file itself (a shared inline one is weighed otherwise).

using Op = CompiledExpression::Op;
using Instr = CompiledExpression::Instr;
using PolyTerm = CompiledExpression::PolyTerm;

[[maybe_unused]] static Function functionOf(const Instr& in) { return in.function; }

// A polynomial's value when every power is at most 2, without a branch
// (1 * c is c); the terms are added in the formula's order, so the
// rounding is the formula's own.
static inline double polyValueUpTo2(const PolyTerm* t, std::size_t count, double u)
{
    const double p[3] = {1.0, u, u * u};
    double sum = t[0].c * p[t[0].power];
    for (std::size_t k = 1; k < count; ++k) sum += t[k].c * p[t[k].power];
    return sum;
}

[[maybe_unused]] static bool hasNoPost(const Instr& in) { return in.post == 0 && std::signbit(in.post); }

[[maybe_unused]] static double finiteOrNaN(double v) { return std::isfinite(v) ? v : ops::kNaN; }

}  // namespace compiled
}  // namespace zel
