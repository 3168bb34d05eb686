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
    // A polynomial in x, its terms c * x^k added left to right: Poly when
    // every power is at most 2, PolyPow otherwise.
    Poly, PolyPow,
    // f(u * c), f(u / c), f(|u| + c), sin(u)^2, cos(u)^2, w + u / v (w in
    // the register `first`).
    CallMul, CallDiv, CallAbsAdd, SinSquare, CosSquare, DivAdd,
    // Only in the program for one point, where a polynomial with terms
    // beyond x^2 runs as one instruction per term, the sum so far in b:
    // c * f(u + s) to start; sum + c * f(u + s), with f sin, cos or any;
    // sum + the terms up to x^2 of a run; sum + c * u^k.
    CallTerm, SinTermAdd, CosTermAdd, CallTermAdd, PolyAdd, PowTermAdd,
    // Also only per point: u / (v^2 + c) and w + u / (v^2 + c) (w in the
    // register `first`), a quotient over the u^2 + c just before it.
    DivSquareAdd, DivAddSquareAdd,
};

namespace {
constexpr int kOpCount = static_cast<int>(CompiledExpression::Op::DivAddSquareAdd) + 1;
// The handlers of one operation per point: operands in registers, the
// first operand or the second the result of the instruction before; each
// without and with a "+ c" after the operation, and with a "* r" after it;
// and, without either, as the last instruction, which returns its value.
constexpr int kPointVariants = 12;
constexpr int kLastVariant = 9;
}

