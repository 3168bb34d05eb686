#include "engine/compiled_expression.h"

#include "engine/scalar_ops.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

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
};

namespace {

using Op = CompiledExpression::Op;
using Instr = CompiledExpression::Instr;

// An operand while compiling: a constant or a register (0 is x).
struct Operand {
    bool constant = false;
    double value = 0;
    std::uint16_t reg = 0;
};

double foldBinary(ExprNode::Kind kind, double a, double b)
{
    switch (kind) {
    case ExprNode::Kind::Add: return a + b;
    case ExprNode::Kind::Sub: return a - b;
    case ExprNode::Kind::Mul: return a * b;
    case ExprNode::Kind::Div: return ops::div(a, b);
    case ExprNode::Kind::Pow: return ops::pow(a, b);
    case ExprNode::Kind::IntDiv: return ops::intDiv(a, b);
    default: return ops::kNaN;
    }
}

Function functionOf(const Instr& in) { return in.function; }

inline __attribute__((always_inline)) double step(Op op, const Instr& in, double a, double b)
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
    case Op::Call: return ops::call(functionOf(in), a);
    case Op::MulAdd: return a * in.c + b;
    case Op::MulSub: return a * in.c - b;
    case Op::SubMul: return b - a * in.c;
    case Op::SquareMul: return (a * a) * in.c;
    case Op::SquareAdd: return a * a + in.c;
    case Op::CallAdd: return ops::call(functionOf(in), a + in.c);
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
    }
    return ops::kNaN;
}

template <class F>
inline void map1(double* d, const double* a, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i) d[i] = f(a[i]);
}

template <class F>
inline void map2(double* d, const double* a, const double* b, std::size_t n, F f)
{
    for (std::size_t i = 0; i < n; ++i) d[i] = f(a[i], b[i]);
}

Op functionOp(Function f)
{
    constexpr Op ops[] = {Op::Sin, Op::Cos, Op::Tan, Op::Cot, Op::Sec, Op::Csc,
                          Op::Sqr, Op::Log, Op::Exp, Op::Abs, Op::Ln};
    return ops[static_cast<std::size_t>(f)];
}

bool hasNoPost(const Instr& in) { return in.post == 0 && std::signbit(in.post); }

class Compiler {
public:
    std::vector<Instr> code;
    std::uint16_t registers = 1;
    bool faulted = false;  // a part without x has no value: nothing has

    void push(Operand o) { stack_.push_back(o); }

    Operand pop()
    {
        const Operand o = stack_.back();
        stack_.pop_back();
        if (!o.constant && o.reg >= 1) next_ = o.reg;
        return o;
    }

    Operand constant(double v)
    {
        if (!std::isfinite(v)) faulted = true;
        return Operand{true, v, 0};
    }

    Operand emit(Op op, std::uint16_t a, std::uint16_t b, double c, Function f = Function::Sin)
    {
        const std::uint16_t dst = next_++;
        if (next_ > registers) registers = next_;
        code.push_back(Instr{op, dst, a, b, f, c, -0.0});
        return Operand{false, 0, dst};
    }

    void node(const ExprNode& n)
    {
        using K = ExprNode::Kind;
        switch (n.kind) {
        case K::Number: push(constant(n.value)); return;
        case K::Variable: push(Operand{false, 0, 0}); return;
        case K::Negate: {
            const Operand a = pop();
            push(a.constant ? constant(-a.value) : emit(Op::Neg, a.reg, 0, 0));
            return;
        }
        case K::Call: {
            const Operand a = pop();
            if (a.constant) {
                push(constant(ops::call(n.function, a.value)));
            } else if (const Instr* last = producer(a, Op::AddRC, Op::SubRC)) {
                // f(u + c); u - c is u + (-c) to the last bit.
                const Instr add = *last;
                code.pop_back();
                const Op op = n.function == Function::Sin ? Op::SinAdd
                              : n.function == Function::Cos ? Op::CosAdd
                                                            : Op::CallAdd;
                push(emit(op, add.a, 0, add.op == Op::AddRC ? add.c : -add.c, n.function));
            } else {
                push(emit(functionOp(n.function), a.reg, 0, 0, n.function));
            }
            return;
        }
        default: break;
        }
        const Operand b = pop();
        const Operand a = pop();
        if (a.constant && b.constant) {
            push(constant(foldBinary(n.kind, a.value, b.value)));
            return;
        }
        push(binary(n.kind, a, b));
    }

