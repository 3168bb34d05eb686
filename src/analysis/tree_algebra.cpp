/*
 * Provides symbolic helpers over ExprTree: derivatives built as new trees, exact
 * quotient-of-polynomial forms, constant folding, parity, the common period of circular calls, and
 * the conditions a formula places on its operands. Builder reads the source tree it is given and
 * writes nodes children first into a fresh tree. Its derive recursion copies the operands that
 * stay unchanged and derives the ones that change. Most queries use containsX to treat a subtree
 * without the variable as a constant, which constantValue folds through the evaluator's scalar
 * operations. symmetryOf reads nodes in index order, so it relies on every child standing before
 * its parent.
 */
#include "analysis/tree_algebra.h"

#include "engine/lexicon.h"
#include "engine/rational_exponent.h"
#include "engine/scalar_ops.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>

namespace zel::analysis {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kE = 2.71828182845904523536;
// Cap on the degree of numerator and denominator in a rational form, and on the integer exponent
// rationalAt will expand; past it the form is given up.
constexpr int kMaxDegree = 24;

using Kind = ExprNode::Kind;

// Only these six functions count as circular for the period search; the inverse functions do not.
bool isCircular(Function f)
{
    return f == Function::Sin || f == Function::Cos || f == Function::Tan || f == Function::Cot || f == Function::Sec ||
           f == Function::Csc;
}

// Appends nodes to a tree, children first: every subtree is built whole
// before its parent, so a subtree's nodes stand together, its root last.
class Builder {
public:
    explicit Builder(const ExprTree& source) : src_(source) {}

    int number(double v)
    {
        ExprNode n;
        n.kind = Kind::Number;
        n.value = v;
        return add(n);
    }
    // Clones a source subtree recursively; the operands are appended first, so the clone's root is
    // the last node added.
    int copy(int node)
    {
        const ExprNode& s = src_.nodes[static_cast<std::size_t>(node)];
        ExprNode n = s;
        if (s.left >= 0) n.left = copy(s.left);
        if (s.right >= 0) n.right = copy(s.right);
        return add(n);
    }
    // The operands are made by the callables in order, then the node.
    template <class L, class R>
    int binary(Kind kind, L left, R right)
    {
        ExprNode n;
        n.kind = kind;
        // left() runs in its own statement before right(), which fixes their order in the output;
        // called inside one expression, the two calls would have no set order.
        n.left = left();
        n.right = right();
        return add(n);
    }
    template <class A>
    int unary(Kind kind, A operand, Function f = Function::Sin)
    {
        ExprNode n;
        n.kind = kind;
        n.function = f;
        n.left = operand();
        return add(n);
    }
    template <class A>
    int call(Function f, A operand)
    {
        return unary(Kind::Call, operand, f);
    }

    // The derivative of a source subtree.
    int derive(int node);

    // Moves the built tree out, leaving the builder's tree moved-from.
    ExprTree take() { return std::move(out_); }

private:
    // Returns the new node's index, which a parent stores in left or right.
    int add(ExprNode n)
    {
        out_.nodes.push_back(n);
        return static_cast<int>(out_.nodes.size()) - 1;
    }

