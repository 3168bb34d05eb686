// The compiler: an expression tree into the register program for blocks,
// the parts without x computed at once and the shapes school formulas
// produce fused into single instructions.

#include "engine/compiled_program.h"
#include "engine/rational_exponent.h"
#include "engine/piecewise.h"

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace zel {

namespace {

using namespace compiled;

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

Op functionOp(Function f)
{
    constexpr Op ops[] = {Op::Sin, Op::Cos, Op::Tan, Op::Cot, Op::Sec, Op::Csc,
                          Op::Sqr, Op::Log, Op::Exp, Op::Abs, Op::Ln};
    // The inverse functions run through the general call.
    const auto k = static_cast<std::size_t>(f);
    return k < std::size(ops) ? ops[k] : Op::Call;
}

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

    // One node; `root` is the exponent of a power written as p/q with q odd.
    void node(const ExprNode& n, const std::optional<OddRootExponent>& root = std::nullopt)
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
        if (root) {  // the exponent is a constant, folded into b
            push(a.constant ? constant(ops::oddRootPow(a.value, root->p, root->q)) : rootPower(a, *root));
            return;
        }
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

    Operand rootPower(const Operand& a, const OddRootExponent& root)
    {
        if (root.q == 3) return emit(Op::CubeRootPowRC, a.reg, 0, static_cast<double>(root.p));
        return emit(root.oddNumerator() ? Op::SignedRootPowRC : Op::EvenRootPowRC, a.reg, 0, root.value());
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

}  // namespace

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
    if (isPiecewise(tree)) return piecewiseFromTree(tree);
    const std::vector<ExprNode>& nodes = tree.nodes;
    // The polynomials in x that would otherwise take more than one
    // instruction, by the index of their first node (a subtree's nodes
    // stand together, its root last).
    const std::vector<PolyShape> shapes = polynomialShapes(nodes);
    const std::vector<std::optional<OddRootExponent>> roots = oddRootPowers(tree);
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
        for (std::size_t k = start[i]; k <= i; ++k) plain.node(nodes[k], roots[k]);
        if (plain.code.size() >= 2) polynomialEnd[start[i]] = i + 1;
    }
    Compiler c;
    for (std::size_t i = 0; i < nodes.size();) {
        if (polynomialEnd[i] != 0 && c.polynomial(shapes[polynomialEnd[i] - 1].terms)) {
            i = polynomialEnd[i];
            continue;
        }
        c.node(nodes[i], roots[i]);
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

}  // namespace zel