namespace {

using Op = CompiledExpression::Op;
using Instr = CompiledExpression::Instr;
using PolyTerm = CompiledExpression::PolyTerm;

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

// A polynomial's value: each term is what the formula computes for it (x*x
// for x^2, the power function beyond), and the sum runs in the formula's
// order, so the rounding is the formula's own.
inline double polyTerm(const PolyTerm& t, double u, double uu)
{
    switch (t.power) {
    case 0: return t.c;
    case 1: return t.c * u;
    case 2: return t.c * uu;
    case CompiledExpression::kCallTerm: return t.c * ops::call(t.function, u + t.shift);
    default: return t.c * ops::pow(u, t.power);
    }
}

inline double polyValue(const PolyTerm* t, std::size_t count, double u)
{
    const double uu = u * u;
    double sum = polyTerm(t[0], u, uu);
    for (std::size_t k = 1; k < count; ++k) sum += polyTerm(t[k], u, uu);
    return sum;
}

// The same for powers up to 2, without a branch: 1 * c is c.
inline double polyValueUpTo2(const PolyTerm* t, std::size_t count, double u)
{
    const double p[3] = {1.0, u, u * u};
    double sum = t[0].c * p[t[0].power];
    for (std::size_t k = 1; k < count; ++k) sum += t[k].c * p[t[k].power];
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
    // The inverse functions run through the general call.
    const auto k = static_cast<std::size_t>(f);
    return k < std::size(ops) ? ops[k] : Op::Call;
}

bool hasNoPost(const Instr& in) { return in.post == 0 && std::signbit(in.post); }

// What a subtree is as a polynomial in x: its terms c * x^k (or c * f(x + s))
// in the order
// the formula adds them, each computed as the formula computes it. Only
// rewritings that round exactly as the formula does are taken: a sign or a
// "-" moves into the coefficient, and a coefficient multiplies x^k alone.
struct PolyShape {
    std::vector<PolyTerm> terms;
    bool valid = false;
    bool unit = false;  // one term, its coefficient +1 or -1 (nothing rounded yet)
};

constexpr std::uint32_t kMaxPolyPower = 64;

std::vector<PolyShape> polynomialShapes(const std::vector<ExprNode>& nodes)
{
    using K = ExprNode::Kind;
    std::vector<PolyShape> shapes(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ExprNode& n = nodes[i];
        PolyShape& out = shapes[i];
        const auto term = [&out](double c, std::uint32_t power, bool unit) {
            out.terms = {PolyTerm{c, power, Function::Sin, -0.0}};
            out.valid = true;
            out.unit = unit;
        };
        const auto single = [&shapes](int k) -> const PolyShape* {
            const PolyShape& s = shapes[static_cast<std::size_t>(k)];
            return s.valid && s.terms.size() == 1 ? &s : nullptr;
        };
        const auto isNumber = [&nodes](int k) {
            const ExprNode& m = nodes[static_cast<std::size_t>(k)];
            return m.kind == K::Number && std::isfinite(m.value);
        };
        const auto kindOf = [&nodes](int k) { return nodes[static_cast<std::size_t>(k)].kind; };
        switch (n.kind) {
        case K::Number:
            if (std::isfinite(n.value)) term(n.value, 0, false);
            break;
        case K::Variable: term(1, 1, true); break;
        case K::Call: {
            // f(x), f(x + s), f(s + x), f(x - s): x - s is x + (-s) to the last bit
            const ExprNode& arg = nodes[static_cast<std::size_t>(n.left)];
            double shift = 0;
            bool ok = arg.kind == K::Variable;
            if (ok) shift = -0.0;
            if (arg.kind == K::Add || arg.kind == K::Sub) {
                const bool numberRight = kindOf(arg.left) == K::Variable && isNumber(arg.right);
                const bool numberLeft = arg.kind == K::Add && kindOf(arg.right) == K::Variable && isNumber(arg.left);
                if (numberRight || numberLeft) {
                    shift = nodes[static_cast<std::size_t>(numberRight ? arg.right : arg.left)].value;
                    if (arg.kind == K::Sub) shift = -shift;
                    ok = true;
                }
            }
            if (ok) {
                term(1, CompiledExpression::kCallTerm, true);
                out.terms[0].function = n.function;
                out.terms[0].shift = shift;
            }
            break;
        }
        case K::Negate:
            if (const PolyShape* t = single(n.left)) {
                out = *t;
                out.terms[0].c = -out.terms[0].c;
            }
            break;
        case K::Pow: {
            const double e = nodes[static_cast<std::size_t>(n.right)].value;
            if (kindOf(n.left) == K::Variable && isNumber(n.right) && e >= 2 && e <= kMaxPolyPower &&
                e == std::floor(e))
                term(1, static_cast<std::uint32_t>(e), true);
            break;
        }
        case K::Mul: {
            if (kindOf(n.left) == K::Variable && kindOf(n.right) == K::Variable) {
                term(1, 2, true);
                break;
            }
            const bool leftNumber = isNumber(n.left);
            const PolyShape* t = single(leftNumber ? n.right : n.left);
            const int number = leftNumber ? n.left : n.right;
            if (t && t->unit && isNumber(number)) {
                out = *t;
                out.terms[0].c = nodes[static_cast<std::size_t>(number)].value * t->terms[0].c;
                out.unit = false;
            }
            break;
        }
        case K::Add:
        case K::Sub: {
            const PolyShape& left = shapes[static_cast<std::size_t>(n.left)];
            const PolyShape* right = single(n.right);
            if (!left.valid || !right) break;
            out.terms = left.terms;
            PolyTerm t = right->terms[0];
            if (n.kind == K::Sub) t.c = -t.c;  // u - v is u + (-v) to the last bit
            out.terms.push_back(t);
            out.valid = true;
            break;
        }
        default: break;
        }
    }
    return shapes;
}

bool hasX(const PolyShape& s)
{
    for (const PolyTerm& t : s.terms)
        if (t.power > 0) return true;
    return false;
}

class Compiler {
public:
    std::vector<Instr> code;
    std::vector<PolyTerm> terms;
    std::uint16_t registers = 1;
    bool faulted = false;  // a part without x has no value: nothing has

