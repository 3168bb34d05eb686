// One x at a time: the point program runs as threaded code, each handler
// jumping straight to the next. The handlers and the step they compute
// stay together in this file, so that every step is inlined into its
// handler.

#include "engine/point_interpreter.h"

#include <iterator>

namespace zel {

namespace {

using namespace compiled;

// A polynomial's value: each term is what the formula computes for it (x*x
// for x^2, the power function beyond), and the sum runs in the formula's
// order, so the rounding is the formula's own.
inline __attribute__((always_inline)) double polyTerm(const PolyTerm& t, double u, double uu)
{
    switch (t.power) {
    case 0: return t.c;
    case 1: return t.c * u;
    case 2: return t.c * uu;
    case CompiledExpression::kCallTerm: return t.c * ops::call(t.function, u + t.shift);
    default: return t.c * ops::pow(u, t.power);
    }
}

inline __attribute__((always_inline)) double polyValue(const PolyTerm* t, std::size_t count, double u)
{
    const double uu = u * u;
    double sum = polyTerm(t[0], u, uu);
    for (std::size_t k = 1; k < count; ++k) sum += polyTerm(t[k], u, uu);
    return sum;
}

// sum + each term in turn, every power at most 2.
inline double polyAddUpTo2(double sum, const PolyTerm* t, std::size_t count, double u)
{
    const double p[3] = {1.0, u, u * u};
    for (std::size_t k = 0; k < count; ++k) sum += t[k].c * p[t[k].power];
    return sum;
}

inline __attribute__((always_inline)) double step(Op op, const Instr& in, double a, double b, const PolyTerm* terms,
                                                  const double* r)
{
    switch (op) {
    case Op::AddRR: return a + b;
    case Op::AddRC: return a + in.c;
    case Op::SubRR: return a - b;
    case Op::SubRC: return a - in.c;
    case Op::SubCR: return in.c - b;
    case Op::MulRR: return a * b;
    case Op::MulRC: return a * in.c;
    case Op::DivRR: return ops::div(a, b);
    case Op::DivRC: return a / in.c;
    case Op::DivCR: return ops::div(in.c, b);
    case Op::PowRR: return ops::pow(a, b);
    case Op::PowRC: return ops::pow(a, in.c);
    case Op::PowCR: return ops::pow(in.c, b);
    case Op::IDivRR: return ops::intDiv(a, b);
    case Op::IDivRC: return ops::intDiv(a, in.c);
    case Op::IDivCR: return ops::intDiv(in.c, b);
    case Op::Neg: return -a;
    case Op::Square: return a * a;
    case Op::Call: return in.call(a);
    case Op::MulAdd: return a * in.c + b;
    case Op::MulSub: return a * in.c - b;
    case Op::SubMul: return b - a * in.c;
    case Op::SquareMul: return (a * a) * in.c;
    case Op::SquareAdd: return a * a + in.c;
    case Op::CallAdd: return in.call(a + in.c);
    case Op::Sin: return ops::sin(a);
    case Op::Cos: return ops::cos(a);
    case Op::Tan: return ops::tan(a);
    case Op::Cot: return ops::cot(a);
    case Op::Sec: return ops::sec(a);
    case Op::Csc: return ops::csc(a);
    case Op::Sqr: return ops::sqr(a);
    case Op::Log: return std::log10(a);
    case Op::Exp: return ops::exp(a);
    case Op::Abs: return std::fabs(a);
    case Op::Ln: return std::log(a);
    case Op::SinAdd: return ops::sin(a + in.c);
    case Op::CosAdd: return ops::cos(a + in.c);
    case Op::Poly: return polyValueUpTo2(terms + in.first, in.count, a);
    case Op::PolyPow: return polyValue(terms + in.first, in.count, a);
    case Op::CallMul: return in.call(a * in.c);
    case Op::CallDiv: return in.call(a / in.c);
    case Op::CallAbsAdd: return in.call(std::fabs(a) + in.c);
    case Op::SinSquare: {
        const double s = ops::sin(a);
        return s * s;
    }
    case Op::CosSquare: {
        const double s = ops::cos(a);
        return s * s;
    }
    case Op::DivAdd: return r[in.first] + ops::div(a, b);
    case Op::CubeRootPowRC: return ops::cubeRootPow(a, in.c);
    case Op::SignedRootPowRC: return ops::signedRootPow(a, in.c);
    case Op::EvenRootPowRC: return ops::evenRootPow(a, in.c);
    case Op::CallTerm: return terms[in.first].c * in.call(a + terms[in.first].shift);
    case Op::SinTermAdd: return b + terms[in.first].c * ops::sin(a + terms[in.first].shift);
    case Op::CosTermAdd: return b + terms[in.first].c * ops::cos(a + terms[in.first].shift);
    case Op::CallTermAdd: return b + terms[in.first].c * in.call(a + terms[in.first].shift);
    case Op::PolyAdd: return polyAddUpTo2(b, terms + in.first, in.count, a);
    case Op::PowTermAdd: return b + polyTerm(terms[in.first], a, a * a);
    case Op::DivSquareAdd: return ops::div(a, b * b + in.c);
    case Op::DivAddSquareAdd: return r[in.first] + ops::div(a, b * b + in.c);
    }
    return ops::kNaN;
}

const void* const* handlerTable = nullptr;

}  // namespace

const void* const* CompiledExpression::handlerAddresses()
{
    // Handler addresses exist only inside runPointProgram, which hands out
    // its table when asked without a program.
    static const void* const* const table = [] {
        runPointProgram(nullptr, 0);
        return handlerTable;
    }();
    return table;
}

// GCC would merge the jumps that end the handlers into one shared jump,
// which undoes the threading; these two passes are what merges them.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-gcse", "no-crossjumping")))
#endif
double CompiledExpression::runPointProgram(const CompiledExpression* program, double x)
{
#define ZEL_OPS(X) X(AddRR) X(AddRC) X(SubRR) X(SubRC) X(SubCR) X(MulRR) X(MulRC) X(DivRR) X(DivRC) X(DivCR) \
    X(PowRR) X(PowRC) X(PowCR) X(IDivRR) X(IDivRC) X(IDivCR) X(Neg) X(Square) X(Call) X(MulAdd) X(MulSub)   \
    X(SubMul) X(SquareMul) X(SquareAdd) X(CallAdd) X(Sin) X(Cos) X(Tan) X(Cot) X(Sec) X(Csc) X(Sqr) X(Log)  \
    X(Exp) X(Abs) X(Ln) X(SinAdd) X(CosAdd) X(Poly) X(PolyPow) X(CallMul) X(CallDiv) X(CallAbsAdd)      \
    X(SinSquare) X(CosSquare) X(DivAdd) X(CubeRootPowRC) X(SignedRootPowRC) X(EvenRootPowRC)           \
    X(CallTerm) X(SinTermAdd) X(CosTermAdd) X(CallTermAdd) X(PolyAdd) X(PowTermAdd) X(DivSquareAdd)            \
    X(DivAddSquareAdd)
#define ZEL_LABELS(variant) ZEL_OPS(ZEL_LABEL_##variant)
#define ZEL_LABEL_rr(name) &&rr_##name,
#define ZEL_LABEL_rr_post(name) &&rr_post_##name,
#define ZEL_LABEL_pr(name) &&pr_##name,
#define ZEL_LABEL_pr_post(name) &&pr_post_##name,
#define ZEL_LABEL_rp(name) &&rp_##name,
#define ZEL_LABEL_rp_post(name) &&rp_post_##name,
#define ZEL_LABEL_rr_times(name) &&rr_times_##name,
#define ZEL_LABEL_pr_times(name) &&pr_times_##name,
#define ZEL_LABEL_rp_times(name) &&rp_times_##name,
#define ZEL_LABEL_rr_last(name) &&rr_last_##name,
#define ZEL_LABEL_pr_last(name) &&pr_last_##name,
#define ZEL_LABEL_rp_last(name) &&rp_last_##name,
    static void* const labels[] = {ZEL_LABELS(rr) ZEL_LABELS(rr_post) ZEL_LABELS(pr) ZEL_LABELS(pr_post)
                                   ZEL_LABELS(rp) ZEL_LABELS(rp_post) ZEL_LABELS(rr_times)
                                   ZEL_LABELS(pr_times) ZEL_LABELS(rp_times) ZEL_LABELS(rr_last)
                                   ZEL_LABELS(pr_last) ZEL_LABELS(rp_last) &&done};
#undef ZEL_LABELS
#undef ZEL_LABEL_rr
#undef ZEL_LABEL_rr_post
#undef ZEL_LABEL_pr
#undef ZEL_LABEL_pr_post
#undef ZEL_LABEL_rp
#undef ZEL_LABEL_rp_post
#undef ZEL_LABEL_rr_times
#undef ZEL_LABEL_pr_times
#undef ZEL_LABEL_rp_times
#undef ZEL_LABEL_rr_last
#undef ZEL_LABEL_pr_last
#undef ZEL_LABEL_rp_last
    static_assert(std::size(labels) == kPointVariants * kOpCount + 1, "a label for every handler, and the end");
    if (program == nullptr) [[unlikely]] {
        handlerTable = labels;
        return 0;
    }
    // The registers live on the stack, where the handlers reach them
    // without a base register of their own.
    double r[kLocalRegisters];
    r[0] = x;
    // The previous instruction's result stays in a machine register: most
    // instructions read it, straight from there, and their chain never
    // waits on memory. Each operation ends with its own jump to the next one
    // (threaded code), so the processor predicts every jump from where it
    // stands.
    double previous = x;
    const Instr* ip = program->pointCode_.data();
    const PolyTerm* const terms = program->terms_.data();
    goto* ip->handler;
#define ZEL_HANDLER(label, name, a, b, post)                                        \
    label##name : {                                                                 \
        previous = step(Op::name, *ip, a, b, terms, r) post;                        \
        r[ip->dst] = previous;                                                      \
        ++ip;                                                                       \
        goto* ip->handler;                                                          \
    }
#define ZEL_LAST(label, name, a, b) \
    label##name : return finiteOrNaN(step(Op::name, *ip, a, b, terms, r));
#define ZEL_RR_LAST(name) ZEL_LAST(rr_last_, name, r[ip->a], r[ip->b])
#define ZEL_PR_LAST(name) ZEL_LAST(pr_last_, name, previous, r[ip->b])
#define ZEL_RP_LAST(name) ZEL_LAST(rp_last_, name, r[ip->a], previous)
#define ZEL_RR(name) ZEL_HANDLER(rr_, name, r[ip->a], r[ip->b], )
#define ZEL_RR_POST(name) ZEL_HANDLER(rr_post_, name, r[ip->a], r[ip->b], +ip->post)
#define ZEL_PR(name) ZEL_HANDLER(pr_, name, previous, r[ip->b], )
#define ZEL_PR_POST(name) ZEL_HANDLER(pr_post_, name, previous, r[ip->b], +ip->post)
#define ZEL_RP(name) ZEL_HANDLER(rp_, name, r[ip->a], previous, )
#define ZEL_RP_POST(name) ZEL_HANDLER(rp_post_, name, r[ip->a], previous, +ip->post)
#define ZEL_RR_TIMES(name) ZEL_HANDLER(rr_times_, name, r[ip->a], r[ip->b], *r[ip->times])
#define ZEL_PR_TIMES(name) ZEL_HANDLER(pr_times_, name, previous, r[ip->b], *r[ip->times])
#define ZEL_RP_TIMES(name) ZEL_HANDLER(rp_times_, name, r[ip->a], previous, *r[ip->times])
    ZEL_OPS(ZEL_RR)
    ZEL_OPS(ZEL_RR_POST)
    ZEL_OPS(ZEL_PR)
    ZEL_OPS(ZEL_PR_POST)
    ZEL_OPS(ZEL_RP)
    ZEL_OPS(ZEL_RP_POST)
    ZEL_OPS(ZEL_RR_TIMES)
    ZEL_OPS(ZEL_PR_TIMES)
    ZEL_OPS(ZEL_RP_TIMES)
    ZEL_OPS(ZEL_RR_LAST)
    ZEL_OPS(ZEL_PR_LAST)
    ZEL_OPS(ZEL_RP_LAST)
#undef ZEL_RR_LAST
#undef ZEL_PR_LAST
#undef ZEL_RP_LAST
#undef ZEL_LAST
#undef ZEL_RR_TIMES
#undef ZEL_PR_TIMES
#undef ZEL_RP_TIMES
#undef ZEL_RR
#undef ZEL_RR_POST
#undef ZEL_PR
#undef ZEL_PR_POST
#undef ZEL_RP
#undef ZEL_RP_POST
#undef ZEL_HANDLER
#undef ZEL_OPS
done:
    return finiteOrNaN(previous);
}

}  // namespace zel
