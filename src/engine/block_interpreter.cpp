// Many x at once: each instruction runs over the whole block.

#include "engine/compiled_program.h"

#include <vector>

namespace zel {

namespace {

using namespace compiled;

// Applies f element by element. d may be the same array as a, because each element is read before
// it is written at the same index.
template <class F>
inline void map1(double* d, const double* a, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i) d[i] = f(a[i]);
}

// d may alias a or b; the polynomial code below passes d as both the target and the running sum.
template <class F>
inline void map2(double* d, const double* a, const double* b, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i) d[i] = f(a[i], b[i]);
}

}  // namespace

// One block through the program; built for AVX2 as well, chosen at load
// time on processors that have it (no FMA, so results stay bit-equal).
namespace {
// d[i] = f(d[i]), the choice of f made once for the block.
inline __attribute__((always_inline)) void applyFunction(Function f, double* d, std::size_t n)
{
    // The common functions get loops of their own, so the call can be inlined per element; every
    // other function goes through ops::call.
    switch (f) {
    case Function::Sin: map1(d, d, n, [](double u) { return ops::sin(u); }); break;
    case Function::Cos: map1(d, d, n, [](double u) { return ops::cos(u); }); break;
    case Function::Abs: map1(d, d, n, [](double u) { return std::fabs(u); }); break;
    case Function::Ln: map1(d, d, n, [](double u) { return std::log(u); }); break;
    case Function::Log: map1(d, d, n, [](double u) { return std::log10(u); }); break;
    case Function::Sqr: map1(d, d, n, [](double u) { return ops::sqr(u); }); break;
    case Function::Exp: map1(d, d, n, [](double u) { return ops::exp(u); }); break;
    default: map1(d, d, n, [f](double u) { return ops::call(f, u); }); break;
    }
}

__attribute__((target_clones("avx2", "default")))
void runBlock(const std::vector<CompiledExpression::Instr>& code_, const PolyTerm* terms, const double* xs,
              double* out, std::size_t n, double* scratch)
{
    // n must be at most kBlock, since each scratch register holds exactly kBlock values.
    constexpr std::size_t kBlock = CompiledExpression::kBlock;
    // Register 0 reads the caller's xs directly; register k ≥ 1 is slice k − 1 of scratch. Scratch
    // must therefore hold (registers − 1)·kBlock doubles, which is how the callers size it.
    const auto reg = [&](std::uint16_t k) -> double* {
        return k == 0 ? const_cast<double*>(xs) : scratch + (k - 1) * kBlock;
    };
    for (std::size_t k = 0; k < code_.size(); ++k) {
        const Instr& in = code_[k];
        // The last instruction writes straight into the output.
        double* d = k + 1 == code_.size() ? out : reg(in.dst);
        const double* a = reg(in.a);
        const double* b = reg(in.b);
        const double c = in.c;
        // The suffix names the operands: RR is register with register, RC is register with
        // constant c, and CR is constant with register, which reads b rather than a.
        switch (in.op) {
        case Op::AddRR: map2(d, a, b, n, [](double u, double v) { return u + v; }); break;
        case Op::AddRC: map1(d, a, n, [c](double u) { return u + c; }); break;
        case Op::SubRR: map2(d, a, b, n, [](double u, double v) { return u - v; }); break;
        case Op::SubRC: map1(d, a, n, [c](double u) { return u - c; }); break;
        case Op::SubCR: map1(d, b, n, [c](double v) { return c - v; }); break;
        case Op::MulRR: map2(d, a, b, n, [](double u, double v) { return u * v; }); break;
        case Op::MulRC: map1(d, a, n, [c](double u) { return u * c; }); break;
        case Op::DivRR: map2(d, a, b, n, [](double u, double v) { return ops::div(u, v); }); break;
        case Op::DivRC: map1(d, a, n, [c](double u) { return u / c; }); break;
        case Op::DivCR: map1(d, b, n, [c](double v) { return ops::div(c, v); }); break;
        case Op::PowRR: map2(d, a, b, n, [](double u, double v) { return ops::pow(u, v); }); break;
        case Op::PowRC: map1(d, a, n, [c](double u) { return ops::pow(u, c); }); break;
        case Op::PowCR: map1(d, b, n, [c](double v) { return ops::pow(c, v); }); break;
        case Op::CubeRootPowRC: map1(d, a, n, [c](double u) { return ops::cubeRootPow(u, c); }); break;
        case Op::SignedRootPowRC: map1(d, a, n, [c](double u) { return ops::signedRootPow(u, c); }); break;
        case Op::EvenRootPowRC: map1(d, a, n, [c](double u) { return ops::evenRootPow(u, c); }); break;
        case Op::IDivRR: map2(d, a, b, n, [](double u, double v) { return ops::intDiv(u, v); }); break;
        case Op::IDivRC: map1(d, a, n, [c](double u) { return ops::intDiv(u, c); }); break;
        case Op::IDivCR: map1(d, b, n, [c](double v) { return ops::intDiv(c, v); }); break;
        case Op::Neg: map1(d, a, n, [](double u) { return -u; }); break;
        // The fused forms take u from a and v from b. Example with u = 3, c = 2, v = 1: MulAdd
        // gives 7, MulSub gives 5 and SubMul gives −5.
        case Op::MulAdd: map2(d, a, b, n, [c](double u, double v) { return u * c + v; }); break;
        case Op::MulSub: map2(d, a, b, n, [c](double u, double v) { return u * c - v; }); break;
        case Op::SubMul: map2(d, a, b, n, [c](double u, double v) { return v - u * c; }); break;
        case Op::SquareMul: map1(d, a, n, [c](double u) { return (u * u) * c; }); break;
        // sin and cos are inlined; any other function is chosen per element through ops::call.
        case Op::CallAdd: {
            const Function f = functionOf(in);
            switch (f) {
            case Function::Sin: map1(d, a, n, [c](double u) { return ops::sin(u + c); }); break;
            case Function::Cos: map1(d, a, n, [c](double u) { return ops::cos(u + c); }); break;
            default: map1(d, a, n, [f, c](double u) { return ops::call(f, u + c); }); break;
            }
            break;
        }
        case Op::Square: map1(d, a, n, [](double u) { return u * u; }); break;
        case Op::Call:
        case Op::Tan: case Op::Cot: case Op::Sec: case Op::Csc: case Op::Sqr: case Op::Exp: {
            const Function f = functionOf(in);
            map1(d, a, n, [f](double u) { return ops::call(f, u); });
            break;
        }
        case Op::Sin: map1(d, a, n, [](double u) { return ops::sin(u); }); break;
        case Op::Cos: map1(d, a, n, [](double u) { return ops::cos(u); }); break;
        case Op::Abs: map1(d, a, n, [](double u) { return std::fabs(u); }); break;
        case Op::Ln: map1(d, a, n, [](double u) { return std::log(u); }); break;
        case Op::Log: map1(d, a, n, [](double u) { return std::log10(u); }); break;
        case Op::SinAdd: map1(d, a, n, [c](double u) { return ops::sin(u + c); }); break;
        case Op::CosAdd: map1(d, a, n, [c](double u) { return ops::cos(u + c); }); break;
        case Op::SquareAdd: map1(d, a, n, [c](double u) { return u * u + c; }); break;
        // Fused calls run in two passes: the inner arithmetic goes into d, then the function is
        // applied to d in place. Example: CallMul with sin and c = 2 gives sin(2u).
        case Op::CallMul:
            map1(d, a, n, [c](double u) { return u * c; });
            applyFunction(functionOf(in), d, n);
            break;
        case Op::CallDiv:
            map1(d, a, n, [c](double u) { return u / c; });
            applyFunction(functionOf(in), d, n);
            break;
        case Op::CallAbsAdd:
            map1(d, a, n, [c](double u) { return std::fabs(u) + c; });
            applyFunction(functionOf(in), d, n);
            break;
        case Op::SinSquare: map1(d, a, n, [](double u) { const double s = ops::sin(u); return s * s; }); break;
        case Op::CosSquare: map1(d, a, n, [](double u) { const double s = ops::cos(u); return s * s; }); break;
        // The register added is held in the field first: d = w + a / b.
        case Op::DivAdd: {
            const double* w = reg(in.first);
            for (std::size_t i = 0; i < n; ++i) d[i] = w[i] + ops::div(a[i], b[i]);
            break;
        }
        case Op::CallTerm: case Op::SinTermAdd: case Op::CosTermAdd: case Op::CallTermAdd: case Op::PolyAdd:
        case Op::PowTermAdd: case Op::DivSquareAdd: case Op::DivAddSquareAdd:
            break;  // only in the program for one point
        // The first term writes d and each later term adds into it, keeping the formula's
        // left-to-right order. Example: terms 3u², −1u and 5 at u = 2 give 12, then 10, then 15.
        case Op::Poly:
        case Op::PolyPow:
            // Term by term over the block; d is never x, which a is.
            for (std::size_t t = 0; t < in.count; ++t) {
                const double tc = terms[in.first + t].c;
                const std::uint32_t power = terms[in.first + t].power;
                if (t == 0) {
                    switch (power) {
                    // A power-0 term ignores u and fills d with its coefficient.
                    case 0: map1(d, a, n, [tc](double) { return tc; }); break;
                    case 1: map1(d, a, n, [tc](double u) { return tc * u; }); break;
                    case 2: map1(d, a, n, [tc](double u) { return tc * (u * u); }); break;
                    // Three passes: shift into d, apply the function in place with applyFunction,
                    // then scale by the coefficient.
                    case CompiledExpression::kCallTerm: {
                        const PolyTerm& term = terms[in.first + t];
                        const double shift = term.shift;
                        map1(d, a, n, [shift](double u) { return u + shift; });
                        applyFunction(term.function, d, n);
                        map1(d, d, n, [tc](double v) { return tc * v; });
                        break;
                    }
                    // Any other integer power goes through ops::pow with the exponent as a double.
                    default: map1(d, a, n, [tc, power](double u) { return tc * ops::pow(u, power); }); break;
                    }
                    continue;
                }
                switch (power) {
                case 0: map1(d, d, n, [tc](double s) { return s + tc; }); break;
                case 1: map2(d, d, a, n, [tc](double s, double u) { return s + tc * u; }); break;
                case 2: map2(d, d, a, n, [tc](double s, double u) { return s + tc * (u * u); }); break;
                case CompiledExpression::kCallTerm: {
                    const PolyTerm& term = terms[in.first + t];
                    const double shift = term.shift;
                    const Function f = term.function;
                    // Later call terms inline sin and cos in the accumulating loop; any other
                    // function goes through ops::call.
                    if (f == Function::Sin)
                        map2(d, d, a, n, [tc, shift](double s, double u) { return s + tc * ops::sin(u + shift); });
                    else if (f == Function::Cos)
                        map2(d, d, a, n, [tc, shift](double s, double u) { return s + tc * ops::cos(u + shift); });
                    else
                        map2(d, d, a, n, [tc, shift, f](double s, double u) { return s + tc * ops::call(f, u + shift); });
                    break;
                }
                default: map2(d, d, a, n, [tc, power](double s, double u) { return s + tc * ops::pow(u, power); }); break;
                }
            }
            break;
        }
        // The post constant is added after the operation, including on the last instruction, which
        // writes into out; with no post constant the extra pass is skipped.
        if (!hasNoPost(in)) {
            const double post = in.post;
            map1(d, d, n, [post](double u) { return u + post; });
        }
    }
}
}  // namespace

// Forwards to runBlock, the copy the processor check picked at load time; the caller supplies the
// scratch registers.
void CompiledExpression::evaluateBlock(const double* xs, double* out, std::size_t n, double* scratch) const
{
    runBlock(code_, terms_.data(), xs, out, n, scratch);
}


}  // namespace zel