    const ExprTree& src_;
    ExprTree out_;
};

int Builder::derive(int node)
{
    const ExprNode& n = src_.nodes[static_cast<std::size_t>(node)];
    // A subtree without the variable differentiates to 0 at once, so constants such as 2^3 or
    // sin(1) never reach the rules below.
    if (!containsX(src_, node)) return number(0);
    const int u = n.left, v = n.right;
    // Each helper wraps a node index in a callable, so operands are built lazily inside binary or
    // unary, in the order the parent needs them.
    auto cp = [this](int k) { return [this, k] { return copy(k); }; };
    auto d = [this](int k) { return [this, k] { return derive(k); }; };
    auto num = [this](double c) { return [this, c] { return number(c); }; };
    switch (n.kind) {
    case Kind::Number: return number(0);
    case Kind::Variable: return number(1);
    case Kind::Negate: return unary(Kind::Negate, d(u));
    case Kind::Add: return binary(Kind::Add, d(u), d(v));
    case Kind::Sub: return binary(Kind::Sub, d(u), d(v));
    case Kind::Mul:
        return binary(Kind::Add, [&] { return binary(Kind::Mul, d(u), cp(v)); },
                      [&] { return binary(Kind::Mul, cp(u), d(v)); });
    case Kind::Div:
        // (u'v - uv') / v^2
        return binary(Kind::Div,
                      [&] {
                          return binary(Kind::Sub, [&] { return binary(Kind::Mul, d(u), cp(v)); },
                                        [&] { return binary(Kind::Mul, cp(u), d(v)); });
                      },
                      [&] { return binary(Kind::Pow, cp(v), num(2)); });
    case Kind::IntDiv:
        // Piecewise constant: 0 where it has a value.
        return binary(Kind::Mul, num(0), [&] { return copy(node); });
    case Kind::Pow:
        if (!containsX(src_, v)) {
            // c u^(c-1) u'
            const double c = constantValue(src_, v);
            // u^1 is u itself, and a power is dearer to evaluate.
            auto power = [&]() -> int {
                if (c - 1 == 1) return copy(u);
                return binary(Kind::Pow, cp(u), num(c - 1));
            };
            // With c = 1 the rule would build u^0·u′, so the derivative of u is returned directly.
            if (c == 1) return derive(u);
            return binary(Kind::Mul, [&] { return binary(Kind::Mul, num(c), power); }, d(u));
        }
        // u^v (v' ln u + v u'/u)
        return binary(Kind::Mul, cp(node), [&] {
            return binary(Kind::Add,
                          [&] { return binary(Kind::Mul, d(v), [&] { return call(Function::Ln, cp(u)); }); },
                          [&] {
                              return binary(Kind::Div, [&] { return binary(Kind::Mul, cp(v), d(u)); }, cp(u));
                          });
        });
    // Calls leave the switch and go to the chain rule below.
    case Kind::Call: break;
    case Kind::Less:
    case Kind::LessEqual:
    case Kind::Greater:
    case Kind::GreaterEqual:
    case Kind::And:
    case Kind::Piece:
    case Kind::Pieces:
        // A piecewise definition is not analysed through its tree (the
        // analysis leaves it undecided); no derivative.
        return number(std::nan(""));
    }
    // f(u)' = f'(u) u'
    auto outer = [&]() -> int {
        switch (n.function) {
        case Function::Sin: return call(Function::Cos, cp(u));
        case Function::Cos: return unary(Kind::Negate, [&] { return call(Function::Sin, cp(u)); });
        case Function::Tan:
            return binary(Kind::Pow, [&] { return call(Function::Sec, cp(u)); }, num(2));
        case Function::Cot:
            return unary(Kind::Negate,
                         [&] { return binary(Kind::Pow, [&] { return call(Function::Csc, cp(u)); }, num(2)); });
        case Function::Sec:
            return binary(Kind::Mul, [&] { return call(Function::Sec, cp(u)); },
                          [&] { return call(Function::Tan, cp(u)); });
        case Function::Csc:
            return unary(Kind::Negate, [&] {
                return binary(Kind::Mul, [&] { return call(Function::Csc, cp(u)); },
                              [&] { return call(Function::Cot, cp(u)); });
            });
        case Function::Sqr:
            return binary(Kind::Div, num(0.5), [&] { return call(Function::Sqr, cp(u)); });
        case Function::Log:
            // The factor 1/ln 10 is computed once here and stored as a number node.
            return binary(Kind::Div, num(1 / std::log(10.0)), cp(u));
        case Function::Ln: return binary(Kind::Div, num(1), cp(u));
        case Function::Exp: return call(Function::Exp, cp(u));
        // u/|u| is the sign of u and becomes 0/0 at u = 0.
        case Function::Abs: return binary(Kind::Div, cp(u), [&] { return call(Function::Abs, cp(u)); });
        case Function::Asin:
        case Function::Acos:
            return binary(Kind::Div, num(n.function == Function::Asin ? 1 : -1), [&] {
                return call(Function::Sqr,
                            [&] { return binary(Kind::Sub, num(1), [&] { return binary(Kind::Pow, cp(u), num(2)); }); });
            });
        case Function::Atan:
            return binary(Kind::Div, num(1), [&] {
                return binary(Kind::Add, num(1), [&] { return binary(Kind::Pow, cp(u), num(2)); });
            });
        }
        // A function with no rule above gives NaN.
        return number(std::nan(""));
    };
    // Chain rule: f′(u) times u′. outer runs first, so its nodes come before those of u′.
    return binary(Kind::Mul, outer, d(u));
}

// Turns a subtree into numerator and denominator polynomials. It gives nothing when the subtree
// uses an operation other than negation, +, −, ×, ÷ and constant integer powers, or when a degree
// passes kMaxDegree. Constant subtrees fold to c/1 even when they hold calls such as sin(1);
// common factors are never cancelled, so x/x stays x/x.
std::optional<Rational> rationalAt(const ExprTree& tree, int node)
{
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(node)];
    auto tooLarge = [](const Rational& r) {
        return r.numerator.degree() > kMaxDegree || r.denominator.degree() > kMaxDegree;
    };
    if (!containsX(tree, node)) {
        const double c = constantValue(tree, node);
        if (!std::isfinite(c)) return std::nullopt;
        return Rational{Polynomial::constant(c), Polynomial::constant(1)};
    }
    std::optional<Rational> a, b;
    if (n.left >= 0 && !(a = rationalAt(tree, n.left))) return std::nullopt;
    // A power's exponent is not converted, because only its constant value is used.
    if (n.right >= 0 && n.kind != Kind::Pow && !(b = rationalAt(tree, n.right))) return std::nullopt;
    Rational r;
    switch (n.kind) {
    case Kind::Variable: r = {Polynomial::x(), Polynomial::constant(1)}; break;
    case Kind::Negate: r = {-a->numerator, a->denominator}; break;
    case Kind::Add:
    case Kind::Sub: {
        const Polynomial left = a->numerator * b->denominator, right = b->numerator * a->denominator;
        r = {n.kind == Kind::Add ? left + right : left - right, a->denominator * b->denominator};
        break;
    }
    case Kind::Mul: r = {a->numerator * b->numerator, a->denominator * b->denominator}; break;
    case Kind::Div:
        // A divisor whose numerator is the zero polynomial gives nothing, rather than a zero
        // denominator.
        if (b->numerator.isZero()) return std::nullopt;
        r = {a->numerator * b->denominator, a->denominator * b->numerator};
        break;
    case Kind::Pow: {
        if (containsX(tree, n.right)) return std::nullopt;
        const double c = constantValue(tree, n.right);
        // Example: (x + 1)^−2 is multiplied out twice to (x^2 + 2x + 1)/1, then swapped to 1/(x^2
        // + 2x + 1); an exponent of 0.5 or 30 gives nothing.
        if (!(c == std::nearbyint(c)) || std::fabs(c) > kMaxDegree) return std::nullopt;
        r = {Polynomial::constant(1), Polynomial::constant(1)};
        for (int k = 0; k < static_cast<int>(std::fabs(c)); ++k) {
            r = {r.numerator * a->numerator, r.denominator * a->denominator};
            if (tooLarge(r)) return std::nullopt;
        }
        if (c < 0) std::swap(r.numerator, r.denominator);
        break;
    }
    default: return std::nullopt;
    }
    if (tooLarge(r)) return std::nullopt;
    return r;
}