    Operand result() const { return stack_.back(); }

private:
    // The last instruction when it computed the register operand `o` and is
    // of one of the two kinds: its result is used only here, so it can be
    // fused into the instruction that uses it.
    const Instr* producer(const Operand& o, Op kind1, Op kind2) const
    {
        if (o.constant || o.reg == 0 || code.empty()) return nullptr;
        const Instr& last = code.back();
        if (!hasNoPost(last)) return nullptr;
        return last.dst == o.reg && (last.op == kind1 || last.op == kind2) ? &last : nullptr;
    }

    // c*u + v, c*u - v, v - c*u and c*u^2 as one instruction each.
    std::optional<Operand> fused(ExprNode::Kind kind, const Operand& a, const Operand& b)
    {
        using K = ExprNode::Kind;
        if ((kind == K::Add || kind == K::Sub) && !a.constant && !b.constant) {
            const bool leftIsProduct = producer(a, Op::MulRC, Op::MulRC) != nullptr;
            const bool rightIsProduct = !leftIsProduct && producer(b, Op::MulRC, Op::MulRC) != nullptr;
            if (leftIsProduct || rightIsProduct) {
                const Instr mul = code.back();
                code.pop_back();
                const std::uint16_t other = leftIsProduct ? b.reg : a.reg;
                const Op op = kind == K::Add ? Op::MulAdd : leftIsProduct ? Op::MulSub : Op::SubMul;
                return emit(op, mul.a, other, mul.c);
            }
        }
        if (kind == K::Mul && (a.constant != b.constant)) {
            const Operand& u = a.constant ? b : a;
            const double c = a.constant ? a.value : b.value;
            if (producer(u, Op::Square, Op::Square)) {
                const Instr square = code.back();
                code.pop_back();
                return emit(Op::SquareMul, square.a, 0, c);
            }
        }
        // u^2 + c
        if (kind == K::Add && (a.constant != b.constant)) {
            const Operand& u = a.constant ? b : a;
            const double c = a.constant ? a.value : b.value;
            if (producer(u, Op::Square, Op::Square)) {
                const Instr square = code.back();
                code.pop_back();
                return emit(Op::SquareAdd, square.a, 0, c);
            }
        }
        return std::nullopt;
    }

    Operand binary(ExprNode::Kind kind, const Operand& a, const Operand& b)
    {
        using K = ExprNode::Kind;
        if (const std::optional<Operand> f = fused(kind, a, b)) return *f;
        struct Forms { Op rr, rc, cr; };
        Forms f{};
        switch (kind) {
        case K::Add: f = {Op::AddRR, Op::AddRC, Op::AddRC}; break;  // a + b is b + a
        case K::Mul: f = {Op::MulRR, Op::MulRC, Op::MulRC}; break;
        case K::Sub: f = {Op::SubRR, Op::SubRC, Op::SubCR}; break;
        case K::Div: f = {Op::DivRR, Op::DivRC, Op::DivCR}; break;
        case K::Pow:
            if (b.constant && b.value == 2) return emit(Op::Square, a.reg, 0, 0);
            f = {Op::PowRR, Op::PowRC, Op::PowCR};
            break;
        default: f = {Op::IDivRR, Op::IDivRC, Op::IDivCR}; break;
        }
        // "... + c" and "... - c" ride on the instruction that computed the
        // left side (u - c is u + (-c) to the last bit).
        if ((kind == K::Add || kind == K::Sub) && b.constant && !a.constant && a.reg != 0 && !code.empty() &&
            code.back().dst == a.reg && hasNoPost(code.back())) {
            code.back().post = kind == K::Add ? b.value : -b.value;
            return keep(a);
        }
        if (kind == K::Add && a.constant && !b.constant && b.reg != 0 && !code.empty() && code.back().dst == b.reg &&
            hasNoPost(code.back())) {
            code.back().post = a.value;
            return keep(b);
        }
        if (b.constant) return emit(f.rc, a.reg, 0, b.value);
        if (a.constant) {
            const bool commutative = kind == K::Add || kind == K::Mul;
            return commutative ? emit(f.cr, b.reg, 0, a.value) : emit(f.cr, 0, b.reg, a.value);
        }
        return emit(f.rr, a.reg, b.reg, 0);
    }