    // A polynomial in x as one instruction; false when the terms no longer
    // fit their index.
    bool polynomial(const std::vector<PolyTerm>& t)
    {
        if (terms.size() + t.size() > 0xFFFF) return false;
        bool upTo2 = true;
        for (const PolyTerm& term : t) upTo2 = upTo2 && term.power <= 2;
        const auto first = static_cast<std::uint16_t>(terms.size());
        terms.insert(terms.end(), t.begin(), t.end());
        push(emit(upTo2 ? Op::Poly : Op::PolyPow, 0, 0, 0));
        code.back().first = first;
        code.back().count = static_cast<std::uint16_t>(t.size());
        return true;
    }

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
        code.push_back(Instr{op, f, dst, a, b, 0, 0, 0, CompiledExpression::kNoRegister, c, -0.0});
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
            } else if (const Instr* last = producer(a, Op::MulRC, Op::DivRC)) {
                const Instr scale = *last;  // f(u * c), f(u / c)
                code.pop_back();
                push(emit(scale.op == Op::MulRC ? Op::CallMul : Op::CallDiv, scale.a, 0, scale.c, n.function));
            } else if (!code.empty() && code.back().op == Op::Abs && code.back().dst == a.reg) {
                const Instr abs = code.back();  // f(|u| + c), c -0 when nothing is added
                code.pop_back();
                push(emit(Op::CallAbsAdd, abs.a, 0, abs.post, n.function));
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
        // w + u / v and u / v + w
        if (kind == K::Add && !a.constant && !b.constant) {
            const bool right = producer(b, Op::DivRR, Op::DivRR) != nullptr;
            if (right || producer(a, Op::DivRR, Op::DivRR)) {
                const Instr div = code.back();
                code.pop_back();
                const std::uint16_t w = right ? a.reg : b.reg;
                const Operand o = emit(Op::DivAdd, div.a, div.b, 0);
                code.back().first = w;
                return o;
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
            if (b.constant && b.value == 2) {
                // sin(u)^2, cos(u)^2
                if (const Instr* last = producer(a, Op::Sin, Op::Cos)) {
                    const Instr f = *last;
                    code.pop_back();
                    return emit(f.op == Op::Sin ? Op::SinSquare : Op::CosSquare, f.a, 0, 0);
                }
                return emit(Op::Square, a.reg, 0, 0);
            }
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
    const std::vector<ExprNode>& nodes = tree.nodes;
    // The polynomials in x that would otherwise take more than one
    // instruction, by the index of their first node (a subtree's nodes
    // stand together, its root last).
    const std::vector<PolyShape> shapes = polynomialShapes(nodes);
    std::vector<std::size_t> start(nodes.size()), parent(nodes.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ExprNode& n = nodes[i];
        start[i] = n.left >= 0 ? start[static_cast<std::size_t>(n.left)] : i;
        if (n.left >= 0) parent[static_cast<std::size_t>(n.left)] = i;
        if (n.right >= 0) parent[static_cast<std::size_t>(n.right)] = i;
    }
    std::vector<std::size_t> polynomialEnd(nodes.size(), 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!shapes[i].valid || !hasX(shapes[i]) || shapes[i].terms.size() < 2) continue;
        if (parent[i] < nodes.size() && shapes[parent[i]].valid) continue;  // part of a larger one
        Compiler plain;
        for (std::size_t k = start[i]; k <= i; ++k) plain.node(nodes[k]);
        if (plain.code.size() >= 2) polynomialEnd[start[i]] = i + 1;
    }
    Compiler c;
    for (std::size_t i = 0; i < nodes.size();) {
        if (polynomialEnd[i] != 0 && c.polynomial(shapes[polynomialEnd[i] - 1].terms)) {
            i = polynomialEnd[i];
            continue;
        }
        c.node(nodes[i]);
        ++i;
    }
    if (c.faulted) return out;  // constant NaN
    const Operand r = c.result();
    if (r.constant) {
        out.result_ = Result::Constant;
        out.constant_ = r.value;
    } else if (r.reg == 0) {
        out.result_ = Result::X;
    } else {
        out.result_ = c.registers <= kLocalRegisters ? Result::Register : Result::ManyRegisters;
        out.resultRegister_ = r.reg;
        out.code_ = std::move(c.code);
        out.terms_ = std::move(c.terms);
        out.registers_ = c.registers;
        if (out.code_.size() == 1 && out.code_[0].op == Op::Poly) {
            out.result_ = Result::Polynomial;
            const std::vector<PolyTerm>& t = out.terms_;
            if (t.size() == 3 && t[0].power == 2 && t[1].power == 1 && t[2].power == 0 && hasNoPost(out.code_[0])) {
                out.result_ = Result::Quadratic;  // a*x^2 + b*x + c, the school quadratic
                out.quadratic_ = {t[0].c, t[1].c, t[2].c};
            }
        }
        out.pointCode_ = pointProgram(out.code_, out.terms_);
    }
    return out;
}

// The program for one point: the block program with the operands that the
// instruction just before computed read from where they still are, each
// function chosen once, a polynomial with terms beyond x^2 one instruction
// per term, and the handler of every instruction set.
std::vector<CompiledExpression::Instr> CompiledExpression::pointProgram(const std::vector<Instr>& code,
                                                                        const std::vector<PolyTerm>& terms)
{
    std::vector<Instr> block = code;
    for (std::size_t k = 1; k < block.size(); ++k) {
        Instr& in = block[k];
        const std::uint16_t before = block[k - 1].dst;
        if (in.a == before) in.a = kPrevious;
        else if (in.b == before) in.b = kPrevious;
    }
    std::vector<Instr> point;
    for (Instr in : block) {
        in.call = functionInfo(in.function).evaluate;
        if (in.op == Op::PolyPow && in.a == 0) appendTerms(in, terms, point);
        else point.push_back(in);
    }
    fuseIntoNeighbours(point);
    // Each instruction runs the handler made for where its operands are (an
    // operand of the instruction before is never looked for), and one
    // without the "+ c" when it adds nothing, which would lengthen every chain.
    for (Instr& in : point) {
        int variant = in.times != kNoRegister ? 6 : hasNoPost(in) ? 0 : 1;
        if (in.a == kPrevious) {
            variant += in.times != kNoRegister ? 1 : 2;
            in.a = 0;
        } else if (in.b == kPrevious) {
            variant += in.times != kNoRegister ? 2 : 4;
            in.b = 0;
        }
        in.entry = static_cast<std::uint16_t>(static_cast<int>(in.op) + variant * kOpCount);
    }
    // The last instruction returns its value itself when it has a handler
    // for that; otherwise an end entry after it returns, so no handler asks
    // whether it was the last.
    Instr& last = point.back();
    const int lastOp = last.entry % kOpCount, lastVariant = last.entry / kOpCount;
    if (lastVariant == 0 || lastVariant == 2 || lastVariant == 4)  // rr, pr, rp: no "+ c", no "* r"
        last.entry = static_cast<std::uint16_t>(lastOp + (kLastVariant + lastVariant / 2) * kOpCount);
    Instr end = point.back();
    end.entry = static_cast<std::uint16_t>(kPointVariants * kOpCount);
    point.push_back(end);
    const void* const* handlers = handlerAddresses();
    for (Instr& in : point) in.handler = handlers[in.entry];
    return point;
}

// Two shapes per point whose second instruction uses the result of the
// first, run as one. The value of every instruction is used once (the
// program computes a tree), so nothing else reads the value fused away.
// - u * v, v the result just before: that instruction multiplies its own
//   result by u (unless it already adds a constant or multiplies).
// - u / v and w + u / v, v the u^2 + c just before.
void CompiledExpression::fuseIntoNeighbours(std::vector<Instr>& point)
{
    std::vector<Instr> fused;
    fused.reserve(point.size());
    for (const Instr& in : point) {
        const bool quotient = (in.op == Op::DivRR || in.op == Op::DivAdd) && in.b == kPrevious && in.a != kPrevious;
        if (quotient && !fused.empty() && fused.back().op == Op::SquareAdd && fused.back().times == kNoRegister &&
            hasNoPost(fused.back())) {
            const Instr square = fused.back();
            fused.back() = in;
            fused.back().op = in.op == Op::DivRR ? Op::DivSquareAdd : Op::DivAddSquareAdd;
            fused.back().b = square.a;
            fused.back().c = square.c;
            // With the square gone, u may be the result just before.
            if (fused.size() >= 2 && fused[fused.size() - 2].dst == in.a) fused.back().a = kPrevious;
            continue;
        }
        const bool productOfPrevious = in.op == Op::MulRR && hasNoPost(in) && (in.a == kPrevious) != (in.b == kPrevious);
        if (productOfPrevious && !fused.empty()) {
            Instr& factor = fused.back();
            if (hasNoPost(factor) && factor.times == kNoRegister) {
                factor.times = in.a == kPrevious ? in.b : in.a;
                factor.dst = in.dst;
                continue;
            }
        }
        fused.push_back(in);
    }
    point = std::move(fused);
}

// A polynomial in x as one instruction per term or per run of terms up to
// x^2, each adding to the sum of the one before, in the formula's order; a
// constant term rides on the instruction before it as its "+ c".
void CompiledExpression::appendTerms(const Instr& poly, const std::vector<PolyTerm>& terms, std::vector<Instr>& point)
{
    const PolyTerm* t = terms.data() + poly.first;
    const std::size_t count = poly.count;
    const auto runUpTo2 = [&](std::size_t k) {
        std::size_t end = k;
        while (end < count && t[end].power <= 2) ++end;
        return end - k;
    };
    const auto functionOfTerm = [](const PolyTerm& term) { return functionInfo(term.function).evaluate; };
    Instr head = poly;
    head.post = -0.0;
    std::size_t k = 1;
    if (t[0].power <= 2) {
        head.op = Op::Poly;
        k = runUpTo2(0);
    } else if (t[0].power == kCallTerm) {
        head.op = Op::CallTerm;
        head.call = functionOfTerm(t[0]);
    }
    head.count = static_cast<std::uint16_t>(k);
    point.push_back(head);
    while (k < count) {
        const PolyTerm& term = t[k];
        if (term.power == 0 && hasNoPost(point.back())) {
            point.back().post = term.c;  // sum + c * 1 is sum + c
            ++k;
            continue;
        }
        Instr next = poly;
        next.b = kPrevious;
        next.post = -0.0;
        next.first = static_cast<std::uint16_t>(poly.first + k);
        next.count = 1;
        if (term.power <= 2) {
            next.op = Op::PolyAdd;
            next.count = static_cast<std::uint16_t>(runUpTo2(k));
        } else if (term.power == kCallTerm) {
            next.op = term.function == Function::Sin   ? Op::SinTermAdd
                      : term.function == Function::Cos ? Op::CosTermAdd
                                                       : Op::CallTermAdd;
            next.call = functionOfTerm(term);
        } else {
            next.op = Op::PowTermAdd;
        }
        k += next.count;
        point.push_back(next);
    }
    if (hasNoPost(poly)) return;
    if (hasNoPost(point.back())) {
        point.back().post = poly.post;
        return;
    }
    Instr add = poly;  // the polynomial's own "+ c", after its last term's
    add.op = Op::AddRC;
    add.a = kPrevious;
    add.c = poly.post;
    add.post = -0.0;
    point.push_back(add);
}

namespace {
const void* const* handlerTable = nullptr;
}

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
    X(SinSquare) X(CosSquare) X(DivAdd)                                                                 \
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

double CompiledExpression::evaluateOther(double x) const
{
    switch (result_) {
    case Result::Constant: return constant_;
    case Result::X: return finiteOrNaN(x);
    case Result::ManyRegisters: {
        double out = 0;
        evaluateBlock(&x, &out, 1, scratchBuffer(static_cast<std::size_t>(registers_ - 1) * kBlock).data());
        return finiteOrNaN(out);
    }
    case Result::Register: return runPointProgram(this, x);
    case Result::Polynomial:
    case Result::Quadratic: {
        const Instr& in = code_[0];
        return finiteOrNaN(polyValueUpTo2(terms_.data(), in.count, x) + in.post);
    }
    }
    return ops::kNaN;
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
    if (result_ == Result::Constant || result_ == Result::X) {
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
// d[i] = f(d[i]), the choice of f made once for the block.
inline __attribute__((always_inline)) void applyFunction(Function f, double* d, std::size_t n)
{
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
        case Op::DivAdd: {
            const double* w = reg(in.first);
            for (std::size_t i = 0; i < n; ++i) d[i] = w[i] + ops::div(a[i], b[i]);
            break;
        }
        case Op::CallTerm: case Op::SinTermAdd: case Op::CosTermAdd: case Op::CallTermAdd: case Op::PolyAdd:
        case Op::PowTermAdd: case Op::DivSquareAdd: case Op::DivAddSquareAdd:
            break;  // only in the program for one point
        case Op::Poly:
        case Op::PolyPow:
            // Term by term over the block; d is never x, which a is.
            for (std::size_t t = 0; t < in.count; ++t) {
                const double tc = terms[in.first + t].c;
                const std::uint32_t power = terms[in.first + t].power;
                if (t == 0) {
                    switch (power) {
                    case 0: map1(d, a, n, [tc](double) { return tc; }); break;
                    case 1: map1(d, a, n, [tc](double u) { return tc * u; }); break;
                    case 2: map1(d, a, n, [tc](double u) { return tc * (u * u); }); break;
                    case CompiledExpression::kCallTerm: {
                        const PolyTerm& term = terms[in.first + t];
                        const double shift = term.shift;
                        map1(d, a, n, [shift](double u) { return u + shift; });
                        applyFunction(term.function, d, n);
                        map1(d, d, n, [tc](double v) { return tc * v; });
                        break;
                    }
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
        if (!hasNoPost(in)) {
            const double post = in.post;
            map1(d, d, n, [post](double u) { return u + post; });
        }
    }
}
}  // namespace

void CompiledExpression::evaluateBlock(const double* xs, double* out, std::size_t n, double* scratch) const
{
    runBlock(code_, terms_.data(), xs, out, n, scratch);
}


}  // namespace zel
