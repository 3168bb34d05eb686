#pragma once

// Powers as the school defines them for a negative base: x^(p/q) with q odd
// is the q-th root of x to the power p, so (-8)^(1/3) is -2, x^(2/3) is
// never negative and x^(-1/3) has no value only at 0. The exponent must be
// written as such a fraction: a quotient of whole numbers ('1/3', '-2/3',
// '4/6' is 2/3) or a terminating decimal that equals one ('0.6' is 3/5,
// '0.5' is 1/2 and stays an ordinary power). It is recognised once, from
// the expression tree, so evaluation does not look at it again.

#include "engine/expression_tree.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zel {

struct OddRootExponent {
    std::int64_t p = 1;  // the numerator, any sign
    std::int64_t q = 3;  // the denominator: odd and at least 3
    double value() const { return static_cast<double>(p) / static_cast<double>(q); }
    bool oddNumerator() const { return p % 2 != 0; }
};

// The exponent of the subtree rooted at `node` when it is written as p/q in
// lowest terms with q odd and above 1; nothing otherwise (a whole number, an
// even denominator, anything that is not a constant written that way).
std::optional<OddRootExponent> oddRootExponent(const ExprTree& tree, int node);

// For every node of the tree: the odd-root exponent of a power whose
// exponent is written so (an empty value for every other node).
std::vector<std::optional<OddRootExponent>> oddRootPowers(const ExprTree& tree);

}  // namespace zel
