#pragma once

// The derivative of an expression with respect to x, taken on the parsed
// tree: the sum, product, quotient and chain rules, powers with a constant
// exponent (a rational exponent p/q stays rational: (p-q)/q), powers with x
// in the exponent through e^(v ln u), and every function of the language.
//
// The derivative has a value only where the expression has one: a rule
// whose result would reach further (1/u for ln u has values at u < 0) keeps
// the function's domain as a guard, written into the tree as g + 0*h, which
// has no value wherever h has none; the guard's 0 is a number node marked
// as such, so that a second derivative and the display know it. Where the
// expression is not differentiable the derivative has no value either
// (abs' = abs(u)/u at u = 0, sqr' = 1/(2 sqr u) at u = 0).
//
// The result is simplified enough to read: numbers are folded where the
// result is exact, 0 and 1 factors and 0 terms go, signs gather in front.

#include "engine/expression_tree.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zel {

// The most nodes a derivative may have; a larger one is refused.
inline constexpr std::size_t kMaxDerivativeNodes = 4000;

// Replaces the subtree nodes[first..end) (a whole subtree, its root last)
// by its derivative. False, with nodes unchanged, when the derivative would
// exceed kMaxDerivativeNodes.
bool differentiateSubtree(std::vector<ExprNode>& nodes, std::size_t first);

// The derivative of a whole tree (used for a second derivative from a
// first, or by callers that hold a tree).
std::optional<ExprTree> derivativeOf(const ExprTree& tree);

// The tree written in the display notation the normaliser uses ('3*x^2-3',
// 'cosx', 'sin(2*x)', 'pi', 'e', '|x|/x'), followed by the conditions its
// logarithms (and the guards of logarithms) put on x: '1/x (x>0)',
// 'lnx+1 (x>0)'.
std::string derivativeDisplay(const ExprTree& tree);

// True when node n is the marked 0 of a guard.
bool isGuardZero(const ExprNode& n);

}  // namespace zel
