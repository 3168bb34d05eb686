#pragma once

// An expression in two variables x and y, compiled once from a parsed tree
// into a short stack program and evaluated at many points of the plane
// (implicit curves, regions). The one-variable compiled form stays as it
// is; this one serves the curves that are not graphs of a function.

#include "engine/expression_tree.h"

#include <cstdint>
#include <vector>

namespace zel {

// The number a typed y is written as while an equation passes through the
// one-variable normaliser (which knows only x): a parsed Number node of
// exactly this value is the variable y. Nobody types it by chance.
inline constexpr double kYStandIn = 7654321.125;
// Its text as it is written into an expression.
inline constexpr const char* kYStandInText = "(7654321.125)";

// True when node `i` of the tree is the variable y.
bool isYNode(const ExprTree& tree, int i);

class PlaneExpression {
public:
    // An expression that never has a value.
    PlaneExpression();
    // The tree's Variable nodes are x, its stand-in numbers y. Parts
    // without a variable are computed here once.
    static PlaneExpression fromTree(const ExprTree& tree);

    // The value at (x, y), NaN where there is none (a function outside its
    // domain, a division by zero, an overflow).
    double evaluate(double x, double y) const;

    bool usesX() const { return usesX_; }
    bool usesY() const { return usesY_; }

private:
    enum class Op : std::uint8_t { Const, X, Y, Neg, Add, Sub, Mul, Div, IntDiv, Pow, Call };
    struct Step {
        Op op = Op::Const;
        double c = 0;
        double (*call)(double) = nullptr;
    };
    void appendSteps(const ExprTree& tree, int node, const std::vector<bool>& constant, std::vector<double>& values);

    std::vector<Step> steps_;
    int depth_ = 1;
    bool usesX_ = false;
    bool usesY_ = false;
};

}  // namespace zel