// A fraction num/den with den ≤ maxDen that equals v to 1e-12 relative.
std::optional<std::pair<std::int64_t, std::int64_t>> fraction(double v, int maxDen)
{
    // Non-finite values, 0 and values larger than 1e6 in size are refused.
    if (!std::isfinite(v) || v == 0 || std::fabs(v) > 1e6) return std::nullopt;
    // The smallest denominator is tried first, so the result is in lowest terms; e.g. 0.75 fails
    // for q = 1, 2, 3 and gives 3/4 at q = 4.
    for (int q = 1; q <= maxDen; ++q) {
        const double p = std::nearbyint(v * q);
        if (p != 0 && std::fabs(p / q - v) <= 1e-12 * std::fabs(v)) return std::pair{static_cast<std::int64_t>(p), q};
    }
    return std::nullopt;
}

}  // namespace

ExprTree withExactConstants(ExprTree tree)
{
    for (ExprNode& n : tree.nodes) {
        if (n.kind != Kind::Number) continue;
        // Numbers exactly equal to these shortened literals are widened to the full-precision
        // constants.
        if (n.value == 3.14159265358979) n.value = kPi;
        else if (n.value == 2.71828182845905) n.value = kE;
    }
    return tree;
}

bool containsX(const ExprTree& tree, int node)
{
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(node)];
    if (n.kind == Kind::Variable) return true;
    return (n.left >= 0 && containsX(tree, n.left)) || (n.right >= 0 && containsX(tree, n.right));
}