    // An operand that stays in its register (popped, and pushed again).
    Operand keep(const Operand& o)
    {
        next_ = static_cast<std::uint16_t>(o.reg + 1);
        return o;
    }

    std::vector<Operand> stack_;
    std::uint16_t next_ = 1;
};

std::vector<double>& scratchBuffer(std::size_t size)
{
    thread_local std::vector<double> buffer;
    if (buffer.size() < size) buffer.resize(size);
    return buffer;
}

double finiteOrNaN(double v) { return std::isfinite(v) ? v : ops::kNaN; }

}  // namespace

CompiledExpression::CompiledExpression() : constant_(ops::kNaN) {}

std::optional<CompiledExpression> CompiledExpression::compile(std::string_view text)
{
    const std::optional<ExprTree> tree = parseExpression(text, ParseOptions{true, true});
    if (!tree) return std::nullopt;
    return fromTree(*tree);
}

CompiledExpression CompiledExpression::fromTree(const ExprTree& tree)
{
    CompiledExpression out;
    if (tree.nodes.empty()) return out;
    Compiler c;
    for (const ExprNode& n : tree.nodes) c.node(n);
    if (c.faulted) return out;  // constant NaN
    const Operand r = c.result();
    if (r.constant) {
        out.result_ = Result::Constant;
        out.constant_ = r.value;
    } else if (r.reg == 0) {
        out.result_ = Result::X;
    } else {
        out.result_ = Result::Register;
        out.resultRegister_ = r.reg;
        out.code_ = std::move(c.code);
        out.registers_ = c.registers;
        // The last instruction computes the result; an operand that the
        // instruction just before computed is read from where it still is.
        out.pointCode_ = out.code_;
        for (std::size_t k = 1; k < out.pointCode_.size(); ++k) {
            Instr& in = out.pointCode_[k];
            const std::uint16_t before = out.pointCode_[k - 1].dst;
            if (in.a == before) in.a = kPrevious;
            else if (in.b == before) in.b = kPrevious;
        }
    }
    return out;
}

