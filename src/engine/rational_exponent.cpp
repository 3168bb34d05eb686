#include "engine/rational_exponent.h"

#include <cmath>
#include <numeric>

namespace zel {

namespace {

using K = ExprNode::Kind;

// Numbers this large or decimals this long are not exponents a student
// writes as a fraction; the bound keeps every product below 2^63.
constexpr double kMaxWhole = 1e6;
constexpr int kMaxDecimals = 6;

struct Fraction {
    std::int64_t p = 0, q = 1;
};

// A number node as a fraction: a whole number, or the shortest terminating
// decimal (at most kMaxDecimals places) whose double is exactly the value.
std::optional<Fraction> numberFraction(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > kMaxWhole) return std::nullopt;
    std::int64_t scale = 1;
    for (int places = 0; places <= kMaxDecimals; ++places, scale *= 10) {
        const double scaled = std::nearbyint(v * static_cast<double>(scale));
        if (scaled / static_cast<double>(scale) == v) return Fraction{static_cast<std::int64_t>(scaled), scale};
    }
    return std::nullopt;
}

// Signs over a number node, as a fraction.
std::optional<Fraction> signedNumber(const ExprTree& tree, int node)
{
    bool negative = false;
    while (tree.nodes[static_cast<std::size_t>(node)].kind == K::Negate) {
        negative = !negative;
        node = tree.nodes[static_cast<std::size_t>(node)].left;
    }
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(node)];
    if (n.kind != K::Number) return std::nullopt;
    std::optional<Fraction> f = numberFraction(n.value);
    if (f && negative) f->p = -f->p;
    return f;
}

}  // namespace

std::optional<OddRootExponent> oddRootExponent(const ExprTree& tree, int node)
{
    if (node < 0 || static_cast<std::size_t>(node) >= tree.nodes.size()) return std::nullopt;
    bool negative = false;
    while (tree.nodes[static_cast<std::size_t>(node)].kind == K::Negate) {
        negative = !negative;
        node = tree.nodes[static_cast<std::size_t>(node)].left;
    }
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(node)];
    std::optional<Fraction> f;
    if (n.kind == K::Number) {
        f = numberFraction(n.value);
    } else if (n.kind == K::Div) {
        const std::optional<Fraction> top = signedNumber(tree, n.left);
        const std::optional<Fraction> bottom = signedNumber(tree, n.right);
        if (top && bottom && bottom->p != 0) f = Fraction{top->p * bottom->q, top->q * bottom->p};
    }
    if (!f) return std::nullopt;
    if (f->q < 0) {
        f->p = -f->p;
        f->q = -f->q;
    }
    const std::int64_t g = std::gcd(f->p, f->q);
    if (g > 1) {
        f->p /= g;
        f->q /= g;
    }
    if (f->q < 3 || f->q % 2 == 0) return std::nullopt;
    return OddRootExponent{negative ? -f->p : f->p, f->q};
}

std::vector<std::optional<OddRootExponent>> oddRootPowers(const ExprTree& tree)
{
    std::vector<std::optional<OddRootExponent>> out(tree.nodes.size());
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].kind == K::Pow) out[i] = oddRootExponent(tree, tree.nodes[i].right);
    return out;
}

}  // namespace zel
