/*
 * Turns a parsed side into exact a*x + b*y + c by walking its node tree from the root, reading
 * each number from its slice of the evaluator text as a decimal fraction. Sums and differences add
 * coefficients; products and quotients survive only with a constant operand, and powers only with
 * a whole exponent. linearCondition subtracts the right form from the left, so the relation
 * compares the difference with 0.
 */
#include "tools/linear_form.h"

#include <cmath>
#include <vector>

namespace zel {

namespace {

bool isConstant(const LinearForm& f) { return f.a.isZero() && f.b.isZero(); }

bool allValid(const LinearForm& f) { return f.a.valid() && f.b.valid() && f.c.valid(); }

LinearForm scaled(const LinearForm& f, const Rational& k) { return {f.a * k, f.b * k, f.c * k}; }

std::optional<LinearForm> formOf(const PlaneSide& side, int i)
{
    const ExprNode& n = side.tree.nodes[static_cast<std::size_t>(i)];
    const auto sub = [&](int k) { return formOf(side, k); };
    switch (n.kind) {
    case ExprNode::Kind::Number: {
        // A number node for which isYNode holds gives the y term {0, 1, 0} rather than a constant.
        if (isYNode(side.tree, i)) return LinearForm{0, 1, 0};
        const std::string_view all(side.evaluatorText);
        std::optional<Rational> r;
        // A text range outside the evaluator text, or a slice that is no decimal, leaves the side
        // without a form.
        if (n.textLength > 0 && n.textBegin + n.textLength <= all.size())
            r = Rational::fromDecimal(all.substr(n.textBegin, n.textLength));
        if (!r) return std::nullopt;
        return LinearForm{0, 0, *r};
    }
    case ExprNode::Kind::Variable: return LinearForm{1, 0, 0};
    case ExprNode::Kind::Negate: {
        const auto f = sub(n.left);
        if (!f) return std::nullopt;
        return scaled(*f, -1);
    }
    case ExprNode::Kind::Add:
    case ExprNode::Kind::Sub: {
        const auto l = sub(n.left), r = sub(n.right);
        if (!l || !r) return std::nullopt;
        const Rational s = n.kind == ExprNode::Kind::Add ? 1 : -1;
        return LinearForm{l->a + s * r->a, l->b + s * r->b, l->c + s * r->c};
    }
    case ExprNode::Kind::Mul: {
        const auto l = sub(n.left), r = sub(n.right);
        if (!l || !r) return std::nullopt;
        // Only a constant factor keeps a product linear: 2*(x+1) scales to {2, 0, 2}, while x*y
        // has no form.
        if (isConstant(*l)) return scaled(*r, l->c);
        if (isConstant(*r)) return scaled(*l, r->c);
        return std::nullopt;
    }
    case ExprNode::Kind::Div: {
        const auto l = sub(n.left), r = sub(n.right);
        if (!l || !r || !isConstant(*r) || r->c.isZero()) return std::nullopt;
        return scaled(*l, Rational(1) / r->c);
    }
    case ExprNode::Kind::Pow: {
        const auto l = sub(n.left), r = sub(n.right);
        if (!l || !r || !isConstant(*r) || r->c.denominator() != 1) return std::nullopt;
        const std::int64_t k = r->c.numerator();
        // Exponent 1 keeps any linear base; other whole exponents from -20 to 20 need a constant
        // base, e.g. 2^-3 multiplies 2 three times to 8 and gives 1/8.
        if (k == 1) return l;
        if (!isConstant(*l) || k < -20 || k > 20) return std::nullopt;
        if (k < 0 && l->c.isZero()) return std::nullopt;
        Rational p = 1;
        for (std::int64_t j = 0; j < (k < 0 ? -k : k); ++j) p = p * l->c;
        return LinearForm{0, 0, k < 0 ? Rational(1) / p : p};
    }
    case ExprNode::Kind::IntDiv:
    case ExprNode::Kind::Call:
    case ExprNode::Kind::Less:
    case ExprNode::Kind::LessEqual:
    case ExprNode::Kind::Greater:
    case ExprNode::Kind::GreaterEqual:
    case ExprNode::Kind::And:
    case ExprNode::Kind::Piece:
    case ExprNode::Kind::Pieces: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LinearForm> linearForm(const PlaneSide& side)
{
    if (side.tree.nodes.empty()) return std::nullopt;
    const auto f = formOf(side, side.tree.root());
    // A coefficient that overflowed during the walk is an invalid fraction, so the side counts as
    // not linear.
    if (!f || !allValid(*f)) return std::nullopt;
    return f;
}

std::optional<LinearCondition> linearCondition(const PlaneCondition& condition)
{
    const auto l = linearForm(condition.left), r = linearForm(condition.right);
    if (!l || !r) return std::nullopt;
    LinearForm d{l->a - r->a, l->b - r->b, l->c - r->c};
    if (!allValid(d)) return std::nullopt;
    return LinearCondition{d, condition.relation};
}

}  // namespace zel