double CompiledExpression::evaluate(double x) const
{
    switch (result_) {
    case Result::Constant: return constant_;
    case Result::X: return finiteOrNaN(x);
    case Result::Register: break;
    }
    constexpr std::size_t kLocal = 32;
    double local[kLocal];
    double* r = registers_ <= kLocal ? local : scratchBuffer(registers_).data();
    r[0] = x;
    // The previous instruction's result stays in a machine register: most
    // instructions read it, and their chain never waits on memory. Each
    // operation ends with its own jump to the next one (threaded code), so
    // the processor predicts every jump from where it stands.
    double previous = x;
    const Instr* ip = pointCode_.data();
    const Instr* const end = ip + pointCode_.size();
#define ZEL_OPS(X) X(AddRR) X(AddRC) X(SubRR) X(SubRC) X(SubCR) X(MulRR) X(MulRC) X(DivRR) X(DivRC) X(DivCR) \
    X(PowRR) X(PowRC) X(PowCR) X(IDivRR) X(IDivRC) X(IDivCR) X(Neg) X(Square) X(Call) X(MulAdd) X(MulSub)   \
    X(SubMul) X(SquareMul) X(SquareAdd) X(CallAdd) X(Sin) X(Cos) X(Tan) X(Cot) X(Sec) X(Csc) X(Sqr) X(Log)  \
    X(Exp) X(Abs) X(Ln) X(SinAdd) X(CosAdd)
#define ZEL_LABEL(name) &&op_##name,
    static void* const labels[] = {ZEL_OPS(ZEL_LABEL)};
#undef ZEL_LABEL
    static_assert(std::size(labels) == static_cast<std::size_t>(Op::CosAdd) + 1, "a label for every operation");
    goto* labels[static_cast<int>(ip->op)];
#define ZEL_HANDLER(name)                                                            \
    op_##name : {                                                                   \
        const double a = ip->a == kPrevious ? previous : r[ip->a];                  \
        const double b = ip->b == kPrevious ? previous : r[ip->b];                  \
        previous = step(Op::name, *ip, a, b) + ip->post;                            \
        r[ip->dst] = previous;                                                      \
        if (++ip == end) goto done;                                                 \
        goto* labels[static_cast<int>(ip->op)];                                     \
    }
    ZEL_OPS(ZEL_HANDLER)
#undef ZEL_HANDLER
#undef ZEL_OPS
done:
    return finiteOrNaN(previous);
}

std::optional<double> CompiledExpression::valueAt(double x) const
{
    const double v = evaluate(x);
    if (std::isnan(v)) return std::nullopt;
    return v;
}

void CompiledExpression::evaluate(std::span<const double> xs, std::span<double> out) const
{
    const std::size_t total = std::min(xs.size(), out.size());
    if (result_ != Result::Register) {
        for (std::size_t i = 0; i < total; ++i) out[i] = result_ == Result::X ? finiteOrNaN(xs[i]) : constant_;
        return;
    }
    double* scratch = scratchBuffer(static_cast<std::size_t>(registers_ - 1) * kBlock).data();
    for (std::size_t i = 0; i < total; i += kBlock)
        evaluateBlock(xs.data() + i, out.data() + i, std::min(kBlock, total - i), scratch);
}

// One block through the program; built for AVX2 as well, chosen at load
// time on processors that have it (no FMA, so results stay bit-equal).
namespace {
__attribute__((target_clones("avx2", "default")))
void runBlock(const std::vector<CompiledExpression::Instr>& code_, const double* xs, double* out, std::size_t n,
              double* scratch)
{
    constexpr std::size_t kBlock = CompiledExpression::kBlock;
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
        case Op::IDivRR: map2(d, a, b, n, [](double u, double v) { return ops::intDiv(u, v); }); break;
        case Op::IDivRC: map1(d, a, n, [c](double u) { return ops::intDiv(u, c); }); break;
        case Op::IDivCR: map1(d, b, n, [c](double v) { return ops::intDiv(c, v); }); break;
        case Op::Neg: map1(d, a, n, [](double u) { return -u; }); break;
        case Op::MulAdd: map2(d, a, b, n, [c](double u, double v) { return u * c + v; }); break;
        case Op::MulSub: map2(d, a, b, n, [c](double u, double v) { return u * c - v; }); break;
        case Op::SubMul: map2(d, a, b, n, [c](double u, double v) { return v - u * c; }); break;
        case Op::SquareMul: map1(d, a, n, [c](double u) { return (u * u) * c; }); break;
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
        }
        if (!hasNoPost(in)) {
            const double post = in.post;
            map1(d, d, n, [post](double u) { return u + post; });
        }
    }
}
}  // namespace

void CompiledExpression::evaluateBlock(const double* xs, double* out, std::size_t n, double* scratch) const
{
    runBlock(code_, xs, out, n, scratch);
}


}  // namespace zel