// Folds a subtree through the evaluator's scalar operations. A variable, a comparison, And or a
// piece node gives NaN, which carries through the plain +, − and × above it.
double constantValue(const ExprTree& tree, int node)
{
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(node)];
    auto at = [&](int k) { return constantValue(tree, k); };
    switch (n.kind) {
    case Kind::Number: return n.value;
    case Kind::Variable: return std::nan("");
    case Kind::Negate: return -at(n.left);
    case Kind::Add: return at(n.left) + at(n.right);
    case Kind::Sub: return at(n.left) - at(n.right);
    case Kind::Mul: return at(n.left) * at(n.right);
    case Kind::Div: return ops::div(at(n.left), at(n.right));
    case Kind::IntDiv: return ops::intDiv(at(n.left), at(n.right));
    case Kind::Pow: return ops::pow(at(n.left), at(n.right));
    case Kind::Call: return ops::call(n.function, at(n.left));
    case Kind::Less:
    case Kind::LessEqual:
    case Kind::Greater:
    case Kind::GreaterEqual:
    case Kind::And:
    case Kind::Piece:
    case Kind::Pieces: return std::nan("");
    }
    return std::nan("");
}

// The copy has the same layout Builder always makes, with its root last.
ExprTree subtree(const ExprTree& tree, int node)
{
    Builder b(tree);
    b.copy(node);
    return b.take();
}

// An empty tree gives an empty derivative.
ExprTree derivative(const ExprTree& tree)
{
    Builder b(tree);
    if (!tree.nodes.empty()) b.derive(tree.root());
    return b.take();
}

std::optional<Rational> rationalOf(const ExprTree& tree, int node) { return rationalAt(tree, node); }

