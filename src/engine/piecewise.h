#pragma once

// A piecewise definition read by the parser ('{xx^2,xx<0;xx,xx>=0}'): its
// pieces as trees of their own, and its value checked as the evaluators
// check any expression. The first piece whose condition holds gives the
// value; where no condition holds there is none.

#include "engine/evaluators.h"
#include "engine/expression_tree.h"

#include <vector>

namespace zel {

// One comparison of a condition: left op right.
struct ComparisonTrees {
    ExprNode::Kind op = ExprNode::Kind::Less;
    ExprTree left;
    ExprTree right;
};

// One piece: its value where every comparison holds.
struct PieceTrees {
    ExprTree value;
    std::vector<ComparisonTrees> conditions;
};

// True when the tree is a piecewise definition.
bool isPiecewise(const ExprTree& tree);

// The pieces in order; empty for a tree that is not piecewise.
std::vector<PieceTrees> piecesOf(const ExprTree& tree);

// The nodes of the subtree whose root is `root`, as a tree of their own.
ExprTree subtreeOf(const ExprTree& tree, int root);

// a op b for one of the comparison kinds; false when either is NaN.
bool comparisonHolds(ExprNode::Kind op, double a, double b);

// The checked value of a piecewise tree at x: the value of the first piece
// whose condition holds (a comparison whose operand has no value does not
// hold), "no" where none holds.
EvalOutcome evaluatePiecewiseChecked(const ExprTree& tree, double x);

}  // namespace zel