Symmetry symmetryOf(const ExprTree& tree)
{
    // Holds the parity of each node, filled in index order.
    std::vector<Symmetry> s(tree.nodes.size(), Symmetry::Unknown);
    auto flip = [](Symmetry a) { return a; };
    (void)flip;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const ExprNode& n = tree.nodes[i];
        // Reads the children's results from s, so a child must have a smaller index than its
        // parent.
        const Symmetry a = n.left >= 0 ? s[static_cast<std::size_t>(n.left)] : Symmetry::Unknown;
        const Symmetry b = n.right >= 0 ? s[static_cast<std::size_t>(n.right)] : Symmetry::Unknown;
        auto evenish = [](Symmetry t) { return t == Symmetry::Even || t == Symmetry::Constant; };
        Symmetry r = Symmetry::Unknown;
        // Constant is kept apart from Even so that the Pow rules can tell a fixed exponent from an
        // even function.
        if (!containsX(tree, static_cast<int>(i))) {
            r = Symmetry::Constant;
        } else {
            switch (n.kind) {
            case Kind::Variable: r = Symmetry::Odd; break;
            case Kind::Negate: r = a; break;
            case Kind::Add:
            case Kind::Sub:
                // Even or constant parts add up to an even sum, and two odd parts to an odd one; a
                // constant plus an odd part, as in x + 1, stays Unknown.
                if (evenish(a) && evenish(b)) r = Symmetry::Even;
                else if (a == Symmetry::Odd && b == Symmetry::Odd) r = Symmetry::Odd;
                break;
            case Kind::Mul:
            case Kind::Div:
                if (a == Symmetry::Unknown || b == Symmetry::Unknown) break;
                // Odd parts change the sign; an even number of them keeps it.
                r = ((a == Symmetry::Odd) != (b == Symmetry::Odd)) ? Symmetry::Odd : Symmetry::Even;
                break;
            case Kind::Pow:
                if (evenish(a) && b == Symmetry::Constant) r = Symmetry::Even;
                else if (evenish(a) && evenish(b)) r = Symmetry::Even;
                else if (a == Symmetry::Odd && b == Symmetry::Constant) {
                    const double c = constantValue(tree, n.right);
                    // An integer exponent decides by its parity: x^3 is odd and x^−2 is even.
                    if (c == std::nearbyint(c)) r = std::fmod(std::fabs(c), 2.0) == 0 ? Symmetry::Even : Symmetry::Odd;
                    // x^(p/q) with q odd: the sign of the root follows the base.
                    else if (const auto root = oddRootExponent(tree, n.right))
                        r = root->oddNumerator() ? Symmetry::Odd : Symmetry::Even;
                }
                break;
            case Kind::Call:
                // A function of an even argument is even, since f(−x) is then f(x).
                if (evenish(a)) {
                    r = Symmetry::Even;
                } else if (a == Symmetry::Odd) {
                    switch (n.function) {
                    case Function::Sin:
                    case Function::Tan:
                    case Function::Cot:
                    case Function::Csc:
                    case Function::Asin:
                    case Function::Atan: r = Symmetry::Odd; break;
                    case Function::Cos:
                    case Function::Sec:
                    case Function::Abs: r = Symmetry::Even; break;
                    default: break;
                    }
                }
                break;
            default: break;
            }
        }
        s[i] = r;
    }
    // An empty tree counts as constant; otherwise the last node is taken as the root.
    return tree.nodes.empty() ? Symmetry::Constant : s.back();
}

// Finds a common period when the variable appears only inside circular calls whose argument is a +
// px. Each call's period, 2π/|p|, or π/|p| for Tan and Cot, is written as a fraction of one base,
// π or 1, and the fractions are combined. The walk also flags circular calls and IntDiv nodes.
CircularPeriod circularPeriod(const ExprTree& tree)
{
    CircularPeriod out;
    bool periodic = true;
    // Periods as fractions of a common base (pi, or 1 when a period is a
    // plain fraction).
    std::optional<double> base;
    std::int64_t num = 0, den = 1;
    std::function<void(int, bool)> walk = [&](int node, bool inside) {
        const ExprNode& n = tree.nodes[static_cast<std::size_t>(node)];
        if (!containsX(tree, node)) return;
        if (n.kind == Kind::Variable) {
            // A variable outside every circular call, as in x + sin x, rules out a period.
            if (!inside) periodic = false;
            return;
        }
        if (n.kind == Kind::IntDiv) out.hasWholeDivision = true;
        if (n.kind == Kind::Call && isCircular(n.function)) {
            out.hasCircular = true;
            if (inside) return;
            const auto r = rationalOf(tree, n.left);
            if (!r || r->numerator.degree() != 1 || r->denominator.degree() != 0) {
                periodic = false;
                // An argument that is not linear, as in sin(x^2), ends periodicity, but the walk
                // still goes into it so that the flags are still collected.
                walk(n.left, false);
                return;
            }
            const double p = r->numerator.coefficient(1) / r->denominator.coefficient(0);
            const bool half = n.function == Function::Tan || n.function == Function::Cot;
            const double period = (half ? kPi : 2 * kPi) / std::fabs(p);
            std::optional<std::pair<std::int64_t, std::int64_t>> f;
            // π is tried first, then 1, and the first call that fits fixes the base; a later call
            // that does not fit the same base leaves the formula without a period.
            for (double candidate : {kPi, 1.0}) {
                if (base && *base != candidate) continue;
                if ((f = fraction(period / candidate, 10000))) {
                    base = candidate;
                    break;
                }
            }
            if (!f) {
                periodic = false;
                return;
            }
            if (num == 0) {
                num = f->first;
                den = f->second;
            } else {
                // Example: sin(2x) has period π, or 1/1 of π, and cos(3x) has 2π/3, or 2/3; lcm(1,
                // 2)/gcd(1, 3) = 2/1, so the common period is 2π.
                num = std::lcm(num, f->first);
                den = std::gcd(den, f->second);
                // The period is dropped once the combined numerator passes a million.
                if (num > 1000000) periodic = false;
            }
            return;
        }
        if (n.left >= 0) walk(n.left, inside);
        if (n.right >= 0) walk(n.right, inside);
    };
    if (!tree.nodes.empty()) walk(tree.root(), false);
    // With no circular call, num stays 0 and commonPeriod stays unset.
    if (periodic && num != 0 && base)
        out.commonPeriod = static_cast<double>(num) / static_cast<double>(den) * *base;
    return out;
}

// Lists, in node order, what each node needs from one of its operands for the formula to have a
// value, as a kind and that operand's node index; subtrees without the variable add nothing.
std::vector<Condition> conditionsOf(const ExprTree& tree)
{
    std::vector<Condition> out;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const ExprNode& n = tree.nodes[i];
        if (!containsX(tree, static_cast<int>(i))) continue;
        // A divisor that holds the variable must be nonzero; a constant divisor adds nothing.
        if ((n.kind == Kind::Div || n.kind == Kind::IntDiv) && containsX(tree, n.right))
            out.push_back({Condition::Kind::NonZero, n.right});
        if (n.kind == Kind::Pow && containsX(tree, n.left)) {
            if (containsX(tree, n.right)) {
                // A variable exponent needs a positive base.
                out.push_back({Condition::Kind::Positive, n.left});
            } else {
                const double c = constantValue(tree, n.right);
                // What the evaluator gives for a negative base decides: an
                // exponent written p/q with q odd has a value there too.
                const bool negativeBase = oddRootExponent(tree, n.right).has_value() || std::isfinite(ops::pow(-2.0, c));
                if (!negativeBase) out.push_back({c > 0 ? Condition::Kind::NonNegative : Condition::Kind::Positive, n.left});
                else if (c < 0) out.push_back({Condition::Kind::NonZero, n.left});
            }
        }
        if (n.kind != Kind::Call) continue;
        switch (n.function) {
        case Function::Sqr: out.push_back({Condition::Kind::NonNegative, n.left}); break;
        case Function::Log:
        case Function::Ln: out.push_back({Condition::Kind::Positive, n.left}); break;
        case Function::Asin:
        case Function::Acos: out.push_back({Condition::Kind::UnitInterval, n.left}); break;
        case Function::Tan:
        case Function::Sec: out.push_back({Condition::Kind::CosNonZero, n.left}); break;
        case Function::Cot:
        case Function::Csc: out.push_back({Condition::Kind::SinNonZero, n.left}); break;
        default: break;
        }
    }
    return out;
}

bool meets(Condition::Kind kind, double v)
{
    // A NaN or infinite operand meets no condition.
    if (!std::isfinite(v)) return false;
    switch (kind) {
    case Condition::Kind::NonZero: return v != 0;
    case Condition::Kind::NonNegative: return v >= 0;
    case Condition::Kind::Positive: return v > 0;
    case Condition::Kind::UnitInterval: return v >= -1 && v <= 1;
    // The test is exact: it fails only where std::cos returns exactly 0.
    case Condition::Kind::CosNonZero: return std::cos(v) != 0;
    case Condition::Kind::SinNonZero: return std::sin(v) != 0;
    }
    return false;
}

}  // namespace zel::analysis
